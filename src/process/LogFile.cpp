#include "process/LogFile.h"

#include "process/LogStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <unistd.h>

namespace zindle {

namespace {

// Writes the entries from `from` on, one line each, one entry at a time: a copy of the whole log
// (16 MiB, and twice that while it grows) would be the largest thing in the launcher's memory.
bool writeEntries(QIODevice& file, const QStringList& entries, qsizetype from) {
    for (qsizetype i = from; i < entries.size(); ++i) {
        const QByteArray line = entries.at(i).toUtf8() + '\n';
        if (file.write(line) != line.size())
            return false;
    }
    return true;
}

} // namespace

LogFile::LogFile(LogStore& log, QString path, QObject* parent)
    : QObject(parent), m_log(log), m_path(std::move(path)) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &LogFile::flush);
    connect(&m_log, &LogStore::entriesAppended, this, &LogFile::schedule);
    // Removal from the front shifts every index, so m_written no longer marks the right place and
    // appending cannot bring the file up to date.
    connect(&m_log, &LogStore::entriesRemovedFromFront, this, [this] {
        m_needsRewrite = true;
        schedule();
    });
    connect(&m_log, &LogStore::cleared, this, [this] {
        m_needsRewrite = true;
        m_written = 0;
        schedule();
    });
}

LogFile::~LogFile() {
    // Writes what the timer was still holding back. This reads the store, which must therefore
    // outlive this object.
    flush();
}

void LogFile::start() {
    m_started = true;
    // The previous run's file goes at once. The entries on show now are the previous run's
    // too, which the run's clearing of the log removes; what this run logs follows.
    m_needsRewrite = false;
    m_written = m_log.lines().size();
    if (!replaceWith({}))
        reportFailure();
}

void LogFile::schedule() {
    // A running timer is left alone rather than restarted, so a steady stream of entries cannot
    // keep putting the write off.
    if (!m_started || m_timer.isActive())
        return;
    int delay = appendDelayMs;
    // Spaces out rewrites: 500 ms after the last one the delay is max(200, 1500) = 1500 ms, after
    // 1900 ms it is max(200, 100) = 200 ms. Before any rewrite the plain append delay applies.
    if (m_needsRewrite && m_sinceRewrite.isValid())
        delay = std::max<int>(delay, rewriteIntervalMs - int(m_sinceRewrite.elapsed()));
    m_timer.start(delay);
}

void LogFile::flush() {
    if (!m_started)
        return;
    m_timer.stop();
    if (!(m_needsRewrite ? rewrite() : appendNew()))
        reportFailure();
}

void LogFile::reportFailure() {
    if (m_failed)
        return;
    m_failed = true;
    m_log.append(
        QCoreApplication::translate("Log", "The log could not be saved to %1.").arg(m_path));
}

bool LogFile::replaceWith(const QStringList& entries) {
    if (m_path.isEmpty() || !QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    // The save would write through a link to its target; the link itself is replaced instead.
    if (QFileInfo(m_path).isSymLink() && !QFile::remove(m_path))
        return false;
    // Written aside and renamed over the old file, so a reader never sees half of it.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!writeEntries(file, entries, 0)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool LogFile::rewrite() {
    m_sinceRewrite.start();
    const QStringList& entries = m_log.lines();
    if (!replaceWith(entries))
        return false;
    m_written = entries.size();
    m_needsRewrite = false;
    return true;
}

bool LogFile::appendNew() {
    const QStringList& entries = m_log.lines();
    if (m_written >= entries.size())
        return true;
    // Never through a link that took the file's place since it was written.
    const int fd =
        ::open(QFile::encodeName(m_path).constData(),
               O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    if (!writeEntries(file, entries, m_written) || !file.flush())
        return false;
    m_written = entries.size();
    return true;
}

} // namespace zindle

#include "moc_LogFile.cpp"
