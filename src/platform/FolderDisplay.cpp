/*
 * Asks the platform's file manager to reveal a path, choosing the way by the current
 * PlatformProfile. On the D-Bus way the request is asynchronous: show returns before the answer
 * arrives, and an error reply leads to DesktopOpener as a second attempt. notShown travels along
 * through both attempts, so it may be called long after show has returned.
 */
#include "platform/FolderDisplay.h"

#include "platform/DesktopOpener.h"
#include "platform/PlatformProfile.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace zindle::FolderDisplay {

namespace {

void openWithDesktopHandler(const QString& path, const DesktopOpener::Failure& notShown) {
    DesktopOpener::open(QUrl::fromLocalFile(path), notShown);
}

// The freedesktop file-manager interface opens a window with the item selected; without a
// session bus or a file manager that offers it, the folder is opened by the desktop instead.
void showWithFileManager(const QString& path, const DesktopOpener::Failure& notShown) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openWithDesktopHandler(path, notShown);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // The application owns the watcher in case no answer comes before it ends; otherwise the
    // watcher deletes itself once the reply is handled. The lambda holds copies of path and
    // notShown because the caller's are gone by then.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [path, notShown](QDBusPendingCallWatcher* finished) {
                         if (finished->isError())
                             openWithDesktopHandler(path, notShown);
                         finished->deleteLater();
                     });
}

} // namespace

void show(const QString& path, DesktopOpener::Failure notShown) {
    switch (PlatformProfile::current().folderDisplay) {
    case PlatformProfile::FolderDisplay::FileManagerDBus:
        showWithFileManager(path, notShown);
        break;
    case PlatformProfile::FolderDisplay::Finder:
        // The result says whether the command started, not how it ended, so notShown stands here
        // for a failed start.
        if (!QProcess::startDetached(QStringLiteral("/usr/bin/open"),
                                     {QStringLiteral("-R"), path}) &&
            notShown)
            notShown();
        break;
    }
}

} // namespace zindle::FolderDisplay
