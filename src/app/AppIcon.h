#pragma once

#include <QIcon>

// The launcher's window icon: the copy built into the program, the same picture that the package
// installs in the hicolor theme, in the sizes that window managers draw (16 to 128 px). Desktop
// shells show the installed one, which they find by the desktop file name.
namespace zindle::AppIcon {

QIcon icon();

} // namespace zindle::AppIcon
