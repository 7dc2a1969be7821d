/*
 * Builds sample data and poses the application model in fixed states, then shows the real window
 * and dialogs so that a caller's visitor can take each as a named shot. The main window's states
 * get a fresh model and window for each scene, while the dialogs share one model and one window,
 * so the order of their steps matters. Before a visit the event loop runs for a moment, so that
 * layout, painting and queued changes are done. The sample game's controls are written as project
 * file text and go through the launcher's own parser. A visit that returns false makes the final
 * result false but does not stop the later shots.
 */
#include "app/screenshots/Scenes.h"

#include "app/AboutView.h"
#include "app/ConfirmationBox.h"
#include "app/ContentView.h"
#include "app/LogView.h"
#include "app/MainWindow.h"
#include "app/NoticeBox.h"
#include "app/SettingsView.h"
#include "model/AppModel.h"
#include "model/DisplaySettings.h"
#include "model/ModelPose.h"
#include "model/PartNames.h"
#include "model/TimeLeft.h"
#include "platform/ByteCountFormatter.h"
#include "platform/PlatformProfile.h"
#include "project/ProjectInspector.h"
#include "view/DesktopRules.h"
#include "view/QuitRules.h"
#include "view/SettingsRules.h"
#include "view/WindowFacts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMenuBar>
#include <QSaveFile>
#include <QTimer>

namespace zindle::Scenes {

namespace {

// The model's words in a scene, as the model says them: looked up among the model's own texts,
// so that the pictures in each language show its words (and one the model no longer says stays
// in English, as untranslated).
QString said(const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
}

QString engineName() {
    return PartNames::engine({QStringLiteral("3.5.3"), QString(), 3});
}

// Input events as Godot 3 writes them into project.godot.
QString key(qint64 scancode, bool control = false) {
    // The second arg fills both places marked %2, so control and command carry the same value. For
    // key('S', true) the text holds scancode 83 with both set to true, while key('S') has the same
    // scancode with both false.
    return QStringLiteral("Object(InputEventKey,\"resource_local_to_scene\":false,"
                          "\"resource_name\":\"\",\"device\":0,\"alt\":false,\"shift\":false,"
                          "\"control\":%2,\"meta\":false,\"command\":%2,\"pressed\":false,"
                          "\"scancode\":%1,\"physical_scancode\":0,\"unicode\":0,\"echo\":false,"
                          "\"script\":null)")
        .arg(scancode)
        .arg(control ? QStringLiteral("true") : QStringLiteral("false"));
}
QString mouseButton(qint64 index) {
    return QStringLiteral("Object(InputEventMouseButton,\"resource_local_to_scene\":false,"
                          "\"resource_name\":\"\",\"device\":0,\"alt\":false,\"shift\":false,"
                          "\"control\":false,\"meta\":false,\"command\":false,\"button_mask\":0,"
                          "\"position\":Vector2( 0, 0 ),\"global_position\":Vector2( 0, 0 ),"
                          "\"factor\":1.0,\"button_index\":%1,\"pressed\":false,"
                          "\"doubleclick\":false,\"script\":null)")
        .arg(index);
}
QString gamepadButton(qint64 index) {
    return QStringLiteral("Object(InputEventJoypadButton,\"resource_local_to_scene\":false,"
                          "\"resource_name\":\"\",\"device\":0,\"button_index\":%1,"
                          "\"pressure\":0.0,\"pressed\":false,\"script\":null)")
        .arg(index);
}
QString gamepadAxis(qint64 axis, const char* value) {
    // The axis value is passed as text so that it stands in the file as written: a double of 1.0
    // put in by arg would come out as "1".
    return QStringLiteral("Object(InputEventJoypadMotion,\"resource_local_to_scene\":false,"
                          "\"resource_name\":\"\",\"device\":0,\"axis\":%1,\"axis_value\":%2,"
                          "\"script\":null)")
        .arg(axis)
        .arg(QLatin1String(value));
}
// One entry of the input map. The identifier is not owned and must point to a string literal or
// something that lives as long; the events are already in the project file's own notation.
struct InputAction {
    const char* identifier;
    QStringList events;
};

// Special keys carry bit 24 in Godot 3's codes.
constexpr qint64 escapeKey = 0x1000001;
constexpr qint64 tabKey = 0x1000002;
constexpr qint64 leftKey = 0x100000F;
constexpr qint64 upKey = 0x1000010;
constexpr qint64 rightKey = 0x1000011;
constexpr qint64 downKey = 0x1000012;
constexpr qint64 keypadMinusKey = 0x1000083;
constexpr qint64 keypadPlusKey = 0x1000085;

// The engine's interface actions, bound anew by the sample game; the launcher knows what they do
// in a racing game.
const QList<InputAction>& engineActions() {
    // Built at the first call and kept, so the returned reference stays valid until the program
    // ends.
    static const QList<InputAction> actions = {
        {"ui_up", {key('W'), key(upKey), gamepadAxis(7, "1.0")}},
        {"ui_down", {key('S'), key(downKey), gamepadAxis(6, "1.0")}},
        {"ui_left", {key('A'), key(leftKey), gamepadAxis(0, "-1.0")}},
        {"ui_right", {key('D'), key(rightKey), gamepadAxis(0, "1.0")}},
        {"ui_focus_next", {key('C'), key(tabKey), gamepadButton(3)}},
    };
    return actions;
}

// The sample game's own actions, shown under titles made from their identifiers.
const QList<InputAction>& gameActions() {
    static const QList<InputAction> actions = {
        {"handbrake", {key(' '), gamepadButton(0)}},
        {"reset_car", {key('R'), gamepadButton(10)}},
        {"look_behind", {mouseButton(2), gamepadButton(9)}},
        {"zoom_in", {mouseButton(4), key(keypadPlusKey)}},
        {"zoom_out", {mouseButton(5), key(keypadMinusKey)}},
        {"save_replay", {key('S', true)}},
        {"pause", {key(escapeKey), key('P'), gamepadButton(11)}},
    };
    return actions;
}

// The keys bound above that are named by the character on them, alike in every language.
const QString letterKeys = QStringLiteral("WSADCRP");

// The sample game's input map, as its project file holds it.
QString inputSection() {
    // Engine actions come first, then the game's own. Each becomes a block of the form name={
    // "deadzone": 0.5, "events": [ ... ] }, its events parted by a line break and a comma;
    // handbrake, for one, lists scancode 32 (the space) and then gamepad button 0.
    QString text = QStringLiteral("[input]\n\n");
    for (const InputAction& action : engineActions() + gameActions())
        text += QLatin1String(action.identifier) +
                QStringLiteral("={\n\"deadzone\": 0.5,\n\"events\": [ ") +
                action.events.join(QStringLiteral("\n, ")) + QStringLiteral("\n ]\n}\n");
    return text;
}

const QStringList& engineLines() {
    // These lines serve three times: in the log, as the tail of the failure report, and in
    // outsideTexts(). The signal number in the last one has to agree with the code in crash().
    static const QStringList lines = {
        QStringLiteral("Godot Engine v3.5.3.stable.official - https://godotengine.org"),
        QStringLiteral("OpenGL ES 3.0 Renderer: llvmpipe (LLVM 15.0.6, 256 bits)"),
        QStringLiteral("ERROR: Condition \"!shader\" is true. Returning: false"),
        QStringLiteral("   at: (drivers/gles3/rasterizer_storage_gles3.cpp:2217)"),
        QStringLiteral("handle_crash: Program crashed with signal 6"),
    };
    return lines;
}

const QStringList& runLogLines() {
    static const QStringList lines = {
        QStringLiteral("Starting: godot3 --path /games/Grix/grix-master --windowed"),
        QStringLiteral("Godot Engine v3.5.3.stable.official - https://godotengine.org"),
        QStringLiteral("OpenGL ES 3.0 Renderer: llvmpipe (LLVM 15.0.6, 256 bits)"),
        QStringLiteral("Loading track: ridge_01.tscn"),
        QStringLiteral("The game exited with code 0 after 12 minutes."),
    };
    return lines;
}

QString unwritableFile() {
    // The folder does not exist, so opening the file fails. The log dialog's saveTo() and
    // unwritableReason() both use this path, so that the reason listed is the one the warning
    // meets.
    return QStringLiteral("/nonexistent/zindle-log.txt");
}

// The system's words for why that file cannot be written.
QString unwritableReason() {
    // The reason is asked of the system at run time, as its wording differs between systems and
    // languages. Should the opening ever succeed, no file is left behind: a QSaveFile that is
    // destroyed without a commit discards what it wrote.
    QSaveFile file(unwritableFile());
    file.open(QIODevice::WriteOnly);
    return file.errorString();
}

const QStringList& damagedFiles() {
    // The positions matter: damagedInstallation() takes the first as the changed file and the
    // other two as the missing ones.
    static const QStringList files = {QStringLiteral("scenes/ridge_01.tscn"),
                                      QStringLiteral("textures/asphalt.png"),
                                      QStringLiteral("sounds/engine_loop.ogg")};
    return files;
}

// A verification that found the game's files changed and missing.
InstallCheck damagedInstallation() {
    InstallCheck check;
    InstallCheck::Part game;
    game.name = PartNames::game();
    game.recorded = true;
    game.checkedFiles = 1240;
    game.changed = {damagedFiles().at(0).toUtf8()};
    game.missing = {damagedFiles().at(1).toUtf8(), damagedFiles().at(2).toUtf8()};
    check.game = game;
    // The engine was checked too and has nothing changed or missing, so the damage lies with the
    // game alone.
    InstallCheck::Part engine;
    engine.name = engineName();
    engine.recorded = true;
    engine.checkedFiles = 1;
    check.engine = engine;
    return check;
}

GameEnding crash() {
    GameEnding ending;
    ending.kind = GameEnding::Kind::Signalled;
    // The signal's number, the same 6 that the last line of engineLines() names.
    ending.code = 6;
    ending.seconds = 4;
    return ending;
}

QString reportOf(const GameEnding& ending) {
    // Both values go in with a single arg call. With two calls in a row, a percent sign followed
    // by a digit in the first value would be taken for a marker by the second.
    return said("Game", "%1. Last lines of the log:\n\n%2")
        .arg(ending.endClause(), engineLines().join(QLatin1Char('\n')));
}

void showFailure(AppModel& m, GameEnding ending) {
    ModelPose::fields(m).setInfo(sampleGame());
    for (const QString& line : engineLines())
        m.log().append(line);
    // The log takes its queued lines before the window reads the engine's error from it, as the
    // model waits for them before it reports.
    settle(10);
    ModelPose::fields(m).setFailureReport(reportOf(ending));
    // The ending is moved away here, so the report above has to be made from it first.
    ModelPose::fields(m).setGameEnding(std::move(ending));
    ModelPose::fields(m).setState(AppState::needs(said("Game", "the game closed unexpectedly")));
}

// The name becomes the name of the shot. The function poses a model that no window shows yet.
struct WindowScene {
    QString name;
    std::function<void(AppModel&)> setUp;
};

QList<WindowScene> windowScenes() {
    return {
        {QStringLiteral("main-not-downloaded"),
         [](AppModel& m) {
             ModelPose::fields(m).setState(AppState::notDownloaded());
             ModelPose::fields(m).setDownloadSizeText(
                 said("Maintenance", "about %1").arg(ByteCountFormatter::format(96'200'000)));
         }},
        {QStringLiteral("main-downloading"),
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(std::nullopt);
             ModelPose::fields(m).setState(AppState::downloading(engineName()));
             // Agrees with the amounts in the text below: 31.7 of 75.4 million bytes is 0.42.
             // Change them together.
             ModelPose::fields(m).setProgress(0.42);
             ModelPose::fields(m).setProgressText(said("Download", "%1 of %2 \u00b7 %3 \u00b7 %4")
                                                      .arg(ByteCountFormatter::format(31'700'000),
                                                           ByteCountFormatter::format(75'400'000),
                                                           ByteCountFormatter::speed(8'200'000),
                                                           TimeLeft::words(80)));
         }},
        {QStringLiteral("main-setting-up"),
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setState(AppState::settingUp(
                 said("Import", "First-time setup, this can take a minute or more")));
             ModelPose::fields(m).setProgressText(
                 said("Import", "Godot is preparing the game's files\u2026"));
             ModelPose::fields(m).setSetupNote(
                 said("Import", "Godot 3 prepares the game in its editor. A Godot window opens "
                                "for a moment and is closed automatically; please leave it "
                                "alone."));
         }},
        {QStringLiteral("main-needs"), [](AppModel& m) { showFailure(m, crash()); }},
        {QStringLiteral("main-needs-files-missing"),
         [](AppModel& m) {
             // The same crash as in the scene before, with only this flag added, so that the two
             // pictures differ by what the missing files change.
             GameEnding ending = crash();
             ending.filesMissing = true;
             showFailure(m, ending);
         }},
        {QStringLiteral("main-ready"),
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setState(AppState::ready());
         }},
        {QStringLiteral("main-starting"),
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setState(AppState::starting());
         }},
        {QStringLiteral("main-playing"),
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setState(AppState::playing());
             // showWindowStates() turns fullscreen off before each scene, so this one has to turn
             // it on itself.
             m.settings().setFullscreen(true);
         }},
        {QStringLiteral("main-update-available"),
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setState(AppState::ready());
             m.settings().setFullscreen(false);
             // The state is the same ready one as in main-ready; what sets this scene apart is the
             // record with its changed flag.
             InstallRecord record;
             record.url = QUrl(QStringLiteral("https://github.com/pelorin/grix/archive/refs/"
                                              "heads/master.zip"));
             record.installedAt = QDateTime::currentDateTimeUtc();
             record.changed = true;
             ModelPose::fields(m).setInstallRecord(record);
         }},
    };
}

// Tall enough for the whole content, as a user would make it.
void fitToContent(MainWindow& window) {
    // Looks the part up by its object name. Both names used below must exist in the content view,
    // since the result of findChild is used without a test for null.
    const auto hint = [&window](const char* name) {
        return window.content()->findChild<QWidget*>(QLatin1String(name))->sizeHint().height();
    };
    const int content =
        hint("contentPage") + hint("actionBar") + window.menuBar()->sizeHint().height();
    // The width stays at the minimum and the height is kept between the window's minimum and 1200:
    // a content of 1500 gives 1200, and one lower than the minimum gives the minimum.
    window.resize(MainWindow::minimumWindowSize.width(),
                  qBound(MainWindow::minimumWindowSize.height(), content, 1200));
}

AppModel::Options modelOptions() {
    AppModel::Options options;
    // With the estimate on, a model could ask the hosts for the download size; the scenes set that
    // text by hand and must look the same without a network.
    options.estimateDownloadSize = false;
    return options;
}

bool showWindowStates(const Options& options, const std::function<bool(const Shot&)>& visit) {
    const PlatformProfile& profile = PlatformProfile::current();
    bool ok = true;
    for (const WindowScene& scene : windowScenes()) {
        // A new model for each scene, so that a report, a progress or a record set by one does not
        // show in the next.
        AppModel model(modelOptions());
        // A known start for the scene: fullscreen off and an empty log. Both come before setUp,
        // which may turn fullscreen on or fill the log.
        model.settings().setFullscreen(false);
        model.log().clear();
        scene.setUp(model);
        // Made after the model is posed, so that fitToContent() measures the scene's own content
        // and not that of an unposed model.
        MainWindow window(model, profile);
        if (options.fitToContent)
            fitToContent(window);
        window.show();
        settle();
        // The visit stands on the left of && so that it runs even after an earlier failure.
        // Results of true, false and true give three visited shots and a final false.
        ok = visit({scene.name, &window, !options.fitToContent}) && ok;
        if (options.smallSize) {
            // The same window is shrunk and visited again, so this has to follow the shot at its
            // first size.
            window.resize(MainWindow::minimumWindowSize);
            settle(50);
            ok = visit({scene.name + QStringLiteral("-small"), &window, false}) && ok;
        }
    }
    return ok;
}

bool showDialogs(const Options& options, const std::function<bool(const Shot&)>& visit) {
    // This one model serves the whole sequence below. Each step builds on what the earlier ones
    // left in it, so moving a step can change the pictures after it.
    AppModel model(modelOptions());
    ModelPose::fields(model).setInfo(sampleGame());
    ModelPose::fields(model).setState(AppState::ready());
    model.settings().setFullscreen(false);
    model.settings().setResolution(QStringLiteral("1600x900"));
    for (const QString& line : runLogLines())
        model.log().append(line);
    MainWindow window(model, PlatformProfile::current());
    if (options.fitToContent)
        fitToContent(window);
    window.show();
    settle();
    bool ok = true;

    ContentView* content = window.content();
    content->openSettings();
    // Nothing here connects the dialog to the model's measuring of the install folder, so the size
    // is given by hand. It has to be set before sizeText() is read below, as both confirmations
    // quote it.
    content->settingsView()->setInstalledSize(412'300'000);
    settle();
    ok = visit({QStringLiteral("settings"), content->settingsView(), true}) && ok;
    const QString sizeText = content->settingsView()->sizeText();
    for (const auto& [name, confirmation] :
         {std::pair{QStringLiteral("confirm-remove"), SettingsRules::removeConfirmation(sizeText)},
          std::pair{QStringLiteral("confirm-reinstall"),
                    SettingsRules::reinstallConfirmation(sizeText)}}) {
        // Lives for one turn of the loop, so the first confirmation is gone before the second is
        // shown. It also has to end before its parent does: a parent deletes its children, which
        // must not happen to an object on the stack.
        ConfirmationBox box(confirmation, content->settingsView());
        box.show();
        settle();
        ok = visit({name, &box, true}) && ok;
    }
    content->settingsView()->close();
    settle(50);

    // The model is posed while no settings dialog is open, so the dialog opened next starts out
    // with the saves folder, fullscreen and the damaged files.
    ModelPose::fields(model).setSavesFolderExists(true);
    model.settings().setFullscreen(true);
    ModelPose::fields(model).setInstallCheck(damagedInstallation());
    content->openSettings();
    settle();
    ok = visit({QStringLiteral("settings-damaged"), content->settingsView(), true}) && ok;
    content->settingsView()->close();
    // Taken back at once, so that the damage does not show in the scenes that follow on the same
    // model.
    ModelPose::fields(model).setInstallCheck(std::nullopt);
    settle(50);

    content->openAbout();
    settle();
    ok = visit({QStringLiteral("about"), content->aboutView(), true}) && ok;
    {
        // The braces around this box end it before the About dialog, its parent, is closed. The
        // notice over the log dialog is held in the same way.
        NoticeBox notice(
            DesktopRules::linkNotOpened(QUrl(QStringLiteral("https://github.com/pelorin/grix"))),
            content->aboutView());
        notice.show();
        settle();
        ok = visit({QStringLiteral("notice-link"), &notice, true}) && ok;
    }
    content->aboutView()->close();

    content->openLog();
    settle();
    ok = visit({QStringLiteral("log"), content->logView(), true}) && ok;
    {
        NoticeBox notice(DesktopRules::folderNotShown(QStringLiteral("/home/player/.local/share/"
                                                                     "zindle/logs")),
                         content->logView());
        notice.show();
        settle();
        ok = visit({QStringLiteral("notice-folder"), &notice, true}) && ok;
    }
    // The warning is modal: it is seen, and closed, from within.
    QTimer::singleShot(200, content->logView(), [&] {
        // The active modal widget may be the log dialog itself if no warning has come up; that one
        // must be neither taken for the warning nor closed here.
        if (QWidget* warning = QApplication::activeModalWidget();
            warning && warning != content->logView()) {
            ok = visit({QStringLiteral("log-not-saved"), warning, true}) && ok;
            // Ends the warning's own event loop. Without it saveTo() below would not return and
            // the sequence would stop there.
            warning->close();
        }
    });
    // Has to come after the timer is set, since the call holds this function until the warning is
    // closed.
    content->logView()->saveTo(unwritableFile());
    content->logView()->close();

    // The same dialog once more, now without lines. The shot of the filled log and the failed
    // saving have to be over by now.
    model.log().clear();
    content->openLog();
    settle();
    ok = visit({QStringLiteral("log-empty"), content->logView(), true}) && ok;
    content->logView()->close();

    {
        // This confirmation is asked for directly, so the model can stay in its ready state; the
        // one after it is chosen from the model's facts.
        ConfirmationBox quit(QuitRules::gameConfirmation(), &window);
        quit.show();
        settle();
        ok = visit({QStringLiteral("confirm-quit"), &quit, true}) && ok;
    }
    // Set before WindowFacts::of() reads the model, so that the rules choose the question that
    // fits a running download.
    ModelPose::fields(model).setState(AppState::downloading(engineName()));
    {
        ConfirmationBox quit(QuitRules::confirmation(WindowFacts::of(model)), &window);
        quit.show();
        settle();
        ok = visit({QStringLiteral("confirm-quit-download"), &quit, true}) && ok;
    }
    return ok;
}

} // namespace

ProjectInfo sampleGame() {
    // Starts from the placeholder for this folder; what is not set below, such as the name that
    // outsideTexts() reads, is as the placeholder gives it.
    ProjectInfo info = ProjectInfo::placeholder(QStringLiteral("/games/Grix/grix-master"));
    info.oneLiner = QStringLiteral("Race a small car down winding mountain roads.");
    info.licenseName = QStringLiteral("The Unlicense");
    // Read as the launcher reads a game's, so that the key names are in the user's language.
    info.controls = ProjectInspector::parseControls(inputSection(), 3);
    return info;
}

QStringList outsideTexts() {
    // Collects the texts in the pictures that are not the launcher's own translatable words: the
    // game's details, key letters, log lines, file names and the system's error message.
    const ProjectInfo game = sampleGame();
    QStringList texts = {game.name, game.oneLiner, game.licenseName, QStringLiteral("Godot")};
    // Only the game's own actions are listed, as their titles are made from identifiers. The
    // launcher has its own words for the engine's interface actions.
    for (const InputAction& action : gameActions())
        texts << ProjectInspector::actionTitle(QLatin1String(action.identifier));
    // One entry for each letter. A letter key newly bound in the tables above has to be added to
    // letterKeys too, or it will be missing here.
    for (const QChar letter : letterKeys)
        texts << letter;
    texts << engineLines() << runLogLines() << damagedFiles() << unwritableReason();
    return texts;
}

bool showAll(const Options& options, const std::function<bool(const Shot&)>& visit) {
    // Kept in a variable so that the dialogs are shown even if a window scene failed; joining the
    // two calls with && in this order would skip them.
    const bool windows = showWindowStates(options, visit);
    return showDialogs(options, visit) && windows;
}

void settle(int ms) {
    // Waits for a fixed time and not for a certain event, while timers, painting and queued
    // signals are handled as usual. Code run from those events can therefore act on the model and
    // windows before this returns.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace zindle::Scenes
