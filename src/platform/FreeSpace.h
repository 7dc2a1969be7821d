#pragma once

#include <QString>
#include <optional>

// Whether what is about to be written fits on the disk, asked before a download or an unpack
// starts rather than learned from a failing write halfway through.
namespace zindle::FreeSpace {

// The bytes the user may still write in `folder`, or in its nearest existing parent when the
// folder is not there yet; nothing when the system cannot tell.
std::optional<qint64> available(const QString& folder);

// The sentence for too little room: "There is not enough free space in {folder}: {needed} are
// needed and {free} are free.", both counts as byte counts are shown everywhere.
QString shortage(const QString& folder, qint64 needed, qint64 free);

// Throws PlatformError with the shortage sentence when `needed` bytes do not fit in `folder`.
// Where the free space cannot be learned nothing is refused: the writes will tell.
void ensureRoom(const QString& folder, qint64 needed);

// For a write into `folder` that failed: the shortage sentence when the disk is now too full for
// the `stillNeeded` bytes (at least one), else nothing, and the system's own error stands.
std::optional<QString> shortageAfterFailedWrite(const QString& folder, qint64 stillNeeded);

} // namespace zindle::FreeSpace
