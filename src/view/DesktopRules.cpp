#include "view/DesktopRules.h"

#include <QDir>

namespace zindle::DesktopRules {

Notice folderNotShown(const QString& path) {
    return {QStringLiteral("The folder could not be opened"),
            QStringLiteral("Nothing on this computer could open the folder (no file manager "
                           "answered). It is here:\n\n%1")
                .arg(QDir::toNativeSeparators(path))};
}

Notice linkNotOpened(const QUrl& url) {
    return {QStringLiteral("The page could not be opened"),
            QStringLiteral("Nothing on this computer could open the address (no web browser "
                           "answered). Copy it into a web browser:\n\n%1")
                .arg(url.toString(QUrl::RemoveUserInfo))};
}

} // namespace zindle::DesktopRules
