#pragma once

#include <QString>
#include <QUrl>

namespace zindle {

// What the window says when nothing on the desktop could open what the user asked for: where
// it is, so that the user can go there another way.
namespace DesktopRules {

struct Notice {
    QString title;
    QString text;
};

// "Open log folder", "Show in file manager", "Show save folder".
Notice folderNotShown(const QString& path);
// A link of the window (the About sheet's).
Notice linkNotOpened(const QUrl& url);

} // namespace DesktopRules
} // namespace zindle
