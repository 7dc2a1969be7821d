/*
 * Reads a zip through libarchive to list its entries, to fetch one small file into memory or to
 * unpack chosen files to disk. Each call opens a reader of its own and walks the entries once from
 * the front, since the reader only goes forward. list and read answer trouble with nothing, while
 * extract throws. extract hands the work to extractHere on a thread whose working directory is the
 * destination. Names are compared as the raw bytes libarchive gives, so a caller must ask with the
 * same bytes.
 */
#include "download/ArchiveEntries.h"

#include "base/Cancellation.h"
#include "base/PlatformError.h"
#include "process/ProcessFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <exception>
#include <memory>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace zindle::ArchiveEntries {

namespace {

constexpr size_t readBlockSize = 64 * 1024;

// As for a whole unpacking: no absolute path, no "..", nothing written through a link.
constexpr int extractOptions = ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                               ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                               ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS;

using Archive = std::unique_ptr<archive, decltype(&archive_free)>;

// libarchive may have no text for an error; the fallback keeps the sentences built from it
// complete.
QString errorOf(archive* a) {
    const char* text = archive_error_string(a);
    return text ? QString::fromLocal8Bit(text)
                : QCoreApplication::translate("Unpack", "unknown error");
}

// Runs in the destination as its working directory (see unpackInto in the whole unpacking).
QSet<QByteArray> extractHere(const QString& archivePath, const QSet<QByteArray>& names,
                             const Cancellation* cancellation) {
    // Both handles free themselves, so each throw below leaves nothing open.
    const Archive reader{archive_read_new(), &archive_free};
    const Archive writer{archive_write_disk_new(), &archive_free};
    // Only the zip format is enabled, so a file of another format ends in a read error.
    archive_read_support_format_zip(reader.get());
    archive_write_disk_set_options(writer.get(), extractOptions);
    // Messages name the archive by its file name alone, without its folder.
    const QString archiveName = QFileInfo(archivePath).fileName();
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(),
                                   readBlockSize) != ARCHIVE_OK)
        throw ProcessFailure(
            QCoreApplication::translate("Unpack", "The archive %1 could not be read: %2.")
                .arg(archiveName, errorOf(reader.get())));
    QSet<QByteArray> found;
    archive_entry* entry = nullptr;
    for (;;) {
        // A null `cancellation` means the run cannot be stopped. Nothing here removes files that
        // were already written when an exception ends the run.
        if (cancellation && cancellation->isCancelled())
            throw PlatformError::cancelled(
                QCoreApplication::translate("Repair", "The repair was cancelled."));
        // Moving to the next header also skips whatever is unread of the current entry, which is
        // why unwanted entries need no more than a continue.
        const int next = archive_read_next_header(reader.get(), &entry);
        if (next == ARCHIVE_EOF)
            break;
        // A warning still delivers a usable entry; other results than these two mean the walk
        // cannot go on.
        if (next != ARCHIVE_OK && next != ARCHIVE_WARN)
            throw ProcessFailure(
                QCoreApplication::translate("Unpack", "The archive %1 could not be read: %2.")
                    .arg(archiveName, errorOf(reader.get())));
        const char* name = archive_entry_pathname(entry);
        if (!name || archive_entry_filetype(entry) != AE_IFREG || !names.contains(name))
            continue;
        // A copy, because `name` points into the entry, which the reader reuses for the next
        // header.
        const QByteArray entryName(name);
        // libarchive's codes fall as trouble grows (OK 0, WARN -20, FAILED -25, FATAL -30), so
        // "below WARN" lets a warning pass and stops at a real failure.
        if (archive_write_header(writer.get(), entry) < ARCHIVE_WARN)
            throw PlatformError(
                QCoreApplication::translate("Repair", "%1 could not be restored: %2")
                    .arg(QFile::decodeName(entryName), errorOf(writer.get())));
        for (;;) {
            if (cancellation && cancellation->isCancelled())
                throw PlatformError::cancelled(
                    QCoreApplication::translate("Repair", "The repair was cancelled."));
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            // Each block comes with its offset in the file, which is passed on to the writer so
            // that a gap between blocks keeps its place.
            const int read = archive_read_data_block(reader.get(), &block, &size, &offset);
            if (read == ARCHIVE_EOF)
                break;
            if (read != ARCHIVE_OK)
                throw ProcessFailure(
                    QCoreApplication::translate("Unpack", "The archive %1 could not be read: %2.")
                        .arg(archiveName, errorOf(reader.get())));
            // Stricter than for the header: here even a warning ends the run, since contents may
            // be incomplete.
            if (archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK)
                throw PlatformError(
                    QCoreApplication::translate("Repair", "%1 could not be restored: %2")
                        .arg(QFile::decodeName(entryName), errorOf(writer.get())));
        }
        if (archive_write_finish_entry(writer.get()) < ARCHIVE_WARN)
            throw PlatformError(
                QCoreApplication::translate("Repair", "%1 could not be restored: %2")
                    .arg(QFile::decodeName(entryName), errorOf(writer.get())));
        // A name is reported only once its entry is finished. Two entries of the same name are
        // both written in turn but count once.
        found.insert(entryName);
    }
    // Closing carries out what libarchive put off to the end, and freeing the handle would not
    // report its failure, so it is closed and checked before the names are returned.
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        throw PlatformError(
            QCoreApplication::translate("Repair", "The restored files could not be written: %1")
                .arg(errorOf(writer.get())));
    return found;
}

// A reader of the zip `archivePath` as the unpacking reads it, or nothing when it cannot be
// opened.
std::optional<Archive> openZip(const QString& archivePath) {
    Archive reader{archive_read_new(), &archive_free};
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(),
                                   readBlockSize) != ARCHIVE_OK)
        return std::nullopt;
    // The reader moves into the optional; from here the caller's copy is the one that frees it.
    return reader;
}

// Asks the type stored in the entry, not whether its name ends in a slash.
Entry::Kind kindOf(archive_entry* entry) {
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
        return Entry::Kind::file;
    case AE_IFDIR:
        return Entry::Kind::folder;
    case AE_IFLNK:
        return Entry::Kind::link;
    default:
        return Entry::Kind::other;
    }
}

} // namespace

// Gives the whole list or nothing: one bad header or nameless entry discards what was gathered, so
// a caller never takes part of an archive for all of it. An archive without entries gives an empty
// list.
std::optional<QList<Entry>> list(const QString& archive) {
    const std::optional<Archive> reader = openZip(archive);
    if (!reader)
        return std::nullopt;
    QList<Entry> entries;
    archive_entry* entry = nullptr;
    for (int next; (next = archive_read_next_header(reader->get(), &entry)) != ARCHIVE_EOF;) {
        const char* name = archive_entry_pathname(entry);
        if ((next != ARCHIVE_OK && next != ARCHIVE_WARN) || !name)
            return std::nullopt;
        // Zip marks a folder with a final slash: "maps/" is listed as "maps". Only one slash is
        // taken off.
        QByteArray path(name);
        if (path.endsWith('/'))
            path.chop(1);
        entries.append(Entry{std::move(path), kindOf(entry)});
    }
    return entries;
}

std::optional<QByteArray> read(const QString& archive, const QByteArray& name, qint64 limit) {
    const std::optional<Archive> reader = openZip(archive);
    if (!reader)
        return std::nullopt;
    archive_entry* entry = nullptr;
    for (int next; (next = archive_read_next_header(reader->get(), &entry)) != ARCHIVE_EOF;) {
        if (next != ARCHIVE_OK && next != ARCHIVE_WARN)
            return std::nullopt;
        const char* entryName = archive_entry_pathname(entry);
        // Exact comparison, case included; a folder's name would have to be given with its slash.
        if (!entryName || name != entryName)
            continue;
        // The first entry of this name decides: if it is a folder or a link, the answer is nothing
        // and later entries are not looked at.
        if (archive_entry_filetype(entry) != AE_IFREG)
            return std::nullopt;
        QByteArray contents;
        QByteArray block(readBlockSize, Qt::Uninitialized);
        for (;;) {
            const la_ssize_t length =
                archive_read_data(reader->get(), block.data(), size_t(block.size()));
            // Zero marks the end of the entry, so an empty file gives empty contents, not nothing.
            if (length == 0)
                return contents;
            // Tested before appending, so the contents never outgrow `limit`. With a limit of
            // 100000, a first block of 65536 bytes is kept, and a second full one would make
            // 131072 and gives nothing. Exactly `limit` bytes are accepted.
            if (length < 0 || contents.size() + length > limit)
                return std::nullopt;
            contents.append(block.constData(), qsizetype(length));
        }
    }
    return std::nullopt;
}

QSet<QByteArray> extract(const QString& archive, const QString& destination,
                         const QSet<QByteArray>& names, const Cancellation* cancellation) {
    if (!QDir().mkpath(destination))
        throw PlatformError(
            QCoreApplication::translate("Files", "The folder %1 could not be created.")
                .arg(destination));
    // Made absolute before the thread changes its directory; a relative path would then be looked
    // up below the destination.
    const QString archivePath = QFileInfo(archive).absoluteFilePath();
    // libarchive checks the entries' paths below the working directory only; the thread takes
    // a working directory of its own, so the process's never changes under other threads.
    QSet<QByteArray> found;
    // An exception that left the thread's function would end the program, so it is carried over
    // and thrown again in the caller's thread.
    std::exception_ptr error;
    // Joined at once, so the call blocks and the captured references outlive the thread.
    std::jthread([&] {
        try {
            // The order matters: unshare first detaches this thread's working directory, and
            // without that chdir would move the whole process.
            if (::unshare(CLONE_FS) != 0 ||
                ::chdir(QFile::encodeName(destination).constData()) != 0)
                throw PlatformError(qt_error_string(errno));
            found = extractHere(archivePath, names, cancellation);
        } catch (...) {
            error = std::current_exception();
        }
    }).join();
    if (error)
        std::rethrow_exception(error);
    return found;
}

} // namespace zindle::ArchiveEntries
