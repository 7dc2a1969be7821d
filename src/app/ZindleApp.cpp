#include "app/ZindleApp.h"

#include "app/AppIcon.h"
#include "app/AppModelActions.h"
#include "app/FirstFrame.h"
#include "app/LauncherStyle.h"
#include "app/MainWindow.h"
#include "app/SignalEnding.h"
#include "model/AppModel.h"
#include "platform/AppIdentity.h"
#include "platform/InstanceChannel.h"
#include "platform/PlatformProfile.h"
#include "platform/SignalWatcher.h"
#include "platform/ThreadPlacement.h"

#include <QApplication>
#include <cstdio>
#include <future>

#ifdef ZINDLE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace zindle::ZindleApp {

namespace {

// Without a display Qt aborts while creating the application; say it plainly instead.
bool displayAvailable() {
#ifdef Q_OS_LINUX
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

} // namespace

int run(int argc, char** argv) {
    if (!displayAvailable()) {
        std::fputs("zindle: no display found (DISPLAY and WAYLAND_DISPLAY are not set).\n", stderr);
        return 1;
    }
#ifdef ZINDLE_FONTCONFIG
    // Reading the font configuration takes fontconfig some 8 ms, and no label can be measured
    // before it is done; a worker thread does it while Qt builds the application object
    // (fontconfig is thread-safe, and Qt takes the configuration that is already loaded).
    const std::future<void> fontConfiguration =
        std::async(std::launch::async, ThreadPlacement::besideThisThread([] { FcInit(); }));
#endif
    QApplication::setOrganizationName(QStringLiteral("zindle"));
    QApplication::setApplicationName(QStringLiteral("zindle"));
    // The installation is read while Qt builds the application object; the model's creation
    // takes what was read.
    AppModel::readDiskAhead();
    // Every way out waits for a read that no model took: the program's end destroys what the
    // read uses (a second start ends here after bringing the first window forward).
    struct ReadAheadEnd {
        ~ReadAheadEnd() { AppModel::dropDiskReadAhead(); }
    } readAheadEnd;
    // The desktop file's name is the id a Wayland compositor and the taskbar know the window by.
    QGuiApplication::setDesktopFileName(AppIdentity::applicationId());
    QApplication app(argc, argv);
    // Until the window waits for them, the signals end the program at once.
    SignalWatcher signalWatcher;
    QApplication::setApplicationDisplayName(QStringLiteral("3D Zindle"));
    QApplication::setWindowIcon(AppIcon::icon());
    QApplication::setQuitOnLastWindowClosed(true);
    // The desktop's style with the menu bar's arrow made when first drawn; the application
    // owns it.
    QApplication::setStyle(new LauncherStyle);

    // One window per user: a second start brings the first one forward instead.
    if (InstanceChannel::bringRunningWindowForward())
        return 0;
    InstanceChannel channel;

    // The window, its dialogs and the quit guard all act on this one model. Its download size
    // probe waits for the window's first frame (below).
    AppModel::Options options;
    options.estimateDownloadSize = false;
    AppModel& model = AppModel::shared(options);
    AppModelActions actions(model);
    MainWindow window(model, actions, PlatformProfile::current());
    QObject::connect(&channel, &InstanceChannel::showRequested, &window, [&window] {
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window.show();
        window.raise();
        window.activateWindow();
    });
    // SIGINT, SIGTERM and SIGHUP end the window as a session end does: the game is stopped (or
    // the setup cancelled) without asking, and the program ends with the signal's status once
    // the run is over.
    SignalEnding signalEnding(signalWatcher, model,
                              [](int status) { QCoreApplication::exit(status); });
    window.show();
    // Work the first frame does not show waits until it is drawn: listening for later starts
    // of the launcher, and the network set-up of the size probe with its threads.
    FirstFrame::whenDrawn(&window, [&channel, &model] {
        channel.listen();
        model.startSizeEstimate();
    });
    return app.exec();
}

} // namespace zindle::ZindleApp
