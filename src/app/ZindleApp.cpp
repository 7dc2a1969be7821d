#include "app/ZindleApp.h"

#include "app/AppIcon.h"
#include "app/ContentView.h"
#include "app/MainWindow.h"
#include "app/NoticeBox.h"
#include "app/QuitGuard.h"
#include "app/SettingsView.h"
#include "app/SignalEnding.h"
#include "download/Http.h"
#include "model/AppModel.h"
#include "model/DisplaySettings.h"
#include "model/SizeEstimate.h"
#include "model/UpdateChecks.h"
#include "platform/AppIdentity.h"
#include "platform/InstanceChannel.h"
#include "platform/PlatformProfile.h"
#include "platform/SignalWatcher.h"
#include "platform/Translations.h"
#include "view/EditorPlacement.h"
#include "view/MainWindowRules.h"

#include <QApplication>
#include <QCoroTask>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <exception>

namespace zindle::ZindleApp {

namespace {

// The window's first question whether the game has changed on its host waits this long after
// the window is shown: the request's connection and TLS set-up (some 10 ms) would otherwise
// come before the window's first frame, and the answer is no hurry.
constexpr std::chrono::seconds firstUpdateQuestionDelay{2};

// How long a second start waits for the window that holds the place to answer: one that has
// just started listens only once it is shown.
constexpr int windowAnswerWaitMs = 10'000;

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

void printError(const QString& message) {
    std::fputs(qPrintable(QStringLiteral("zindle: ") + message + QLatin1Char('\n')), stderr);
}

// The walk over the install folder runs off the main thread while the dialog stays usable; its
// questions show "…" until the size arrives, and keep it if the walk fails.
QCoro::Task<> measureInstalledSize(AppModel& model, QPointer<SettingsView> settings) {
    qint64 bytes = 0;
    try {
        bytes = co_await model.installedSize();
    } catch (const std::exception&) {
        co_return;
    }
    if (settings)
        settings->setInstalledSize(bytes);
}

// Each settings dialog is connected as it opens, and shows the disk as it is before the user
// acts.
void connectSettings(SettingsView& settings, AppModel& model) {
    QObject::connect(&settings, &SettingsView::updateGameRequested, &model, &AppModel::updateGame);
    QObject::connect(&settings, &SettingsView::reinstallRequested, &model, &AppModel::reinstall);
    QObject::connect(&settings, &SettingsView::removeEverythingRequested, &model,
                     &AppModel::removeEverything);
    QObject::connect(&settings, &SettingsView::showSavesRequested, &model, &AppModel::showSaves);
    QObject::connect(&settings, &SettingsView::revealInFinderRequested, &model,
                     &AppModel::revealInFinder);
    QObject::connect(&settings, &SettingsView::verifyFilesRequested, &model,
                     [&model] { model.verifyInstallation(false); });
    QObject::connect(&settings, &SettingsView::repairRequested, &model,
                     [&model] { model.verifyInstallation(true); });
    QObject::connect(&settings, &SettingsView::cancelVerificationRequested, &model,
                     &AppModel::cancel);
    QObject::connect(&settings, &SettingsView::fullscreenChosen, &model.settings(),
                     &DisplaySettings::setFullscreen);
    QObject::connect(&settings, &SettingsView::resolutionChosen, &model.settings(),
                     &DisplaySettings::setResolution);
    model.refreshFromDisk();
    measureInstalledSize(model, &settings);
}

} // namespace

void connectWindow(MainWindow& window, AppModel& model) {
    ContentView* content = window.content();
    QObject::connect(content, &ContentView::playRequested, &model, &AppModel::play);
    QObject::connect(content, &ContentView::cancelRequested, &model, &AppModel::cancel);
    QObject::connect(content, &ContentView::stopGameRequested, &model, &AppModel::stopGame);
    // The notice's button does what the settings' "Update the game" does.
    QObject::connect(content, &ContentView::updateGameRequested, &model, &AppModel::updateGame);
    QObject::connect(content, &ContentView::fullscreenChosen, &model.settings(),
                     &DisplaySettings::setFullscreen);
    QObject::connect(content, &ContentView::verifyAndRepairRequested, &model,
                     [&model] { model.verifyInstallation(true); });
    QObject::connect(content, &ContentView::settingsOpened, &model,
                     [&model](SettingsView* settings) { connectSettings(*settings, model); });
    QObject::connect(window.quitGuard(), &QuitGuard::stopGameRequested, &model,
                     &AppModel::stopGame);
    QObject::connect(window.quitGuard(), &QuitGuard::cancelRequested, &model, &AppModel::cancel);
    QObject::connect(&window, &MainWindow::reactivated, &model, &AppModel::refreshFromDisk);

    // The Godot 3 editor that imports the game opens small, in a corner away from the window,
    // and the window stays above it while it works.
    model.setEditorWindowPlace([window = QPointer<MainWindow>(&window)]() -> std::optional<QRect> {
        if (!window || !window->screen())
            return std::nullopt;
        // The engine speaks the screen's own pixels.
        const qreal dpr = window->devicePixelRatio();
        const auto native = [dpr](const QRect& r) {
            return QRect(qRound(r.x() * dpr), qRound(r.y() * dpr), qRound(r.width() * dpr),
                         qRound(r.height() * dpr));
        };
        return EditorPlacement::awayFrom(native(window->frameGeometry()),
                                         native(window->screen()->availableGeometry()));
    });
    const auto keepAbove = [&window, &model] {
        QWindow* handle = window.windowHandle();
        const bool above = MainWindowRules::staysAboveTheEngine(WindowFacts::of(model));
        if (handle && handle->flags().testFlag(Qt::WindowStaysOnTopHint) != above)
            handle->setFlag(Qt::WindowStaysOnTopHint, above);
    };
    QObject::connect(&model.fields(), &ModelFields::setupNoteChanged, &window, keepAbove);
    QObject::connect(&model.fields(), &ModelFields::stateChanged, &window, keepAbove);
    // Over the dialog whose button asked for it, if one is open.
    QObject::connect(&model, &AppModel::folderNotShown, &window, [&window](const QString& path) {
        QWidget* active = QApplication::activeWindow();
        NoticeBox::tell(DesktopRules::folderNotShown(path), active ? active : &window);
    });
}

void estimateDownloadSizeWhenShown(AppModel& model) {
    const auto startIfShown = [&model] {
        if (MainWindowRules::showsDownloadSize(model.fields().state()))
            model.sizeEstimate().startSizeEstimate();
    };
    QObject::connect(&model.fields(), &ModelFields::stateChanged, &model, startIfShown);
    startIfShown();
}

int run(int argc, char** argv) {
    if (!displayAvailable()) {
        // No window's application object can be made; a plain one gives the message the user's
        // language.
        QCoreApplication plain(argc, argv);
        Translations::installForUser();
        printError(QCoreApplication::translate(
            "Window", "no display found (DISPLAY and WAYLAND_DISPLAY are not set)."));
        return 1;
    }
    QApplication::setOrganizationName(QStringLiteral("zindle"));
    QApplication::setApplicationName(QStringLiteral("zindle"));
    AppModel::Options options;
    options.estimateDownloadSize = false;
    // The desktop file's name is the id a Wayland compositor and the taskbar know the window by.
    QGuiApplication::setDesktopFileName(AppIdentity::applicationId());
    QApplication app(argc, argv);
    // Before any text is made.
    Translations::installForUser();
    // Until the window waits for them, the signals end the program at once.
    SignalWatcher signalWatcher;
    QApplication::setApplicationDisplayName(QStringLiteral("3D Zindle"));
    QApplication::setQuitOnLastWindowClosed(true);

    // One window per user: a second start brings the first one forward instead. The place is
    // taken before anything is asked, so that two starts at the same instant never both open.
    InstanceChannel channel;
    if (!channel.claim()) {
        if (InstanceChannel::bringRunningWindowForward(windowAnswerWaitMs))
            return 0;
        printError(QCoreApplication::translate(
            "Window", "another 3D Zindle window is running but does not answer."));
        return 1;
    }
    QApplication::setWindowIcon(AppIcon::icon());

    // The window, its dialogs and the quit guard all act on this one model. Its download size
    // probe waits until the window is shown (below), and for the line that shows the size.
    AppModel& model = AppModel::shared(options);
    MainWindow window(model, PlatformProfile::current());
    connectWindow(window, model);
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
    // What the window's first frame does not show starts from the event loop, once the window
    // is shown: listening for later starts of the launcher and the size probe; the questions
    // whether the game has changed on its host a little later.
    QTimer::singleShot(0, &window, [&channel, &model] {
        channel.listen();
        estimateDownloadSizeWhenShown(model);
    });
    QTimer::singleShot(firstUpdateQuestionDelay, &model.updateChecks(),
                       &UpdateChecks::startUpdateChecks);
    const int status = app.exec();
    // Before the application object and the network access that ends with it.
    QCoro::waitFor(model.endHostQuestions());
    Http::endSharedAccess();
    return status;
}

} // namespace zindle::ZindleApp
