#pragma once

#include <QIcon>

// The launcher's icon: the desktop theme's copy of the installed icon, named by the application
// id, or the copy built into the program where the theme has none (a run from the build tree).
namespace zindle::AppIcon {

QIcon icon();
// The built-in copy alone, in every size it carries.
QIcon builtIn();

} // namespace zindle::AppIcon
