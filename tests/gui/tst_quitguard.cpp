#include "app/MainWindow.h"
#include "model/AppModel.h"
#include "platform/PlatformProfile.h"

#include "RecordingActions.h"
#include "TestEnvironment.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace zindle;

namespace {

// What one quit confirmation showed.
struct Asked {
    QString text;
    QString informativeText;
    QStringList buttons;
};

// Answers every application-modal message box that comes up by pressing the button with the
// given text, and records what each one asked.
class Answerer {
public:
    explicit Answerer(QString buttonText) : m_buttonText(std::move(buttonText)) {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answerIfAsked(); });
        m_poll.start(10);
    }

    QList<Asked> asked;

private:
    void answerIfAsked() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        Asked a{box->text(), box->informativeText(), {}};
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            a.buttons << b->text();
            if (b->text() == m_buttonText)
                chosen = b;
        }
        asked << a;
        if (chosen)
            chosen->click();
        else
            box->reject();
    }

    QString m_buttonText;
    QTimer m_poll;
};

} // namespace

class QuitGuardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppModel> model;
    std::unique_ptr<test::RecordingActions> actions;
    std::unique_ptr<MainWindow> window;

private Q_SLOTS:
    void initTestCase() {
        // The tests close the window many times; the test program itself must live on.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init() {
        QSettings().clear();
        AppModel::Options options;
        options.estimateDownloadSize = false;
        model = std::make_unique<AppModel>(options);
        actions = std::make_unique<test::RecordingActions>();
        window = std::make_unique<MainWindow>(
            *model, *actions, PlatformProfile::forSystem(PlatformProfile::System::Linux));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() {
        window.reset();
        actions.reset();
        model.reset();
    }

    void quitsAtOnceWhenNoGameRuns_data() {
        QTest::addColumn<int>("state");
        QTest::newRow("notDownloaded") << 0;
        QTest::newRow("downloading") << 1;
        QTest::newRow("needs") << 2;
        QTest::newRow("ready") << 3;
    }

    void quitsAtOnceWhenNoGameRuns() {
        QFETCH(int, state);
        const AppState states[] = {
            AppState::notDownloaded(), AppState::downloading(QStringLiteral("the game")),
            AppState::needs(QStringLiteral("the game closed unexpectedly")), AppState::ready()};
        model->setState(states[state]);
        Answerer answerer(QStringLiteral("Keep playing"));
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
        QVERIFY(answerer.asked.isEmpty());
        QVERIFY(actions->userCalls().isEmpty());
    }

    void keepPlayingLeavesBothRunningAndAsksAgain_data() {
        QTest::addColumn<bool>("playing");
        QTest::newRow("starting") << false;
        QTest::newRow("playing") << true;
    }

    void keepPlayingLeavesBothRunningAndAsksAgain() {
        QFETCH(bool, playing);
        model->setState(playing ? AppState::playing() : AppState::starting());
        Answerer answerer(QStringLiteral("Keep playing"));

        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(answerer.asked.size(), 1);
        const Asked& a = answerer.asked.first();
        QVERIFY(a.text.contains(QStringLiteral("The game is still running")));
        QCOMPARE(a.informativeText, QStringLiteral("Quitting will close the game too."));
        QVERIFY(a.buttons.contains(QStringLiteral("Quit and close the game")));
        QVERIFY(a.buttons.contains(QStringLiteral("Keep playing")));
        QCOMPARE(a.buttons.size(), 2);

        QVERIFY(!window->close());
        QCOMPARE(answerer.asked.size(), 2);
        QVERIFY(actions->userCalls().isEmpty());
        QVERIFY(window->isVisible());
    }

    void quitAndCloseStopsTheGameFirst() {
        model->setState(AppState::playing());
        bool windowOpenAtStop = false;
        actions->onCall = [&](const QString& name) {
            if (name == QLatin1String("stopGame"))
                windowOpenAtStop = window->isVisible();
        };
        Answerer answerer(QStringLiteral("Quit and close the game"));
        QVERIFY(window->close());
        QCOMPARE(answerer.asked.size(), 1);
        QCOMPARE(actions->userCalls(), QStringList{"stopGame"});
        QVERIFY(windowOpenAtStop);
        QVERIFY(!window->isVisible());
    }

    void quitCommandAndCtrlQAsk() {
        model->setState(AppState::playing());
        Answerer answerer(QStringLiteral("Keep playing"));
        QAction* quit = window->quitAction();
        QVERIFY(quit->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
        quit->trigger();
        QCOMPARE(answerer.asked.size(), 1);
        QVERIFY(window->isVisible());

        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
        QTRY_COMPARE(answerer.asked.size(), 2);
        QVERIFY(window->isVisible());
        QVERIFY(actions->userCalls().isEmpty());
    }

    void aGameStartedFromTheWindowIsSeenByTheGuard() {
        // The window's model is the guard's: a state set through it changes the answer.
        Answerer answerer(QStringLiteral("Keep playing"));
        model->setState(AppState::starting());
        QVERIFY(!window->close());
        model->setState(AppState::ready());
        QVERIFY(window->close());
        QCOMPARE(answerer.asked.size(), 1);
    }
};

ZINDLE_TEST_GUI_MAIN(QuitGuardTest)
#include "tst_quitguard.moc"
