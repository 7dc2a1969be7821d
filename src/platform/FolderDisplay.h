#pragma once

#include "platform/DesktopOpener.h"

#include <QString>

namespace zindle::FolderDisplay {

// Shows `path` to the user in the desktop's file manager, selected where the file manager can
// do that; `notShown` is called when nothing on the desktop could show it.
void show(const QString& path, DesktopOpener::Failure notShown = {});

} // namespace zindle::FolderDisplay
