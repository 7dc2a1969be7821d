#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

// The launcher's questions about a path on disk and its removals, answered the same way
// everywhere: links are looked at as links and never followed, so nothing outside the path is
// ever reached. Below the given path everything works on the file system's own bytes, relative
// to an open folder, so a name that is not valid UTF-8 or a path longer than the system's
// limit is handled like any other.
namespace zindle::FileOperations {

// Whether anything (file, folder, or a link, even a dangling one) is at the path.
bool somethingAt(const QString& path);

// The whole content of the regular file at `path` (a link followed), or nothing when it is
// missing, is not a regular file, holds more than `maxSize` bytes or cannot be read. It is opened
// without waiting, so that a FIFO or a device in its place never blocks the caller.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxSize);

// Called now and then while a removal works, with the number of entries removed so far.
using RemovalProgress = std::function<void(qint64 removed)>;

// Deletes a file, a folder with everything in it, or a symbolic link itself (never what it
// points to); a missing path is fine. Returns whether nothing is left at the path; when
// something is, `problem` (if given) receives a sentence naming what resisted and why.
bool removePath(const QString& path, QString* problem = nullptr,
                const RemovalProgress& progress = {});

// The space the files below `folder` take on disk, links counted as themselves and never
// followed; folders count nothing. 0 when the folder cannot be read.
qint64 allocatedSize(const QString& folder);

} // namespace zindle::FileOperations
