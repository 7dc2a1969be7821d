/*
 * Runs a small helper program through GameRunner and checks what reaches the log, how the run
 * ends, and what the runner reports before, during and after it. The helper takes its commands as
 * arguments: what to print, how long to sleep, how to exit. settle turns the end of a run into a
 * value, so a test can look at a status and an error in the same way. Log lines are compared with
 * QTRY_COMPARE, because they may arrive a turn of the event loop after the run has ended.
 */
#include "base/PlatformError.h"
#include "platform/LauncherEnvironment.h"
#include "process/GameRunner.h"
#include "process/LogStore.h"

#include "TestEnvironment.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <optional>

using namespace zindle;

namespace {

// After settle exactly one of the two is set: the status of a program that ran, or the error of
// one that could not be started.
struct Ending {
    std::optional<int> status;
    std::optional<PlatformError> error;
};

// The task is taken by value, so it lives in this coroutine's frame until it ends. Exceptions
// other than PlatformError pass through to whoever waits.
QCoro::Task<Ending> settle(QCoro::Task<int> run) {
    Ending ending;
    try {
        ending.status = co_await run;
    } catch (const PlatformError& error) {
        ending.error = error;
    }
    co_return ending;
}

QString writer() {
    return test::testProgram(QStringLiteral("zindle_writer"));
}

// The output writer under the engine's name, in a private folder.
QString engineNamedGodot() {
    // The starting line shows only the program's file name, so a copy called Godot is needed to
    // get "Starting: Godot". The copy is made once and reused by later rows.
    const QString engine = QDir(QDir::tempPath()).filePath(QStringLiteral("Godot"));
    if (!QFile::exists(engine))
        QFile::copy(writer(), engine);
    return engine;
}

} // namespace

class GameRunnerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void beforeTheFirstRunNothingIsKnown() {
        GameRunner runner;
        // With no run yet there is nothing to stop, and the request is not remembered either.
        runner.stop();
        QVERIFY(!runner.isRunning());
        QVERIFY(!runner.stopRequested());
        QVERIFY(!runner.box());
        QVERIFY(!runner.startedAt());
    }

    void logsTheCommandLineFirst_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("line");
        // Arguments are joined with single blanks and not quoted, so the blanks inside the path
        // look like those between arguments.
        QTest::newRow("play arguments") << QStringList{"--path", "/home/me/Grix Ridar 3D/Game"}
                                        << "Starting: Godot --path /home/me/Grix Ridar 3D/Game";
        QTest::newRow("no arguments leave a trailing space") << QStringList{} << "Starting: Godot ";
        QTest::newRow("an empty argument is an empty word")
            << QStringList{"--fullscreen", "", "--path"} << "Starting: Godot --fullscreen  --path";
    }

    void logsTheCommandLineFirst() {
        QFETCH(QStringList, args);
        QFETCH(QString, line);
        GameRunner runner;
        LogStore log;
        const Ending ending = QCoro::waitFor(settle(runner.run(engineNamedGodot(), args, log)));
        QCOMPARE(ending.status, 0);
        QTRY_COMPARE(log.lines(), QStringList{line});
    }

    void logsTheOutputAndKeepsTheBoxAfterTheRun() {
        GameRunner runner;
        LogStore log;
        const auto before = std::chrono::steady_clock::now();
        const Ending ending = QCoro::waitFor(
            settle(runner.run(writer(), {"out:one\\r\\ntwo\\n", "err:three", "exit:7"}, log)));
        const auto after = std::chrono::steady_clock::now();
        QCOMPARE(ending.status, 7);
        // The first entry shows the arguments as passed, with their backslashes; the writer turns
        // them into line ends. The carriage return before a line feed is dropped, and "three"
        // becomes an entry though no line feed follows it.
        QTRY_COMPARE(log.lines(),
                     (QStringList{"Starting: zindle_writer out:one\\r\\ntwo\\n err:three exit:7",
                                  "one", "two", "three"}));
        QVERIFY(runner.box());
        QVERIFY(!runner.isRunning());
        QVERIFY(!runner.stopRequested());
        QVERIFY(runner.startedAt());
        QVERIFY(*runner.startedAt() >= before && *runner.startedAt() <= after);
    }

    void stopDuringARunIsReportedAfterItsEnd() {
        GameRunner runner;
        LogStore log;
        // A QCoro task starts running when it is called, so the box exists before anything waits
        // for the run.
        auto run = settle(
            runner.run(writer(), {"onterm:saving\\nbye", "out:ready\\n", "sleep:30000"}, log));
        const auto box = runner.box();
        QVERIFY(box);
        // The answer to SIGTERM comes before "ready" in the commands, so once this line is here
        // the writer is prepared for the stop.
        QTRY_VERIFY(log.lines().contains(QStringLiteral("ready")));
        QVERIFY(runner.isRunning());
        QVERIFY(!runner.stopRequested());

        runner.stop();
        const Ending ending = QCoro::waitFor(run);
        // A program ended by a signal gives the signal's number, 15 for SIGTERM, even though it
        // printed its last lines first.
        QCOMPARE(ending.status, int(SIGTERM));
        QTRY_COMPARE(log.lines().mid(1), (QStringList{"ready", "saving", "bye"}));
        QVERIFY(runner.stopRequested());
        QVERIFY(!runner.isRunning());
        QCOMPARE(runner.box(), box);

        // The next run starts with a box of its own.
        QCOMPARE(QCoro::waitFor(settle(runner.run(writer(), {}, log))).status, 0);
        QVERIFY(runner.box() != box);
        // The request made during the first run does not carry over. A stop after the end is
        // recorded, but there is no program left for it to end.
        QVERIFY(!runner.stopRequested());
        runner.stop();
        QVERIFY(runner.stopRequested());
        QVERIFY(!runner.isRunning());
    }

    void missingEngineFailsAfterTheStartingLine() {
        GameRunner runner;
        LogStore log;
        const QString engine = QDir(QDir::tempPath()).filePath(QStringLiteral("missing-engine"));
        const Ending ending =
            QCoro::waitFor(settle(runner.run(engine, {"--path", "/games/grix"}, log)));
        QVERIFY(!ending.status);
        QVERIFY(ending.error);
        // Started in the environment the game gets.
        QProcess direct;
        direct.setProcessEnvironment(LauncherEnvironment::forChildren());
        direct.start(engine, {});
        direct.waitForStarted(-1);
        // QProcess supplies the expected words for the same missing file, so the test does not
        // depend on how Qt phrases the error.
        QCOMPARE(ending.error->description(), direct.errorString());
        QTRY_COMPARE(log.lines(), QStringList{"Starting: missing-engine --path /games/grix"});
        // A failed start still leaves a box and a start time behind, as a finished run does.
        QVERIFY(runner.box());
        QVERIFY(runner.startedAt());
        QVERIFY(!runner.isRunning());
        runner.stop();
        QVERIFY(runner.stopRequested());
        QVERIFY(!runner.isRunning());
    }
};

ZINDLE_TEST_MAIN(GameRunnerTest)
#include "tst_gamerunner.moc"
