/*
 * Makes uniquely named folders for downloads and clears away those left behind. create() writes
 * its process id into a marker file inside the folder; removeStale() later selects folders by
 * their name, then by their age or by asking processRuns() about that id.
 */
#include "platform/TemporaryFolders.h"

#include "base/PlatformError.h"
#include "platform/FileOperations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUuid>
#include <cerrno>
#include <csignal>

namespace zindle::TemporaryFolders {

namespace {

// Inside each folder: the process id of the launcher that made it.
const QString ownerFileName = QStringLiteral(".zindle-owner");

// The wildcard in removeStale() also lets through names such as "zindle-notes"; only the exact
// form create() writes, capitals included, may be deleted.
bool isOurs(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral("^zindle-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return pattern.match(name).hasMatch();
}

// Doubt keeps the folder: with no marker content or no number in it, the owner does not count as
// gone. Zero and negative ids are refused because kill() takes them for process groups.
bool ownerIsGone(const QString& folder) {
    const std::optional<QByteArray> owner =
        FileOperations::readRegularFile(QDir(folder).filePath(ownerFileName), 32);
    if (!owner)
        return false;
    bool ok = false;
    const qint64 pid = owner->trimmed().toLongLong(&ok);
    return ok && pid > 0 && !processRuns(pid);
}

} // namespace

QString create(const QString& parent) {
    const QString path = parent + QStringLiteral("/zindle-") +
                         QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (!QDir().mkpath(path))
        throw PlatformError(
            QCoreApplication::translate("Files", "The folder %1 could not be created.").arg(path));
    QFile owner(QDir(path).filePath(ownerFileName));
    if (!owner.open(QIODevice::WriteOnly) ||
        owner.write(QByteArray::number(QCoreApplication::applicationPid())) < 0) {
        // Leaves no folder without a marker behind, which only the age test could clear later.
        FileOperations::removePath(path);
        throw PlatformError(
            QCoreApplication::translate("Files", "The folder %1 could not be written.").arg(path));
    }
    return path;
}

void removeStale(const QString& parent, const QDateTime& now) {
    const QDir temporary(parent);
    const QDateTime dayAgo = now.addDays(-1);
    const QFileInfoList folders =
        temporary.entryInfoList({QStringLiteral("zindle-*")}, QDir::Dirs | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders) {
        if (!isOurs(folder.fileName()))
            continue;
        // Past a day without a change the marker is not consulted; a younger folder goes only when
        // its owner has ended.
        if (folder.lastModified() < dayAgo || ownerIsGone(folder.filePath()))
            FileOperations::removePath(folder.filePath());
    }
}

// An id that the system has since given to another program counts as running.
bool processRuns(qint64 pid) {
    // Signal 0 only asks; EPERM means it runs under another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace zindle::TemporaryFolders
