#include "app/AboutView.h"
#include "app/ContentView.h"
#include "app/LogView.h"
#include "app/MainWindow.h"
#include "app/NoticeBox.h"
#include "app/ProgressMeter.h"
#include "app/SegmentedSwitch.h"
#include "app/SettingsView.h"
#include "app/SignalEnding.h"
#include "app/StyledLabel.h"
#include "app/ZindleApp.h"
#include "engine/EngineManager.h"
#include "model/AppModel.h"
#include "model/DisplaySettings.h"
#include "model/InstallRecord.h"
#include "model/ModelPose.h"
#include "model/SizeEstimate.h"
#include "model/UpdateChecks.h"
#include "platform/ByteCountFormatter.h"
#include "platform/InstallLayout.h"
#include "platform/PlatformProfile.h"
#include "platform/SignalWatcher.h"
#include "platform/TerminationSignals.h"
#include "process/GameRunner.h"
#include "view/EditorPlacement.h"

#include "AwaitTask.h"
#include "SetupFixture.h"
#include "TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <pthread.h>
#include <tuple>

using namespace zindle;
using zindle::test::HttpTestServer;
using zindle::test::SetupFixture;

// The window on the real model, as the application puts them together: clicks reach the
// model's own operations and the window follows what they do.
class ShellTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SetupFixture> fixture;
    // Declared between fixture and window because members are destroyed in reverse order: the
    // window, which holds to the model, goes first and the fixture with its server goes last.
    std::unique_ptr<AppModel> model;
    std::unique_ptr<MainWindow> window;
    QStringList shownFolders;         // what the model showed in the file manager
    bool nothingShowsFolders = false; // as on a desktop where no file manager answers

    // Call it after the disk, environment and routes are set, since the tests expect the state to
    // be right as soon as it returns. A failing QVERIFY in here returns from start() alone: the
    // test is marked failed, but its body goes on.
    void start() {
        AppModel::Options options;
        options.timings.playWatch = std::chrono::milliseconds(300);
        options.timings.judgePause = std::chrono::milliseconds(50);
        options.timings.closerPoll = std::chrono::milliseconds(100);
        // The download size test starts the estimate itself, once its spy is attached. Left on
        // here, the estimate would add requests to the counts that tests compare.
        options.estimateDownloadSize = false;
        // Takes the place of the desktop's file manager: the folder is recorded, and notShown is
        // called only when the test has set nothingShowsFolders, which sends the model down its
        // failure path.
        options.showFolder = [this](const QString& folder, const DesktopOpener::Failure& notShown) {
            shownFolders << folder;
            if (nothingShowsFolders)
                notShown();
        };
        model = std::make_unique<AppModel>(options);
        // The profile is fixed to Linux, so the window is built alike whatever system runs the
        // tests.
        window = std::make_unique<MainWindow>(
            *model, PlatformProfile::forSystem(PlatformProfile::System::Linux));
        ZindleApp::connectWindow(*window, *model);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Finds the button by object name, anywhere below the window, and gives null when there is
    // none. Callers use the result unchecked, so these names have to match the ones the window
    // sets.
    QPushButton* button(const char* name) const {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Belongs before start(): the model is expected to be in the ready state straight after it,
    // without a setup run.
    static void installEverything() { SetupFixture::installReady(EngineManager::godot3()); }

    // Looks at the model first because a spy sees only signals emitted after it was made. For a
    // run that had already ended it would wait the whole 30 seconds and report false.
    bool waitForRun() {
        if (!model->isRunInProgress())
            return true;
        QSignalSpy finished(model.get(), &AppModel::runFinished);
        return finished.wait(30'000);
    }

private Q_SLOTS:
    // Tests close windows while later ones still need the application. By default Qt quits once
    // the last visible window has closed.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Qt Test calls this before each test function, and again for each data row, so no row sees
    // the settings or installation of the one before.
    void init() {
        QSettings().clear();
        QDir(EngineManager::base()).removeRecursively();
        // One minute of play outlasts the 20 and 30 second waits used below, so a game ends
        // because the test stops it and not by itself. The crash test overrides this with 100.
        qputenv("FAKE_GODOT_PLAY_MS", "60000");
        fixture = std::make_unique<SetupFixture>();
        shownFolders.clear();
        nothingShowsFolders = false;
    }

    // Runs after a failed test too, hence the check: a test that gave up before start() leaves no
    // model. The run is stopped and waited for before anything it uses is destroyed.
    void cleanup() {
        if (model) {
            model->stopGame();
            QVERIFY(waitForRun());
        }
        // The window refers to the model and the model talks to the fixture's server, so each goes
        // before what it depends on.
        window.reset();
        model.reset();
        fixture.reset();
        qunsetenv("FAKE_GODOT_PLAY_MS");
    }

    // A stop asked for by the user is a normal ending: the state goes from playing back to ready,
    // with no failure report.
    void playAndStopFromTheWindow() {
        installEverything();
        start();
        QCOMPARE(model->fields().state(), AppState::ready());
        QTest::mouseClick(button("playButton"), Qt::LeftButton);
        // The click merely starts the run. The macro keeps the event loop turning until the state
        // matches, or fails the test after 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(model->fields().state(), AppState::playing(), 20'000);
        QVERIFY(button("stopButton")->isVisible());
        QCOMPARE(window->findChild<StyledLabel*>(QStringLiteral("stateLine"))->text(),
                 QStringLiteral("Playing"));

        QTest::mouseClick(button("stopButton"), Qt::LeftButton);
        QVERIFY(waitForRun());
        QCOMPARE(model->fields().state(), AppState::ready());
        QVERIFY(!model->fields().failureReport());
        QVERIFY(button("playButton")->isVisible());
    }

    void cancelADownloadFromTheWindow() {
        fixture->serveGame();
        // Two million bytes in chunks of 10,000 make 200 chunks, and 50 ms between them stretch
        // the download to about 10 seconds, time enough to cancel in the middle. The body is no
        // real archive, which does not matter as it never arrives whole.
        auto slow = HttpTestServer::Response::ok(QByteArray(2'000'000, 'z'));
        slow.chunkSize = 10'000;
        slow.chunkDelay = std::chrono::milliseconds(50);
        // Set after serveGame(), so that the slow answer is the one in force for the game's path.
        fixture->server().setRoute(SetupFixture::gamePath(), slow);
        start();
        QTest::mouseClick(button("playButton"), Qt::LeftButton);
        // Missing progress counts as zero, so this waits until bytes have really arrived and the
        // cancel meets a download under way.
        QTRY_VERIFY_WITH_TIMEOUT(model->fields().progress().value_or(0) > 0, 20'000);
        QVERIFY(window->findChild<ProgressMeter*>(QStringLiteral("progressBar"))->isVisible());
        QTest::mouseClick(button("cancelButton"), Qt::LeftButton);
        QVERIFY(waitForRun());
        QCOMPARE(model->fields().state(), AppState::notDownloaded());
        QVERIFY(button("playButton")->isVisible());
    }

    // A failure and its report stay while the user looks elsewhere, reads the log and opens
    // the settings: each of those refreshes from disk, and the disk has not answered it.
    void aFailureStaysThroughComingBackAndTheDialogs() {
        installEverything();
        qputenv("FAKE_GODOT_PLAY_MS", "100");
        qputenv("FAKE_GODOT_PLAY_SIGNAL", "11");
        // cleanup() does not unset this variable. The guard does so even when a failed check
        // returns early, so later tests do not inherit a crashing game.
        const auto unsetSignal = qScopeGuard([] { qunsetenv("FAKE_GODOT_PLAY_SIGNAL"); });
        start();
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        model->play();
        QVERIFY(waitForRun());
        const AppState failed = AppState::needs(QStringLiteral("the game closed unexpectedly"));
        QCOMPARE(model->fields().state(), failed);
        // Kept as a copy, so that later checks compare the report's text and not merely that some
        // report exists.
        const std::optional<QString> report = model->fields().failureReport();
        QVERIFY(report);
        QCOMPARE(button("playButton")->text(), QStringLiteral("Try again"));
        // A failed check in here leaves the lambda only. The failure is still recorded against the
        // test, but the steps after the call are carried out.
        const auto unchanged = [&] {
            QCOMPARE(model->fields().state(), failed);
            QCOMPARE(model->fields().failureReport(), report);
            QVERIFY(model->fields().gameEnding());
            QCOMPARE(button("playButton")->text(), QStringLiteral("Try again"));
        };

        // Made after the first activation, so the count of 1 below stands for the single return
        // from the other window.
        QSignalSpy reactivated(window.get(), &MainWindow::reactivated);
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!window->isActiveWindow());
        window->activateWindow();
        QTRY_COMPARE(reactivated.count(), 1);
        unchanged();

        ContentView* content = window->content();
        for (const char* name : {"showLogButton", "settingsButton"}) {
            button(name)->click();
            // Asks for the view anew at each call, because closing may delete the dialog; the
            // check after close() therefore takes null or hidden. QByteArrayView compares the
            // characters of the name, where a plain == on two char pointers would compare
            // addresses.
            const auto dialog = [&] {
                return name == QByteArrayView("showLogButton")
                           ? static_cast<QWidget*>(content->logView())
                           : static_cast<QWidget*>(content->settingsView());
            };
            QTRY_VERIFY2(dialog() && dialog()->isVisible(), name);
            dialog()->close();
            QTRY_VERIFY2(!dialog() || !dialog()->isVisible(), name);
            window->activateWindow();
            QTRY_VERIFY(window->isActiveWindow());
            unchanged();
        }
    }

    // Starts with nothing installed and walks one window through dialogs, display switch, first
    // setup, stop, replay and a refused quit. The order matters: each part relies on the focus and
    // state the part before it left.
    void theWholeFirstRunByKeyboardAlone() {
        SetupFixture::Game game;
        game.configVersion = 5; // Godot 4: a headless import
        fixture->serveGame(game);
        fixture->serveEngine(EngineManager::godot4());
        start();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const auto focus = [] { return QApplication::focusWidget(); };
        // Sends the key to the focused widget, as a keyboard would, and to the window itself when
        // nothing has the focus.
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QWidget* target = focus() ? focus() : static_cast<QWidget*>(window.get());
            QTest::keyClick(target, key, modifiers);
        };
        // Gives up after 16 presses and returns false, so a control missing from the tab order
        // fails the test instead of looping forever.
        const auto tabTo = [&](QWidget* target) {
            for (int i = 0; i < 16 && focus() != target; ++i)
                press(Qt::Key_Tab);
            return focus() == target;
        };
        ContentView* content = window->content();

        // The window opens with Play in focus; each action opens its dialog by Return, Enter or
        // Space, and Escape closes it again.
        QCOMPARE(focus(), button("playButton"));
        // The dialogs are held as functions and not as pointers, since a view exists only while
        // open: after Escape the loop expects the same function to give null.
        const QList<std::tuple<const char*, Qt::Key, std::function<QWidget*()>>> actions = {
            {"settingsButton", Qt::Key_Return, [content] { return content->settingsView(); }},
            {"showLogButton", Qt::Key_Space, [content] { return content->logView(); }},
            {"aboutButton", Qt::Key_Enter, [content] { return content->aboutView(); }},
        };
        for (const auto& [name, key, dialog] : actions) {
            QVERIFY2(tabTo(button(name)), name);
            // Key_Enter is the key on the number pad, which Qt delivers with KeypadModifier, while
            // Key_Return is the one on the main block.
            press(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QTRY_VERIFY2(dialog() && dialog()->isVisible(), name);
            QTRY_VERIFY(dialog()->isActiveWindow());
            press(Qt::Key_Escape);
            QTRY_VERIFY2(!dialog(), name);
            // The desktop gives the window back its activation; the offscreen platform leaves
            // that to the test.
            window->activateWindow();
            QTRY_VERIFY(window->isActiveWindow());
            // Closing a dialog must hand the focus back to the button that opened it, or a
            // keyboard user would lose their place.
            QCOMPARE(focus(), button(name));
        }

        // The display switch: one stop, its segments chosen by the arrow keys.
        auto* display = window->findChild<SegmentedSwitch*>(QStringLiteral("displaySwitch"));
        QVERIFY(tabTo(display->offButton()));
        press(Qt::Key_Right);
        QVERIFY(model->settings().fullscreen());
        QCOMPARE(focus(), display->onButton());
        press(Qt::Key_Left);
        QVERIFY(!model->settings().fullscreen());

        // Return on Play runs the whole first setup; the focus goes with the main button, so
        // that the same keyboard stops the game with Space.
        QVERIFY(tabTo(button("playButton")));
        press(Qt::Key_Return);
        // Longer than the 20 seconds allowed elsewhere, because both downloads and the import come
        // before the game starts.
        QTRY_COMPARE_WITH_TIMEOUT(model->fields().state(), AppState::playing(), 30'000);
        QCOMPARE(focus(), button("stopButton"));
        press(Qt::Key_Space);
        QVERIFY(waitForRun());
        QCOMPARE(model->fields().state(), AppState::ready());
        QCOMPARE(focus(), button("playButton"));

        // With no control in focus, Return anywhere in the window presses the main button.
        focus()->clearFocus();
        QVERIFY(!focus());
        // Sent to the window directly, as there is no focused widget left to receive it.
        QTest::keyClick(window.get(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(model->fields().state(), AppState::playing(), 20'000);

        // Quitting from the keyboard asks; Escape in the question keeps the game running.
        QTimer answer;
        int asked = 0;
        // The question runs its own event loop inside the key press below, so the test cannot
        // answer it in the next statement. The timer fires within that loop, finds the modal box
        // and presses Escape; it has to be started before the question is asked.
        connect(&answer, &QTimer::timeout, this, [&asked] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                ++asked;
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        answer.start(20);
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
        answer.stop();
        // Exactly one question: zero would mean the quit was not asked about, and two that Escape
        // did not settle it.
        QCOMPARE(asked, 1);
        QVERIFY(window->isVisible());
        QCOMPARE(model->fields().state(), AppState::playing());

        // Every menu and menu command has its mnemonic.
        for (QAction* menu : window->menuBar()->actions()) {
            QVERIFY2(menu->text().contains(QLatin1Char('&')), qPrintable(menu->text()));
            for (QAction* action : menu->menu()->actions())
                QVERIFY2(action->isSeparator() || action->text().contains(QLatin1Char('&')),
                         qPrintable(action->text()));
        }
    }

    // The main button changes from Play to Cancel and back while the focus stays with it, so
    // Return alone both starts and cancels the download.
    void cancelADownloadByTheKeyboard() {
        fixture->serveGame();
        auto slow = HttpTestServer::Response::ok(QByteArray(2'000'000, 'z'));
        slow.chunkSize = 10'000;
        slow.chunkDelay = std::chrono::milliseconds(50);
        fixture->server().setRoute(SetupFixture::gamePath(), slow);
        start();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), button("playButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(model->fields().progress().value_or(0) > 0, 20'000);
        // The focus went with the main button: Return now cancels.
        QCOMPARE(QApplication::focusWidget(), button("cancelButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(waitForRun());
        QCOMPARE(model->fields().state(), AppState::notDownloaded());
        QCOMPARE(QApplication::focusWidget(), button("playButton"));
    }

    void theGodot3EditorOpensInACornerBelowTheWindow() {
        SetupFixture::installGame();
        // Game and engine are put on disk separately, without installReady(), so Play still has
        // the setup step ahead of it that opens the editor.
        SetupFixture::installEngine(EngineManager::godot3());
        const QString calls = QDir::tempPath() + QStringLiteral("/calls.txt");
        // A file left by an earlier run would put its own call on the first line, which is the
        // line read below.
        QFile::remove(calls);
        qputenv("FAKE_GODOT_CALLS", QFile::encodeName(calls));
        start();
        // Reads the flag from the native window handle, which exists once the window has been
        // shown. The window is expected on top only while the setup note is up, and not before or
        // during play.
        const auto above = [this] {
            return window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        };
        QVERIFY(!above());
        QTest::mouseClick(button("playButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!model->fields().setupNote().isEmpty(), 20'000);
        QVERIFY(above());
        QTRY_COMPARE_WITH_TIMEOUT(model->fields().state(), AppState::playing(), 20'000);
        QVERIFY(!above());
        model->stopGame();
        QVERIFY(waitForRun());
        qunsetenv("FAKE_GODOT_CALLS");

        // The editor was asked for a window of its own size and place, as the window's place
        // on its screen gives them.
        const qreal dpr = window->devicePixelRatio();
        // Turns Qt's logical coordinates into device pixels, which the editor's command line uses.
        // At a ratio of 1.5, x = 101 becomes 151.5 and rounds to 152, and a width of 800 becomes
        // 1200.
        const auto native = [dpr](const QRect& r) {
            return QRect(qRound(r.x() * dpr), qRound(r.y() * dpr), qRound(r.width() * dpr),
                         qRound(r.height() * dpr));
        };
        // Worked out after the run, which holds because the test does not move the window in
        // between.
        const QRect place = EditorPlacement::awayFrom(
            native(window->frameGeometry()), native(window->screen()->availableGeometry()));
        QFile file(calls);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first recorded call is the editor's; calls after it are not looked at.
        const QString editor = QString::fromUtf8(file.readLine()).trimmed();
        QCOMPARE(editor, QStringLiteral("--editor --windowed --resolution %1x%2 --position %3,%4 "
                                        "--path %5")
                             .arg(place.width())
                             .arg(place.height())
                             .arg(place.x())
                             .arg(place.y())
                             .arg(SetupFixture::installedRoot()));
    }

    void quittingWhilePlayingStopsTheRealGame() {
        installEverything();
        start();
        QTest::mouseClick(button("playButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(model->fields().state(), AppState::playing(), 20'000);

        QTimer answer;
        // close() does not return until the question is answered, so the timer answers it from
        // inside. Ticks before the box appears find no message box and do nothing. The button is
        // picked by its text, which must match the window's wording.
        connect(&answer, &QTimer::timeout, this, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QLatin1String("Quit and close the game"))
                    b->click();
        });
        answer.start(10);
        // True means that the close was accepted. The game's run may still be winding down then,
        // hence the wait that follows.
        QVERIFY(window->close());
        answer.stop();
        QVERIFY(waitForRun());
        QCOMPARE(model->fields().state(), AppState::ready());
        QVERIFY(!model->fields().failureReport());
    }

    // The three signals are tried against a running game, and SIGTERM also with nothing to stop,
    // where the quit has to come all the same.
    void terminationSignalsEndTheWindowAsASessionEndDoes_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("playing");
        QTest::newRow("SIGTERM while playing") << SIGTERM << true;
        QTest::newRow("SIGHUP while playing") << SIGHUP << true;
        QTest::newRow("SIGINT while playing") << SIGINT << true;
        QTest::newRow("SIGTERM with nothing running") << SIGTERM << false;
    }

    void terminationSignalsEndTheWindowAsASessionEndDoes() {
        QFETCH(int, signalNumber);
        QFETCH(bool, playing);
        // The signal goes to this thread, where the watcher reads it, as the launcher's main
        // thread does.
        TerminationSignals::blockInEveryThread();
        SignalWatcher watcher;
        installEverything();
        start();
        // Filled by the callback in place of leaving the application, so the test survives to
        // check the status. Declared before the ending object, whose callback writes to it.
        std::optional<int> quitStatus;
        SignalEnding ending(watcher, *model, [&](int status) { quitStatus = status; });
        if (playing) {
            QTest::mouseClick(button("playButton"), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(model->fields().state(), AppState::playing(), 20'000);
        }
        // The default action of these signals ends the process, so they must be blocked and the
        // watcher in place before this line.
        QCOMPARE(::pthread_kill(::pthread_self(), signalNumber), 0);
        QTRY_VERIFY_WITH_TIMEOUT(quitStatus.has_value(), 20'000);
        // The shell's convention for a death by signal: SIGTERM is 15 and gives 143, SIGINT is 2
        // and gives 130, SIGHUP is 1 and gives 129.
        QCOMPARE(*quitStatus, 128 + signalNumber);
        // Stopped without asking, and not taken for a failure.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!model->isRunInProgress());
        QVERIFY(!model->runner().isRunning());
        QCOMPARE(model->fields().state(), AppState::ready());
        QVERIFY(!model->fields().failureReport());
    }

    void settingsShowsTheMeasuredInstallation() {
        installEverything();
        start();
        // A save folder the disk does not have: opening the settings reads the disk first.
        ModelPose::fields(*model).setSavesFolderExists(true);
        window->content()->openSettings();
        SettingsView* settings = window->content()->settingsView();
        QVERIFY(settings);
        QVERIFY(!model->fields().savesFolderExists());
        // A small installation may be measured before the dialog is even on screen.
        QTRY_VERIFY_WITH_TIMEOUT(settings->sizeText() != QStringLiteral("\u2026"), 20'000);
        // Measures the same installation once more and formats it, so the expected text follows
        // the fixture's real size and no figure is written down here.
        const qint64 bytes = test::awaitTask(model->installedSize());
        QVERIFY(bytes > 0);
        QCOMPARE(settings->sizeText(), ByteCountFormatter::format(bytes));
        // The real refresh found no save folder yet.
        QVERIFY(!settings->findChild<QPushButton*>(QStringLiteral("showSavesButton"))->isEnabled());
    }

    void aSizeMeasuredAfterTheSettingsClosedIsDropped() {
        installEverything();
        start();
        window->content()->openSettings();
        // Gone before the walk over the installation can answer, which takes the event loop.
        delete window->content()->settingsView();
        // Blocks until the worker threads are done without running this thread's event loop. The
        // short wait after it lets an answer already queued be delivered, now that the dialog is
        // gone.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(20'000));
        QTest::qWait(50);
        QVERIFY(!window->content()->settingsView());
        QCOMPARE(model->fields().state(), AppState::ready());
    }

    // The host says the archive has changed: the window shows the notice, and its button
    // updates the game, which then plays; the notice goes with the old game.
    void theUpdateNoticeUpdatesTheGame() {
        installEverything();
        const QDateTime installed = QDateTime::currentDateTimeUtc().addDays(-2);
        // The record on disk carries the tag grix-1 while the server will answer with grix-2, and
        // that difference is what brings up the notice.
        SetupFixture::recordInstall({"\"grix-1\"", {}, -1}, installed, installed);
        SetupFixture::Game newer;
        newer.name = QStringLiteral("Grix Newer");
        fixture->serveGame(newer);
        auto archive = HttpTestServer::Response::fromFile(fixture->gameArchive());
        archive.etag = "\"grix-2\"";
        fixture->server().setRoute(SetupFixture::gamePath(), archive);
        start();
        QPushButton* update = button("updateNoticeButton");
        QVERIFY(!update->isVisible());
        model->updateChecks().startUpdateChecks();
        QTRY_VERIFY_WITH_TIMEOUT(update->isVisible(), 20'000);
        // Finding out about the update must not fetch the archive: no GET has reached the game's
        // path before the user clicks.
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath(), "GET"), 0);

        QTest::mouseClick(update, Qt::LeftButton);
        QVERIFY(model->isRunInProgress());
        QTRY_COMPARE_WITH_TIMEOUT(model->fields().state(), AppState::playing(), 30'000);
        QCOMPARE(model->fields().info().value().name, QStringLiteral("Grix Newer"));
        QCOMPARE(model->log().lines().value(0),
                 QStringLiteral("Updating the game. Save files are kept (Godot stores them "
                                "outside this app's folder)."));
        model->stopGame();
        QVERIFY(waitForRun());
        QCOMPARE(model->fields().state(), AppState::ready());
        QVERIFY(!update->isVisible());
        // The record now carries the tag the server gives, so it describes the archive that was
        // really installed.
        QCOMPARE(InstallRecord::read().value().archive.etag, QByteArray("\"grix-2\""));
    }

    // The first download's size is asked for only while the window shows its line: an
    // installed game's start asks no host, and the removal that brings the line back asks then.
    void theDownloadSizeIsAskedForWhenItsLineShows_data() {
        QTest::addColumn<bool>("installed");
        QTest::newRow("nothing installed") << false;
        QTest::newRow("installed, then removed") << true;
    }

    void theDownloadSizeIsAskedForWhenItsLineShows() {
        QFETCH(bool, installed);
        // The two bodies, 60,000,000 and 20,000,000 bytes, add up to the "about 80 MB" expected in
        // the line.
        fixture->server().setRoute(SetupFixture::archivePath(EngineManager::godot3()),
                                   HttpTestServer::Response::ok(QByteArray(60'000'000, 'x')));
        fixture->server().setRoute(SetupFixture::gamePath(),
                                   HttpTestServer::Response::ok(QByteArray(20'000'000, 'x')));
        if (installed)
            installEverything();
        start();
        // Connected before the estimate is started, so its finish cannot be missed.
        QSignalSpy done(&model->sizeEstimate(), &SizeEstimate::sizeEstimateFinished);
        ZindleApp::estimateDownloadSizeWhenShown(*model);
        auto* line = window->findChild<StyledLabel*>(QStringLiteral("downloadSizeLine"));
        if (installed) {
            // A stretch of quiet in which a wrongly started estimate would show up in the request
            // count.
            QTest::qWait(300);
            QCOMPARE(fixture->server().totalRequestCount(), 0);
            QVERIFY(!line->isVisible());
            QSignalSpy removed(model.get(), &AppModel::removalFinished);
            model->removeEverything();
            // The count is checked first because the signal may already have come during the call,
            // and wait() would then sit out its 20 seconds for a second one.
            QVERIFY(removed.count() > 0 || removed.wait(20'000));
            QCOMPARE(model->fields().state(), AppState::notDownloaded());
        }
        QVERIFY(done.count() > 0 || done.wait(20'000));
        QVERIFY(line->isVisible());
        QVERIFY2(line->text().contains(QStringLiteral("about 80 MB")), qPrintable(line->text()));
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath(), "HEAD"), 1);
        // One HEAD for the game's archive and one other request; the sizes are learned without
        // downloading either body for the user.
        QCOMPARE(fixture->server().totalRequestCount(), 2);
        // Shown again later, the line asks nothing more.
        ZindleApp::estimateDownloadSizeWhenShown(*model);
        QTest::qWait(100);
        QCOMPARE(fixture->server().totalRequestCount(), 2);
    }

    void settingsRequestsReachTheModel() {
        installEverything();
        start();
        window->content()->openSettings();
        SettingsView* settings = window->content()->settingsView();
        QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("revealButton")),
                          Qt::LeftButton);
        QCOMPARE(shownFolders, QStringList{InstallLayout::installFolder()});
        QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("updateButton")),
                          Qt::LeftButton);
        // The click has to start the run at once. How the update turns out is not checked, only
        // that it ends within the time waitForRun() allows.
        QVERIFY(model->isRunInProgress());
        QVERIFY(waitForRun());
    }

    // "Show in file manager" where no file manager answers: the window says so, over the
    // settings, with the folder's path.
    void aFolderNothingCouldShowIsSaidWithItsPath() {
        installEverything();
        nothingShowsFolders = true;
        start();
        window->content()->openSettings();
        SettingsView* settings = window->content()->settingsView();
        settings->activateWindow();
        QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("revealButton")),
                          Qt::LeftButton);
        QCOMPARE(shownFolders, QStringList{InstallLayout::installFolder()});
        NoticeBox* notice = nullptr;
        // The box may hang below the window or below the settings, and either is accepted. The
        // assignments sit inside the condition so that each retry looks again and the box found is
        // kept for the checks below.
        QTRY_VERIFY((notice = window->findChild<NoticeBox*>()) ||
                    (notice = settings->findChild<NoticeBox*>()));
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("The folder could not be opened"));
        QVERIFY2(notice->informativeText().endsWith(InstallLayout::installFolder()),
                 qPrintable(notice->informativeText()));
        notice->accept();
    }
};

// The class carries Q_OBJECT inside a .cpp, so the moc output has to be included at the end, where
// the class is already defined.
ZINDLE_TEST_GUI_MAIN(ShellTest)
#include "tst_shell.moc"
