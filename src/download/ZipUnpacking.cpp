#include "download/RepoDownloader.h"

#include "platform/FileOperations.h"
#include "process/LogStore.h"
#include "process/PlatformError.h"
#include "process/ProcessFailure.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>

#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <memory>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace zindle::RepoDownloader {

namespace {

// The exit statuses of the unpacker, standing in for the archive tool's.
constexpr int unpackOk = 0;
constexpr int unpackUnreadable = 1;  // not a zip, damaged, truncated, unreadable
constexpr int unpackEntryFailed = 2; // an entry refused as unsafe, or that could not be written

// Reads that stay in the processor's cache until they are inflated: 1 MiB reads spent a tenth
// of the unpacking copying out of the page cache, 64 KiB reads (as bsdtar's) keep its speed.
constexpr size_t readBlockSize = 64 * 1024;

// libarchive refuses, for every entry and every hard link's target, an absolute path, a ".."
// component and any path that would be written through a symbolic link; a link standing where
// an entry goes is replaced by the entry, never followed.
constexpr int extractOptions = ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                               ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                               ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS;

using Archive = std::unique_ptr<archive, decltype(&archive_free)>;

// What the unpacking thread reports: a status, or the platform's complaint when it could not
// start.
struct Outcome {
    int status = unpackOk;
    QString platformError;
};

// Reads the archive and writes each entry in turn, into the working directory.
class Unpacker {
public:
    Unpacker(const QString& archivePath, LogStore& log)
        : m_archivePath(archivePath), m_archiveName(QFileInfo(archivePath).fileName()), m_log(log) {
    }

    int run() {
        // Only zip: a download of anything else is a damaged download, not a tarball to open.
        archive_read_support_format_zip(m_reader.get());
        archive_write_disk_set_options(m_writer.get(), extractOptions);
        if (archive_read_open_filename(m_reader.get(), QFile::encodeName(m_archivePath).constData(),
                                       readBlockSize) != ARCHIVE_OK)
            return complain(m_archiveName, m_reader.get(), unpackUnreadable);
        for (;;) {
            archive_entry* entry = nullptr;
            const int next = archive_read_next_header(m_reader.get(), &entry);
            if (next == ARCHIVE_EOF)
                break;
            if (next == ARCHIVE_WARN)
                complain(m_archiveName, m_reader.get(), unpackOk);
            else if (next != ARCHIVE_OK)
                return complain(m_archiveName, m_reader.get(), unpackUnreadable);
            if (const int status = unpackEntry(entry); status != unpackOk)
                return status;
        }
        if (archive_write_close(m_writer.get()) != ARCHIVE_OK)
            return complain(m_archiveName, m_writer.get(), unpackEntryFailed);
        return unpackOk;
    }

private:
    int unpackEntry(archive_entry* entry) {
        const char* name = archive_entry_pathname(entry);
        const QString subject = QString::fromLocal8Bit(name ? name : "");
        if (!passes(archive_write_header(m_writer.get(), entry), subject))
            return complain(subject, m_writer.get(), unpackEntryFailed);
        for (;;) {
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            const int read = archive_read_data_block(m_reader.get(), &block, &size, &offset);
            if (read == ARCHIVE_EOF)
                break;
            if (read != ARCHIVE_OK)
                return complain(subject, m_reader.get(), unpackUnreadable);
            if (archive_write_data_block(m_writer.get(), block, size, offset) != ARCHIVE_OK)
                return complain(subject, m_writer.get(), unpackEntryFailed);
        }
        if (!passes(archive_write_finish_entry(m_writer.get()), subject))
            return complain(subject, m_writer.get(), unpackEntryFailed);
        return unpackOk;
    }

    // Whether a step of the writing may go on: a warning is logged and passes, anything worse
    // than a warning fails.
    bool passes(int result, const QString& subject) {
        if (result == ARCHIVE_WARN)
            complain(subject, m_writer.get(), unpackOk);
        return result == ARCHIVE_OK || result == ARCHIVE_WARN;
    }

    int complain(const QString& subject, archive* a, int status) {
        const char* text = archive_error_string(a);
        m_log.append(subject + QStringLiteral(": ") +
                     (text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown error")));
        return status;
    }

    QString m_archivePath;
    // The archive as its complaints name it.
    QString m_archiveName;
    LogStore& m_log;
    Archive m_reader{archive_read_new(), &archive_free};
    Archive m_writer{archive_write_disk_new(), &archive_free};
};

// libarchive writes where the entries' relative paths lead from the working directory, and
// checks each path only below it, as `bsdtar -C` does. The unpacking runs on a thread of its own
// that takes a working directory of its own (unshare(CLONE_FS)), so the process's is never
// changed under the other threads.
Outcome unpackInto(const QByteArray& destination, const QString& archivePath, LogStore& log) {
    Outcome outcome;
    std::jthread([&] {
        if (::unshare(CLONE_FS) != 0 || ::chdir(destination.constData()) != 0) {
            outcome.platformError = qt_error_string(errno);
            return;
        }
        outcome.status = Unpacker(archivePath, log).run();
    }).join();
    return outcome;
}

// Deletes whatever is at `destination` and creates it empty.
void emptyDestination(const QString& destination) {
    FileOperations::removePath(destination);
    if (!QDir().mkpath(destination))
        throw PlatformError(QStringLiteral("The folder %1 could not be created.").arg(destination));
}

} // namespace

QCoro::Task<void> unzip(QString archive, QString destination, LogStore& log) {
    emptyDestination(destination);
    // The archive is opened from inside the destination.
    QFuture<Outcome> unpacking = QtConcurrent::run(
        [path = QFileInfo(archive).absoluteFilePath(), folder = QFile::encodeName(destination),
         &log] { return unpackInto(folder, path, log); });
    const Outcome outcome = co_await unpacking;
    if (!outcome.platformError.isEmpty())
        throw PlatformError(outcome.platformError);
    if (outcome.status != unpackOk)
        throw ProcessFailure(
            QStringLiteral("Unpacking the download failed (ditto exit %1).").arg(outcome.status));
}

} // namespace zindle::RepoDownloader
