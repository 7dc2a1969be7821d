#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace zindle {

class Cancellation;

// Taking single files out of a zip archive, for a repair that restores only what is damaged,
// and looking into one before it is unpacked.
namespace ArchiveEntries {

// An entry as the unpacking makes it.
struct Entry {
    enum class Kind { file, folder, link, other };
    QByteArray name; // a folder's without its trailing "/"
    Kind kind = Kind::file;
};

// Every entry of the zip `archive` in the order an unpacking writes them, read from their
// headers alone (the contents are skipped, not inflated). Nothing when the archive cannot be
// read through or an entry has no name libarchive can give. Blocks; the headers of a game of
// thousands of files take a few milliseconds.
std::optional<QList<Entry>> list(const QString& archive);
// The contents of the first regular file named `name` in `archive`, or nothing when there is
// none, it holds more than `limit` bytes, or it cannot be read.
std::optional<QByteArray> read(const QString& archive, const QByteArray& name, qint64 limit);

// Unpacks from `archive` only the regular files whose entry names are in `names`, below
// `destination` (made if need be) under the same relative paths, and returns the names it
// unpacked. Blocks, so run it off the main thread; it stops between blocks with a cancellation
// (PlatformError) once `cancellation` is cancelled. Throws ProcessFailure when the archive
// cannot be read, PlatformError when a file cannot be written.
QSet<QByteArray> extract(const QString& archive, const QString& destination,
                         const QSet<QByteArray>& names, const Cancellation* cancellation);

} // namespace ArchiveEntries
} // namespace zindle
