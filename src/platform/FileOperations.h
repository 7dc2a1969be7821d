#pragma once

#include <QString>

// The launcher's two questions about a path on disk, answered the same way everywhere: links are
// looked at as links and never followed, so nothing outside the path is ever reached.
namespace zindle::FileOperations {

// Whether anything (file, folder, or a link, even a dangling one) is at the path.
bool somethingAt(const QString& path);

// Deletes a file, a folder with everything in it, or a symbolic link itself (never what it
// points to); a missing path is fine. Returns whether nothing is left at the path.
bool removePath(const QString& path);

} // namespace zindle::FileOperations
