#include "app/AppIcon.h"

#include "platform/AppIdentity.h"

namespace zindle::AppIcon {

QIcon icon() {
    // Looking the icon up in the desktop's themes first would parse every theme's index (some
    // 8 ms at each start) to find the same picture. On X11 every size given is decoded and sent
    // to the window manager, so the list stops at 128 px: the size a task switcher draws.
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128})
        icon.addFile(
            QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(AppIdentity::applicationId()),
            QSize(size, size));
    return icon;
}

} // namespace zindle::AppIcon
