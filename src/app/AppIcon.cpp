/*
 * Looks the icon up in the desktop theme by application id, with a multi-size icon assembled from
 * Qt resources as the fallback.
 */
#include "app/AppIcon.h"

#include "platform/AppIdentity.h"

namespace zindle::AppIcon {

QIcon icon() {
    return QIcon::fromTheme(AppIdentity::applicationId(), builtIn());
}

QIcon builtIn() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(
            QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(AppIdentity::applicationId()),
            QSize(size, size));
    return icon;
}

} // namespace zindle::AppIcon
