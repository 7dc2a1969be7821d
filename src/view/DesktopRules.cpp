/*
 * Words the messages for a folder or link that could not be opened, putting the target at the end
 * of the text.
 */
#include "view/DesktopRules.h"

#include <QCoreApplication>
#include <QDir>

namespace zindle::DesktopRules {

// The path is shown with the platform's own separators, so backslashes on Windows.
Notice folderNotShown(const QString& path) {
    return {QCoreApplication::translate("Desktop", "The folder could not be opened"),
            QCoreApplication::translate(
                "Desktop", "Nothing on this computer could open the folder (no file manager "
                           "answered). It is here:\n\n%1")
                .arg(QDir::toNativeSeparators(path))};
}

// A user name or password in the address is left out of the message.
Notice linkNotOpened(const QUrl& url) {
    return {QCoreApplication::translate("Desktop", "The page could not be opened"),
            QCoreApplication::translate(
                "Desktop", "Nothing on this computer could open the address (no web browser "
                           "answered). Copy it into a web browser:\n\n%1")
                .arg(url.toString(QUrl::RemoveUserInfo))};
}

} // namespace zindle::DesktopRules
