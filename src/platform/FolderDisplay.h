#pragma once

#include <QString>

namespace zindle::FolderDisplay {

// Shows `path` to the user in the desktop's file manager, selected where the file manager can
// do that; failures are ignored.
void show(const QString& path);

} // namespace zindle::FolderDisplay
