// Renders the main window in each of its states and every dialog, as real windows, into PNG
// files in the folder given as the argument; in the system's palette, a dark one and a
// high-contrast one, to check each for legibility, and the window also at its smallest size.

#include "app/AboutView.h"
#include "app/ConfirmationBox.h"
#include "app/ContentView.h"
#include "app/LogView.h"
#include "app/MainWindow.h"
#include "app/SettingsView.h"
#include "model/AppModel.h"
#include "model/DisplaySettings.h"
#include "model/ModelPose.h"
#include "platform/PlatformProfile.h"
#include "view/QuitRules.h"
#include "view/SettingsRules.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

using namespace zindle;

namespace {

ProjectInfo sampleGame() {
    ProjectInfo info = ProjectInfo::placeholder(QStringLiteral("/games/Grix/grix-master"));
    info.oneLiner = QStringLiteral("Race a small car down winding mountain roads.");
    info.licenseName = QStringLiteral("The Unlicense");
    const QList<std::pair<QString, QString>> rows = {
        {QStringLiteral("Accelerate"), QStringLiteral("W, Up arrow, gamepad right trigger")},
        {QStringLiteral("Brake / reverse"), QStringLiteral("S, Down arrow, gamepad left trigger")},
        {QStringLiteral("Steer left"), QStringLiteral("A, Left arrow, left stick left")},
        {QStringLiteral("Steer right"), QStringLiteral("D, Right arrow, left stick right")},
        {QStringLiteral("Change camera"), QStringLiteral("C, Tab, gamepad Y")},
        {QStringLiteral("Handbrake"), QStringLiteral("Space, gamepad A")},
        {QStringLiteral("Reset car"), QStringLiteral("R, gamepad Back")},
        {QStringLiteral("Look behind"),
         QStringLiteral("right mouse button, gamepad right stick press")},
        {QStringLiteral("Zoom in"), QStringLiteral("mouse wheel up, Keypad +")},
        {QStringLiteral("Zoom out"), QStringLiteral("mouse wheel down, Keypad -")},
        {QStringLiteral("Save replay"), QStringLiteral("Ctrl+S")},
        {QStringLiteral("Pause"), QStringLiteral("Esc, P, gamepad Start")},
    };
    for (const auto& [action, inputs] : rows)
        info.controls.append({QUuid::createUuid(), action, inputs});
    return info;
}

const QString sampleReport =
    QStringLiteral("The game ended by signal 6 (aborted) after 4 seconds. Last lines of the log:\n"
                   "Godot Engine v3.5.3.stable.official - https://godotengine.org\n"
                   "OpenGL ES 3.0 Renderer: llvmpipe (LLVM 15.0.6, 256 bits)\n"
                   "ERROR: Condition \"!shader\" is true. Returning: false\n"
                   "   at: (drivers/gles3/rasterizer_storage_gles3.cpp:2217)\n"
                   "handle_crash: Program crashed with signal 6");

struct Scene {
    QString name;
    std::function<void(AppModel&)> setUp;
};

QList<Scene> windowScenes() {
    return {
        {QStringLiteral("main-not-downloaded"),
         [](AppModel& m) {
             ModelPose::fields(m).setState(AppState::notDownloaded());
             ModelPose::fields(m).setDownloadSizeText(QStringLiteral("about 96 MB"));
         }},
        {QStringLiteral("main-downloading"),
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(std::nullopt);
             ModelPose::fields(m).setState(AppState::downloading(QStringLiteral("Godot 3.5.3")));
             ModelPose::fields(m).setProgress(0.42);
             ModelPose::fields(m).setProgressText(QStringLiteral("31.7 MB of 75.4 MB, 8.2 MB/s"));
         }},
        {QStringLiteral("main-setting-up"),
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setState(AppState::settingUp(
                 QStringLiteral("First-time setup, this can take a minute or more")));
         }},
        {QStringLiteral("main-needs"),
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setState(
                 AppState::needs(QStringLiteral("the game closed unexpectedly")));
             ModelPose::fields(m).setFailureReport(sampleReport);
         }},
        {QStringLiteral("main-ready"),
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setState(AppState::ready());
         }},
        {QStringLiteral("main-playing"),
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setState(AppState::playing());
             m.settings().setFullscreen(true);
         }},
        {QStringLiteral("main-update-available"),
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setState(AppState::ready());
             m.settings().setFullscreen(false);
             InstallRecord record;
             record.url = QUrl(QStringLiteral("https://github.com/pelorin/grix/archive/refs/"
                                              "heads/master.zip"));
             record.installedAt = QDateTime::currentDateTimeUtc();
             record.changed = true;
             ModelPose::fields(m).setInstallRecord(record);
         }},
    };
}

void settle(int ms = 200) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(QWidget* widget, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(path)) {
        std::fprintf(stderr, "zindle_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Tall enough for the whole content, as a user would make it.
void fitToContent(MainWindow& window) {
    const auto hint = [&window](const char* name) {
        return window.content()->findChild<QWidget*>(QLatin1String(name))->sizeHint().height();
    };
    const int content =
        hint("contentPage") + hint("actionBar") + window.menuBar()->sizeHint().height();
    window.resize(MainWindow::minimumWindowSize.width(),
                  qBound(MainWindow::minimumWindowSize.height(), content, 1200));
}

QPalette darkPalette() {
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2e);
    const QColor base(0x1e, 0x1e, 0x20);
    const QColor text(0xee, 0xee, 0xee);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3e));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xff));
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return p;
}

// White on black, as the desktops' inverse high-contrast themes.
QPalette highContrastPalette() {
    QPalette p;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button})
        p.setColor(role, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::Link, QColor(0x80, 0xc0, 0xff));
    p.setColor(QPalette::Highlight, QColor(0xff, 0xff, 0x00));
    p.setColor(QPalette::HighlightedText, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0xa0, 0xa0, 0xa0));
    return p;
}

// The pictures show states, not work: the window is connected to no model operation, so nothing
// a click asks for runs.
bool renderAll(const QString& folder, const QString& suffix) {
    const PlatformProfile& profile = PlatformProfile::current();
    AppModel::Options options;
    options.estimateDownloadSize = false;
    bool ok = true;

    for (const Scene& scene : windowScenes()) {
        AppModel model(options);
        model.settings().setFullscreen(false);
        model.log().clear();
        scene.setUp(model);
        MainWindow window(model, profile);
        fitToContent(window);
        window.show();
        settle();
        ok = save(&window, folder, scene.name + suffix) && ok;
        // And at the smallest size, where the content scrolls above the bar.
        window.resize(MainWindow::minimumWindowSize);
        settle(50);
        ok = save(&window, folder, scene.name + QStringLiteral("-small") + suffix) && ok;
    }

    AppModel model(options);
    ModelPose::fields(model).setInfo(sampleGame());
    ModelPose::fields(model).setState(AppState::ready());
    model.settings().setFullscreen(false);
    model.settings().setResolution(QStringLiteral("1600x900"));
    for (const QString& line :
         {QStringLiteral("Starting: godot3 --path /games/Grix/grix-master --windowed"),
          QStringLiteral("Godot Engine v3.5.3.stable.official - https://godotengine.org"),
          QStringLiteral("OpenGL ES 3.0 Renderer: llvmpipe (LLVM 15.0.6, 256 bits)"),
          QStringLiteral("Loading track: ridge_01.tscn"),
          QStringLiteral("The game exited with code 0 after 12 minutes.")})
        model.log().append(line);
    MainWindow window(model, profile);
    fitToContent(window);
    window.show();
    settle();

    window.content()->openSettings();
    window.content()->settingsView()->setInstalledSize(412'300'000);
    settle();
    ok = save(window.content()->settingsView(), folder, QStringLiteral("settings") + suffix) && ok;
    {
        ConfirmationBox remove(
            SettingsRules::removeConfirmation(window.content()->settingsView()->sizeText()),
            window.content()->settingsView());
        remove.show();
        settle();
        ok = save(&remove, folder, QStringLiteral("confirm-remove") + suffix) && ok;
    }
    window.content()->settingsView()->close();
    settle(50);

    ModelPose::fields(model).setSavesFolderExists(true);
    model.settings().setFullscreen(true);
    window.content()->openSettings();
    settle();
    ok = save(window.content()->settingsView(), folder,
              QStringLiteral("settings-fullscreen") + suffix) &&
         ok;
    window.content()->settingsView()->close();
    settle(50);

    window.content()->openAbout();
    settle();
    ok = save(window.content()->aboutView(), folder, QStringLiteral("about") + suffix) && ok;
    window.content()->aboutView()->close();

    window.content()->openLog();
    settle();
    ok = save(window.content()->logView(), folder, QStringLiteral("log") + suffix) && ok;
    window.content()->logView()->close();

    model.log().clear();
    window.content()->openLog();
    settle();
    ok = save(window.content()->logView(), folder, QStringLiteral("log-empty") + suffix) && ok;
    window.content()->logView()->close();

    {
        ConfirmationBox quit(QuitRules::gameConfirmation(), &window);
        quit.show();
        settle();
        ok = save(&quit, folder, QStringLiteral("confirm-quit") + suffix) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zindle_screenshots <folder>\n");
        return 2;
    }
    // Keep the real user's settings out of the pictures and the pictures out of the settings.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("zindle-screenshots"));
    QApplication::setApplicationName(QStringLiteral("zindle-screenshots"));
    QApplication::setApplicationDisplayName(QStringLiteral("3D Zindle"));

    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "zindle_screenshots: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = renderAll(folder, QString());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
    ok = renderAll(folder, QStringLiteral("-dark")) && ok;
    QApplication::setPalette(highContrastPalette());
    ok = renderAll(folder, QStringLiteral("-high-contrast")) && ok;
    return ok ? 0 : 1;
}
