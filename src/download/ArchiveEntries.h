#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

namespace zindle {

class Cancellation;

// Taking single files out of a zip archive, for a repair that restores only what is damaged.
namespace ArchiveEntries {

// Unpacks from `archive` only the regular files whose entry names are in `names`, below
// `destination` (made if need be) under the same relative paths, and returns the names it
// unpacked. Blocks, so run it off the main thread; it stops between blocks with a cancellation
// (PlatformError) once `cancellation` is cancelled. Throws ProcessFailure when the archive
// cannot be read, PlatformError when a file cannot be written.
QSet<QByteArray> extract(const QString& archive, const QString& destination,
                         const QSet<QByteArray>& names, const Cancellation* cancellation);

} // namespace ArchiveEntries
} // namespace zindle
