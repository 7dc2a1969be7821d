#include "download/RepoDownloader.h"

#include "base/Cancellation.h"
#include "base/PlatformError.h"
#include "download/Http.h"
#include "download/ZipDirectory.h"
#include "platform/ByteCountFormatter.h"
#include "platform/FileOperations.h"
#include "platform/FreeSpace.h"
#include "process/LogStore.h"
#include "process/ProcessFailure.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <climits>
#include <memory>
#include <optional>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace zindle::RepoDownloader {

namespace {

// The exit statuses of the unpacker, standing in for the archive tool's.
constexpr int unpackOk = 0;
constexpr int unpackUnreadable = 1;  // not a zip, damaged, truncated, unreadable
constexpr int unpackEntryFailed = 2; // an entry refused as unsafe, or that could not be written
constexpr int unpackCancelled = 3;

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

// What the unpacking thread reports: a status, the platform's complaint when it could not
// start, or a sentence of its own that says more than the status (a full disk).
struct Outcome {
    int status = unpackOk;
    QString platformError;
    QString failure;
    QString reason; // what went wrong, as libarchive or the unpacker said it
};

// What the unpacker refuses to make, whatever libarchive would do: only files, folders and
// links come out of a game or engine archive, and only under names the rest of the launcher
// (and the engine) can later find, open and delete. Empty when the entry may be written.
QString refusal(archive_entry* entry, qsizetype destinationLength) {
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
    case AE_IFLNK:
        break;
    case AE_IFIFO:
        return QCoreApplication::translate(
            "Unpack", "a named pipe is refused; only files, folders and links are unpacked");
    case AE_IFCHR:
    case AE_IFBLK:
        return QCoreApplication::translate(
            "Unpack", "a device is refused; only files, folders and links are unpacked");
    case AE_IFSOCK:
        return QCoreApplication::translate(
            "Unpack", "a socket is refused; only files, folders and links are unpacked");
    default:
        return QCoreApplication::translate("Unpack", "an entry of unknown type is refused");
    }
    // libarchive gives no name at all for bytes it cannot convert. The checks read the name in
    // place: they run for every entry, and copies of it cost more than the rest of the entry's
    // handling outside libarchive.
    const char* raw = archive_entry_pathname(entry);
    const QByteArrayView name(raw ? raw : "");
    if (!raw || !name.isValidUtf8())
        return QCoreApplication::translate("Unpack", "a name that is not valid UTF-8 is refused");
    // With the folder in front and the engine's own additions, a longer path could not be
    // opened by path later.
    if (destinationLength + 1 + name.size() >= PATH_MAX)
        return QCoreApplication::translate("Unpack", "a path longer than %1 bytes is refused")
            .arg(PATH_MAX);
    qsizetype partLength = 0;
    for (const char c : name) {
        partLength = c == '/' ? 0 : partLength + 1;
        if (partLength > NAME_MAX)
            return QCoreApplication::translate("Unpack", "a name longer than %1 bytes is refused")
                .arg(NAME_MAX);
    }
    return {};
}

// The destination, as the unpacking thread's working directory: its disk is the one written
// to, whichever way the destination was named.
const QString here = QStringLiteral(".");

// Reads the archive and writes each entry in turn, into the working directory.
class Unpacker {
public:
    Unpacker(const QString& archivePath, const QString& destination, LogStore& log,
             const Cancellation& cancellation)
        : m_archivePath(archivePath), m_archiveName(QFileInfo(archivePath).fileName()),
          m_destination(destination), m_log(log), m_cancellation(cancellation) {}

    // A full disk is said plainly, with what was needed.
    const QString& failure() const { return m_failure; }
    // Why the unpacking stopped: the first thing said about an entry or the archive that ended
    // it.
    const QString& reason() const { return m_reason; }

    int run() {
        // What the archive says it holds, from its central directory, before anything is
        // written: more than the disk has free is refused at once. The directory is read in one
        // go from the end of the file; a pass over the entries' own headers reads every one of
        // them and converts each one's time, some 3 % of unpacking a game's archive. Where the
        // directory cannot be read, the headers tell; an archive that neither can be read
        // through is taken to need twice its own length.
        if (const std::optional<qint64> total = ZipDirectory::announcedSize(m_archivePath)) {
            m_announced = *total;
            m_sizesKnown = true;
        } else {
            measure();
        }
        m_needed = m_sizesKnown ? m_announced : 2 * QFileInfo(m_archivePath).size();
        const std::optional<qint64> free = FreeSpace::available(here);
        if (free && m_needed > *free) {
            m_failure = FreeSpace::shortage(m_destination, m_needed, *free);
            m_log.append(m_archiveName + QStringLiteral(": ") + m_failure);
            return unpackEntryFailed;
        }
        archive_write_disk_set_options(m_writer.get(), extractOptions);
        if (const int status = open(m_reader); status != unpackOk)
            return status;
        for (;;) {
            if (m_cancellation.isCancelled())
                return unpackCancelled;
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
            return writeFailed(m_archiveName);
        return unpackOk;
    }

private:
    // Only zip: a download of anything else is a damaged download, not a tarball to open.
    int open(const Archive& reader) {
        archive_read_support_format_zip(reader.get());
        if (archive_read_open_filename(reader.get(), QFile::encodeName(m_archivePath).constData(),
                                       readBlockSize) != ARCHIVE_OK)
            return complain(m_archiveName, reader.get(), unpackUnreadable);
        return unpackOk;
    }

    // Adds up the sizes the archive announces for its entries, reading only their headers. An
    // archive that cannot be read through, or leaves a size out, announces nothing to hold it
    // to; the unpacking itself then reports whatever is wrong.
    void measure() {
        const Archive reader{archive_read_new(), &archive_free};
        archive_read_support_format_zip(reader.get());
        if (archive_read_open_filename(reader.get(), QFile::encodeName(m_archivePath).constData(),
                                       readBlockSize) != ARCHIVE_OK)
            return;
        archive_entry* entry = nullptr;
        for (int next; (next = archive_read_next_header(reader.get(), &entry)) != ARCHIVE_EOF;) {
            if ((next != ARCHIVE_OK && next != ARCHIVE_WARN) || !archive_entry_size_is_set(entry))
                return;
            m_announced += std::max<la_int64_t>(archive_entry_size(entry), 0);
        }
        m_sizesKnown = true;
    }

    // A write that failed for want of space is a full disk, said as such.
    int writeFailed(const QString& subject) {
        if (archive_errno(m_writer.get()) == ENOSPC && m_failure.isEmpty())
            m_failure = FreeSpace::shortage(m_destination, m_needed,
                                            FreeSpace::available(here).value_or(0));
        return complain(subject, m_writer.get(), unpackEntryFailed);
    }

    // How the log names an entry: its name, or its place in the archive when it has no name
    // that can be shown.
    QString subjectOf(archive_entry* entry) const {
        if (const char* name = archive_entry_pathname(entry))
            return QString::fromLocal8Bit(name);
        if (const wchar_t* wide = archive_entry_pathname_w(entry))
            return QString::fromWCharArray(wide);
        return QStringLiteral("entry %1").arg(m_entries);
    }

    // The entry's name for the log is made only when something is said about it.
    int unpackEntry(archive_entry* entry) {
        ++m_entries;
        if (const QString reason = refusal(entry, m_destination.size()); !reason.isEmpty())
            return stop(subjectOf(entry), reason, unpackEntryFailed);
        if (!passes(archive_write_header(m_writer.get(), entry), entry))
            return writeFailed(subjectOf(entry));
        for (;;) {
            // An engine's program is one entry of a hundred megabytes: a cancel is not kept
            // waiting for its end.
            if (m_cancellation.isCancelled())
                return unpackCancelled;
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            const int read = archive_read_data_block(m_reader.get(), &block, &size, &offset);
            if (read == ARCHIVE_EOF)
                break;
            if (read != ARCHIVE_OK)
                return complain(subjectOf(entry), m_reader.get(), unpackUnreadable);
            // An archive that inflates to more than it announced is a bomb: stopped at once,
            // before it fills the disk.
            m_written += qint64(size);
            if (m_sizesKnown && m_written > m_announced)
                return stop(subjectOf(entry),
                            QCoreApplication::translate(
                                "Unpack", "the archive holds more than the %1 its directory "
                                          "announces; unpacking stopped")
                                .arg(ByteCountFormatter::format(m_announced)),
                            unpackEntryFailed);
            if (archive_write_data_block(m_writer.get(), block, size, offset) != ARCHIVE_OK)
                return writeFailed(subjectOf(entry));
        }
        if (!passes(archive_write_finish_entry(m_writer.get()), entry))
            return writeFailed(subjectOf(entry));
        return unpackOk;
    }

    // Whether a step of writing `entry` may go on: a warning is logged and passes, anything
    // worse than a warning fails.
    bool passes(int result, archive_entry* entry) {
        if (result == ARCHIVE_WARN)
            complain(subjectOf(entry), m_writer.get(), unpackOk);
        return result == ARCHIVE_OK || result == ARCHIVE_WARN;
    }

    int complain(const QString& subject, archive* a, int status) {
        const char* text = archive_error_string(a);
        return stop(subject,
                    text ? QString::fromLocal8Bit(text)
                         : QCoreApplication::translate("Unpack", "unknown error"),
                    status);
    }

    // Logs what is said about `subject`; a `status` that ends the unpacking makes it the reason.
    int stop(const QString& subject, const QString& what, int status) {
        m_log.append(subject + QStringLiteral(": ") + what);
        if (status != unpackOk && m_reason.isEmpty())
            m_reason = what;
        return status;
    }

    QString m_archivePath;
    // The archive as its complaints name it.
    QString m_archiveName;
    QString m_destination; // as the user's messages name it
    LogStore& m_log;
    const Cancellation& m_cancellation;
    qint64 m_announced = 0; // what the archive's directory says its files hold
    bool m_sizesKnown = false;
    qint64 m_needed = 0; // the room the unpacking is taken to need
    qint64 m_written = 0;
    int m_entries = 0; // read so far
    QString m_failure;
    QString m_reason;
    Archive m_reader{archive_read_new(), &archive_free};
    Archive m_writer{archive_write_disk_new(), &archive_free};
};

// libarchive writes where the entries' relative paths lead from the working directory, and
// checks each path only below it, as `bsdtar -C` does. The unpacking runs on a thread of its own
// that takes a working directory of its own (unshare(CLONE_FS)), so the process's is never
// changed under the other threads.
Outcome unpackInto(const QString& destination, const QString& archivePath, LogStore& log,
                   const Cancellation& cancellation) {
    Outcome outcome;
    std::jthread([&] {
        if (::unshare(CLONE_FS) != 0 || ::chdir(QFile::encodeName(destination).constData()) != 0) {
            outcome.platformError = qt_error_string(errno);
            return;
        }
        Unpacker unpacker(archivePath, destination, log, cancellation);
        outcome.status = unpacker.run();
        outcome.failure = unpacker.failure();
        outcome.reason = unpacker.reason();
    }).join();
    return outcome;
}

// The reason as the end of a sentence: libarchive's own texts begin with a capital.
QString failureSentence(QString reason) {
    if (reason.isEmpty())
        return QCoreApplication::translate("Unpack", "Unpacking the download failed.");
    if (reason.size() > 1 && reason.at(0).isUpper() && reason.at(1).isLower())
        reason[0] = reason.at(0).toLower();
    if (!reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    return QCoreApplication::translate("Unpack", "Unpacking the download failed: %1").arg(reason);
}

// Deletes whatever is at `destination` and creates it empty.
void emptyDestination(const QString& destination) {
    FileOperations::removePath(destination);
    if (!QDir().mkpath(destination))
        throw PlatformError(
            QCoreApplication::translate("Files", "The folder %1 could not be created.")
                .arg(destination));
}

} // namespace

QCoro::Task<void> unzip(QString archive, QString destination, LogStore& log,
                        std::shared_ptr<const Cancellation> cancellation) {
    emptyDestination(destination);
    // The archive is opened from inside the destination. The future is made before it is
    // awaited (gcc12-coroutines).
    QFuture<Outcome> unpacking = QtConcurrent::run(
        [path = QFileInfo(archive).absoluteFilePath(), destination, &log, cancellation] {
            return unpackInto(destination, path, log, *cancellation);
        });
    const Outcome outcome = co_await unpacking;
    if (!outcome.platformError.isEmpty())
        throw PlatformError(outcome.platformError);
    if (outcome.status == unpackCancelled)
        Http::throwCancelled();
    if (!outcome.failure.isEmpty())
        throw ProcessFailure(outcome.failure);
    if (outcome.status != unpackOk)
        throw ProcessFailure(failureSentence(outcome.reason));
}

QCoro::Task<void> unzip(QString archive, QString destination, LogStore& log) {
    return unzip(std::move(archive), std::move(destination), log,
                 std::make_shared<const Cancellation>());
}

} // namespace zindle::RepoDownloader
