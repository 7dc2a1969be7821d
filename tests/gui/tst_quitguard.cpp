/*
 * Checks what happens when the main window is asked to close while the model is idle, downloading,
 * setting up or running a game. Most tests pose a state on the model, call close() or trigger the
 * quit action, and let a timer answer the message box, because close() does not return until the
 * box is answered. A spy then shows which request the quit guard made. Two tests instead connect a
 * window to the real model and quit during an actual run, checking that the run ends before the
 * window goes away.
 */
#include "app/MainWindow.h"
#include "app/QuitGuard.h"
#include "app/ZindleApp.h"
#include "model/AppModel.h"
#include "model/ModelPose.h"
#include "platform/PlatformProfile.h"

#include "RequestSpy.h"
#include "RunStages.h"
#include "SetupFixture.h"
#include "TestEnvironment.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace zindle;
using zindle::test::SetupFixture;

// Lets the test tables hold AppState values, since addColumn and QFETCH look types up in Qt's
// meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(zindle::AppState)

namespace {

// What one quit confirmation showed.
struct Asked {
    // The main text carries the question, the informative text its consequence.
    QString text;
    QString informativeText;
    // Kept in the order buttons() returns them, which need not be the order on screen, so tests
    // use contains() or sort before comparing.
    QStringList buttons;
};

// Answers every application-modal message box that comes up by pressing the button with the
// given text, and records what each one asked.
class Answerer {
public:
    explicit Answerer(QString buttonText) : Answerer(QStringList{std::move(buttonText)}) {}
    // Presses whichever of the buttons the box has.
    explicit Answerer(QStringList buttonTexts) : m_buttonTexts(std::move(buttonTexts)) {
        // The timer fires inside the message box's own event loop, which is how a box can be
        // answered while the test is still blocked in close(). The lambda holds this, so the
        // connection must end with the object, and it does because the timer is a member.
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answerIfAsked(); });
        m_poll.start(10);
    }

    // One entry for each box answered, so its size is the number of questions asked so far.
    QList<Asked> asked;
    QElapsedTimer sinceAnswer; // started as the last box is answered

private:
    void answerIfAsked() {
        // With no modal widget, or one that is not a message box, the cast gives null and the tick
        // does nothing. A box that is not visible is left for a later tick.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        Asked a{box->text(), box->informativeText(), {}};
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            a.buttons << b->text();
            // The whole text must match. With two texts given, a box that has either one gets that
            // button pressed.
            if (m_buttonTexts.contains(b->text()))
                chosen = b;
        }
        // Recorded before the click, because the click can end the box and let the blocked close()
        // go on. The clock starts here too, so it also covers the work the click sets off.
        asked << a;
        sinceAnswer.start();
        // A box without an expected button is dismissed so the test cannot hang on it; its
        // recorded text and buttons remain for the checks.
        if (chosen)
            chosen->click();
        else
            box->reject();
    }

    QStringList m_buttonTexts;
    QTimer m_poll;
};

} // namespace

// Names of the "zindle-*" folders in the downloads folder of the platform the test runs on, not of
// the Linux profile given to the windows. A real download has begun writing once this is not
// empty, and has cleaned up once it is empty again.
QStringList temporaryDownloads() {
    return QDir(PlatformProfile::current().downloadsFolder())
        .entryList({QStringLiteral("zindle-*")}, QDir::Dirs);
}

class QuitGuardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppModel> model;
    // Built on a reference to the model, so it must go before the model does. The tests with a
    // real run drop it and make their own window.
    std::unique_ptr<MainWindow> window;
    // What the quit guard asks of the model.
    std::unique_ptr<test::RequestSpy> requests;

private Q_SLOTS:
    void initTestCase() {
        // The tests close the window many times; the test program itself must live on.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init() {
        // Stored settings outlive a test, so each one begins without those of the one before.
        QSettings().clear();
        AppModel::Options options;
        options.estimateDownloadSize = false;
        model = std::make_unique<AppModel>(options);
        // The profile is fixed to Linux so that the window is set up alike on whichever system
        // runs the tests.
        window = std::make_unique<MainWindow>(
            *model, PlatformProfile::forSystem(PlatformProfile::System::Linux));
        requests = std::make_unique<test::RequestSpy>();
        // The spy records requests under these names in the order they are made. This window is
        // not passed to connectWindow(), so the tests look at the request itself and not at its
        // effect on a run.
        requests->watch("stopGame", window->quitGuard(), &QuitGuard::stopGameRequested);
        requests->watch("cancel", window->quitGuard(), &QuitGuard::cancelRequested);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() {
        // Reverse order of creation: the spy watches the window's guard, and the window refers to
        // the model.
        requests.reset();
        window.reset();
        model.reset();
    }

    void quitsAtOnceWhenNoGameRuns_data() {
        // An index into the states array of the test: row "needs" carries 1 and so picks
        // AppState::needs().
        QTest::addColumn<int>("state");
        QTest::newRow("notDownloaded") << 0;
        QTest::newRow("needs") << 1;
        QTest::newRow("ready") << 2;
    }

    void quitsAtOnceWhenNoGameRuns() {
        QFETCH(int, state);
        const AppState states[] = {AppState::notDownloaded(),
                                   AppState::needs(QStringLiteral("the game closed unexpectedly")),
                                   AppState::ready()};
        ModelPose::fields(*model).setState(states[state]);
        // No question is expected. The answerer is here so that an unexpected one is recorded and
        // fails the test instead of blocking it.
        Answerer answerer(QStringLiteral("Keep playing"));
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
        QVERIFY(answerer.asked.isEmpty());
        QVERIFY(requests->made().isEmpty());
    }

    void keepPlayingLeavesBothRunningAndAsksAgain_data() {
        QTest::addColumn<bool>("playing");
        QTest::newRow("starting") << false;
        QTest::newRow("playing") << true;
    }

    void keepPlayingLeavesBothRunningAndAsksAgain() {
        QFETCH(bool, playing);
        ModelPose::fields(*model).setState(playing ? AppState::playing() : AppState::starting());
        Answerer answerer(QStringLiteral("Keep playing"));

        // close() returns false when the window refuses the close event, which is what "Keep
        // playing" must lead to.
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(answerer.asked.size(), 1);
        const Asked& a = answerer.asked.first();
        QVERIFY(a.text.contains(QStringLiteral("The game is still running")));
        QCOMPARE(a.informativeText, QStringLiteral("Quitting will close the game too."));
        QVERIFY(a.buttons.contains(QStringLiteral("Quit and close the game")));
        QVERIFY(a.buttons.contains(QStringLiteral("Keep playing")));
        QCOMPARE(a.buttons.size(), 2);

        // The first answer is not remembered: a second attempt asks again, and still nothing is
        // requested of the model.
        QVERIFY(!window->close());
        QCOMPARE(answerer.asked.size(), 2);
        QVERIFY(requests->made().isEmpty());
        QVERIFY(window->isVisible());
    }

    void quitAndCloseStopsTheGameFirst() {
        ModelPose::fields(*model).setState(AppState::playing());
        bool windowOpenAtStop = false;
        // Context object for the connection. It is destroyed before windowOpenAtStop, so the
        // lambda cannot run after the variable it writes to is gone.
        QObject watching;
        connect(window->quitGuard(), &QuitGuard::stopGameRequested, &watching,
                [&] { windowOpenAtStop = window->isVisible(); });
        Answerer answerer(QStringLiteral("Quit and close the game"));
        QVERIFY(window->close());
        QCOMPARE(answerer.asked.size(), 1);
        // Exactly one request, and it was made while the window was still visible: the game is
        // told to stop before the window closes.
        QCOMPARE(requests->made(), QStringList{"stopGame"});
        QVERIFY(windowOpenAtStop);
        QVERIFY(!window->isVisible());
    }

    void quitDuringADownloadOrSetupAsks_data() {
        QTest::addColumn<AppState>("state");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("quit");
        QTest::addColumn<QString>("keep");
        QTest::newRow("downloading") << AppState::downloading(QStringLiteral("the game"))
                                     << "A download is in progress. Quit and stop it?"
                                     << "Quit and stop the download"
                                     << "Keep downloading";
        QTest::newRow("setting up") << AppState::settingUp(QStringLiteral("unpacking the game"))
                                    << "The setup is in progress. Quit and stop it?"
                                    << "Quit and stop the setup"
                                    << "Keep setting up";
    }

    void quitDuringADownloadOrSetupAsks() {
        QFETCH(AppState, state);
        QFETCH(QString, question);
        QFETCH(QString, quit);
        QFETCH(QString, keep);
        ModelPose::fields(*model).setState(state);
        {
            Answerer answerer(keep);
            QAction* quitAction = window->quitAction();
            // The quit action must lead to the same question as closing the window, so one half of
            // the test uses each.
            quitAction->trigger();
            QCOMPARE(answerer.asked.size(), 1);
            QVERIFY(answerer.asked.first().text.contains(question));
            QStringList buttons = answerer.asked.first().buttons;
            buttons.sort();
            QStringList expected{quit, keep};
            expected.sort();
            QCOMPARE(buttons, expected);
            QVERIFY(window->isVisible());
            QVERIFY(requests->made().isEmpty());
        }
        Answerer answerer(quit);
        QVERIFY(window->close());
        // A download or setup is ended with "cancel", a running game with "stopGame". The state is
        // only posed here and the window closes within the call; with the real run in the next
        // test it closes later.
        QCOMPARE(requests->made(), QStringList{"cancel"});
        QVERIFY(!window->isVisible());
    }

    void quittingADownloadCancelsItAndClosesOnceItHasCleanedUp() {
        // The window acts on the real model here: the download is cancelled for real.
        window.reset();
        SetupFixture fixture;
        // 2,000,000 bytes in chunks of 10,000 make 200 chunks, and with 50 ms between them the
        // download lasts about 10 seconds. That leaves time to quit in the middle of it.
        auto slow = test::HttpTestServer::Response::ok(QByteArray(2'000'000, 'z'));
        slow.chunkSize = 10'000;
        slow.chunkDelay = std::chrono::milliseconds(50);
        fixture.server().setRoute(SetupFixture::gamePath(), slow);
        MainWindow realWindow(*model, PlatformProfile::forSystem(PlatformProfile::System::Linux));
        ZindleApp::connectWindow(realWindow, *model);
        realWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&realWindow));
        model->play();
        // Both waits matter. The state shows that the download stage was reached, and the folder
        // shows that there is something on disk to remove, without which the final check for an
        // empty list would prove nothing.
        QTRY_COMPARE_WITH_TIMEOUT(model->fields().state().kind(), AppState::Kind::Downloading,
                                  20'000);
        QTRY_VERIFY_WITH_TIMEOUT(!temporaryDownloads().isEmpty(), 20'000);

        Answerer answerer(QStringLiteral("Quit and stop the download"));
        // The window stays until the cancelled run has removed what it downloaded.
        QVERIFY(!realWindow.close());
        QCOMPARE(answerer.asked.size(), 1);
        // Nobody calls close() again: the window has to close by itself once the run has ended.
        // The question count is compared again at the end because this later close must not ask a
        // second time.
        QTRY_VERIFY_WITH_TIMEOUT(!realWindow.isVisible(), 20'000);
        QVERIFY(!model->isRunInProgress());
        QCOMPARE(model->fields().state(), AppState::notDownloaded());
        QVERIFY(temporaryDownloads().isEmpty());
        QCOMPARE(answerer.asked.size(), 1);
    }

    // "Quit and stop" ends the run in every stage where the question is asked, and the window
    // (the application's last) closes soon after; the game never starts.
    void quittingEndsTheRunAtEveryStage_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<QString>("stage");
        // Each stage runs once for either engine version, giving row names such as "Godot 3, " and
        // the stage. The stage left out is matched by its text, so that text has to agree with the
        // one in RunStages.
        for (const int major : {3, 4})
            for (const QString& stage : test::RunStages::all())
                if (stage != QLatin1String("before the launch"))
                    QTest::addRow("Godot %d, %s", major, qPrintable(stage)) << major << stage;
    }

    void quittingEndsTheRunAtEveryStage() {
        QFETCH(int, major);
        QFETCH(QString, stage);
        window.reset();
        // An earlier row may have left an installation on disk, which would change the stages this
        // run goes through.
        SetupFixture::clearInstallation();
        SetupFixture fixture;
        const test::RunStages run(fixture, stage, major);
        MainWindow realWindow(*model, PlatformProfile::forSystem(PlatformProfile::System::Linux));
        ZindleApp::connectWindow(realWindow, *model);
        realWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&realWindow));

        // Which question comes up depends on the stage, so both answers are accepted.
        Answerer answerer(QStringList{QStringLiteral("Quit and stop the download"),
                                      QStringLiteral("Quit and stop the setup")});
        bool quitting = false;
        // Called from three places, so the flag makes sure that just one close is scheduled. The
        // state and progress signals catch short stages, and the 5 ms poll catches those that
        // begin without either signal.
        const auto quitWhenDue = [&] {
            if (!quitting && model->isRunInProgress() && run.isUnderWay(*model)) {
                quitting = true;
                // From the event loop, as the window's close button does.
                QTimer::singleShot(0, &realWindow, [&realWindow] { realWindow.close(); });
            }
        };
        QObject context;
        connect(&model->fields(), &ModelFields::stateChanged, &context, quitWhenDue);
        connect(&model->fields(), &ModelFields::progressChanged, &context, quitWhenDue);
        QTimer poll;
        connect(&poll, &QTimer::timeout, &context, quitWhenDue);
        poll.start(5);
        // Started last, so that an early stage cannot pass before the triggers are connected.
        run.start(*model);
        QTRY_VERIFY_WITH_TIMEOUT(!answerer.asked.isEmpty(), 20'000);
        QTRY_VERIFY_WITH_TIMEOUT(!realWindow.isVisible(), 10'000);
        // The wait above allows 10 seconds for a slow machine to report a useful number, but the
        // window must be gone within 2 seconds of the answer. On failure the elapsed milliseconds
        // are printed.
        QVERIFY2(answerer.sinceAnswer.elapsed() < 2000,
                 qPrintable(QString::number(answerer.sinceAnswer.elapsed())));
        QCOMPARE(answerer.asked.size(), 1);
        QVERIFY(!model->isRunInProgress());
        QVERIFY(!run.gameWasStarted());
    }

    // Return answers every quit question with the choice that loses nothing.
    void returnKeepsTheRunGoing_data() {
        QTest::addColumn<AppState>("state");
        QTest::newRow("playing") << AppState::playing();
        QTest::newRow("downloading") << AppState::downloading(QStringLiteral("the game"));
        QTest::newRow("setting up") << AppState::settingUp(QStringLiteral("unpacking the game"));
    }

    void returnKeepsTheRunGoing() {
        QFETCH(AppState, state);
        ModelPose::fields(*model).setState(state);
        bool answered = false;
        QTimer poll;
        // An Answerer would pick a button by its text. Here the box itself gets the Return key, so
        // its own default decides, and the flag keeps a later tick from sending the key twice.
        connect(&poll, &QTimer::timeout, this, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !box->isVisible() || answered)
                return;
            answered = true;
            QTest::keyClick(box, Qt::Key_Return);
        });
        poll.start(10);
        QVERIFY(!window->close());
        // Shows that a question really came up, so the refused close was due to the Return key.
        QVERIFY(answered);
        QVERIFY(window->isVisible());
        QVERIFY(requests->made().isEmpty());
    }

    void quitCommandAndCtrlQAsk() {
        ModelPose::fields(*model).setState(AppState::playing());
        Answerer answerer(QStringLiteral("Keep playing"));
        QAction* quit = window->quitAction();
        QVERIFY(quit->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
        quit->trigger();
        QCOMPARE(answerer.asked.size(), 1);
        QVERIFY(window->isVisible());

        // A shortcut reaches only the active window, and the message box has just had the focus,
        // so the window is activated before Ctrl+Q is sent.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
        QTRY_COMPARE(answerer.asked.size(), 2);
        QVERIFY(window->isVisible());
        QVERIFY(requests->made().isEmpty());
    }

    void aGameStartedFromTheWindowIsSeenByTheGuard() {
        // The window's model is the guard's: a state set through it changes the answer.
        Answerer answerer(QStringLiteral("Keep playing"));
        ModelPose::fields(*model).setState(AppState::starting());
        QVERIFY(!window->close());
        ModelPose::fields(*model).setState(AppState::ready());
        // The guard looks at the state at each close: "starting" asks and refuses, "ready" closes
        // without a second question, so the count stays at 1.
        QVERIFY(window->close());
        QCOMPARE(answerer.asked.size(), 1);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
ZINDLE_TEST_GUI_MAIN(QuitGuardTest)
#include "tst_quitguard.moc"
