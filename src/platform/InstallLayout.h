#pragma once

#include <QString>

namespace zindle::InstallLayout {

// The paths inside the install folder, computed afresh from it on every call.
QString gameFolder();
QString stagingFolder();
QString engineFolder();
QString importMarker();

// Whether anything (file, folder, or a link, even a dangling one) is at the path.
bool somethingAt(const QString& path);

// Deletes a file, a folder with everything in it, or a symbolic link itself (never what it
// points to); a missing path is fine. Returns whether nothing is left at the path.
bool removePath(const QString& path);

} // namespace zindle::InstallLayout
