/*
 * Checks how a finished game run is put into words for the user, and when those words appear. The
 * sentence for an ending and the choice of the engine's error from the log are tested by tables,
 * in which a _data slot fills rows and the slot of the same name runs once for each row. The last
 * test puts both together by handing WindowFacts to MainWindowRules::content and reading the
 * optional parts of the result. No window is opened here, since the rules take plain values and
 * return plain values.
 */
#include "platform/PlatformProfile.h"
#include "process/EngineOutput.h"
#include "view/FailureRules.h"
#include "view/MainWindowRules.h"
#include "view/WindowFacts.h"

#include "TestEnvironment.h"

#include <QTest>
#include <csignal>
#include <memory>

using namespace zindle;

// QTest::addColumn and QFETCH keep the values of a table in a form that needs the type to be known
// to Qt's meta-type system, so the table below would not compile without this.
Q_DECLARE_METATYPE(zindle::GameEnding)

namespace {

// Builds an ending in one expression, so that it fits into a table row. The launch error is not a
// parameter and keeps its default; rows that need one set it afterwards.
GameEnding ending(GameEnding::Kind kind, qint64 seconds, int code, bool tooSoon = false) {
    GameEnding e;
    e.kind = kind;
    e.seconds = seconds;
    e.code = code;
    e.endedTooSoon = tooSoon;
    return e;
}

} // namespace

class FailureRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The durations cover the units of the wording: 80 seconds reads as 1 minute 20 seconds, 7200
    // as 2 hours. 3725 seconds is 1 hour, 2 minutes and 5 seconds, and the expected text drops the
    // 5.
    void causeSentence_data() {
        QTest::addColumn<GameEnding>("ending");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("exit code") << ending(GameEnding::Kind::Exited, 2, 3)
                                   << "The game exited with code 3 after 2 seconds.";
        QTest::newRow("exit code after a long run")
            << ending(GameEnding::Kind::Exited, 80, 1)
            << "The game exited with code 1 after 1 minute 20 seconds.";
        QTest::newRow("negative exit code") << ending(GameEnding::Kind::Exited, 1, -1)
                                            << "The game exited with code -1 after 1 second.";
        // Signal numbers are filled in from the constants, so the expected text follows the system
        // the test is built on.
        QTest::newRow("segmentation fault")
            << ending(GameEnding::Kind::Signalled, 40, SIGSEGV)
            << QStringLiteral("The game ended by signal %1 (segmentation fault) after 40 seconds.")
                   .arg(SIGSEGV);
        QTest::newRow("abort")
            << ending(GameEnding::Kind::Signalled, 7200, SIGABRT)
            << QStringLiteral("The game ended by signal %1 (aborted) after 2 hours.").arg(SIGABRT);
        QTest::newRow("kill") << ending(GameEnding::Kind::Signalled, 3725, SIGKILL)
                              << QStringLiteral(
                                     "The game ended by signal %1 (killed) after 1 hour 2 minutes.")
                                     .arg(SIGKILL);
        // A real-time signal has no fixed name, so the sentence has to leave out the brackets
        // altogether instead of showing an empty pair.
        QTest::newRow("a signal without a name")
            << ending(GameEnding::Kind::Signalled, 5, SIGRTMIN + 1)
            << QStringLiteral("The game ended by signal %1 after 5 seconds.").arg(SIGRTMIN + 1);
        // Exit code 0 normally means success, so the sentence has to add why this run still counts
        // as a failure. The flag passed as the last argument asks for that addition.
        QTest::newRow("early exit 0")
            << ending(GameEnding::Kind::Exited, 3, 0, true)
            << "The game exited with code 0 after 3 seconds; a game that closes within its first "
               "10 seconds counts as a failure.";
        GameEnding launch = ending(GameEnding::Kind::LaunchFailure, 0, 0);
        launch.launchError = QStringLiteral("execve: Permission denied");
        QTest::newRow("launch failure")
            << launch << "The game could not be started: execve: Permission denied.";
        // The row above already holds its own copy of the ending, so the variable can be changed
        // for the next one. This message brings its own full stop, and the sentence must not end
        // in two.
        launch.launchError = QStringLiteral("The program is missing.");
        QTest::newRow("launch failure with its own full stop")
            << launch << "The game could not be started: The program is missing.";
    }

    void causeSentence() {
        QFETCH(GameEnding, ending);
        QFETCH(QString, sentence);
        QCOMPARE(FailureRules::causeSentence(ending), sentence);
    }

    void lastEngineError_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("error"); // empty: none
        // The start line divides the log: what stands before it belongs to the setup and must not
        // be picked as an error of the game.
        const QString start = QStringLiteral("Starting: Godot --path /g --windowed");
        QTest::newRow("noise before and after, Godot 3")
            << QStringList{start,
                           QStringLiteral(
                               "ALSA lib pcm.c:8545:(snd_pcm_recover) underrun occurred"),
                           QStringLiteral("ERROR: _load: Condition \"!f\" is true."),
                           QStringLiteral("   At: core/io/resource_loader.cpp:208."),
                           QStringLiteral("ERROR: start: Failed loading scene: res://Main.tscn"),
                           QStringLiteral("   At: main/main.cpp:1983."),
                           QStringLiteral("WARNING: cleanup: ObjectDB instances leaked at exit"),
                           QStringLiteral(
                               "ALSA lib pcm.c:8545:(snd_pcm_recover) underrun occurred")}
            << "ERROR: start: Failed loading scene: res://Main.tscn\nAt: main/main.cpp:1983.";
        // The location line is joined to the error with its indentation removed, in the lower-case
        // spelling as well as in the "At:" spelling of the row above.
        QTest::newRow("script error, Godot 4")
            << QStringList{start,
                           QStringLiteral("SCRIPT ERROR: Invalid call. Nonexistent function."),
                           QStringLiteral("          at: _ready (res://car.gd:12)"),
                           QStringLiteral("Vulkan: device lost")}
            << "SCRIPT ERROR: Invalid call. Nonexistent function.\nat: _ready (res://car.gd:12)";
        QTest::newRow("error without an At line")
            << QStringList{start, QStringLiteral("ERROR: out of memory"), QStringLiteral("bye")}
            << "ERROR: out of memory";
        QTest::newRow("error as the very last line")
            << QStringList{start, QStringLiteral("ERROR: last")} << "ERROR: last";
        QTest::newRow("the setup's errors are not the game's")
            << QStringList{QStringLiteral("ERROR: import glitch"), start, QStringLiteral("hello")}
            << "";
        // The prefix counts only in capitals and at the beginning of a line, so neither of these
        // lines is an error.
        QTest::newRow("only noise") << QStringList{start, QStringLiteral("error: lower case"),
                                                   QStringLiteral("An ERROR: mid-line")}
                                    << "";
        QTest::newRow("empty log") << QStringList{} << "";
    }

    void lastEngineError() {
        QFETCH(QStringList, lines);
        QFETCH(QString, error);
        const std::optional<QString> picked = EngineOutput::lastError(lines);
        QCOMPARE(picked.value_or(QString()), error);
        // The first comparison cannot tell a missing result from an empty string. This one can: a
        // row with an empty expectation requires that nothing at all is returned.
        QCOMPARE(picked.has_value(), !error.isEmpty());
    }

    void reportCollapsesOnlyWhenLong() {
        // Six lines are the longest report that stays open; the seventh makes it collapse.
        const QString six = QStringLiteral("1\n2\n3\n4\n5\n6");
        QVERIFY(!FailureRules::reportCollapses(six));
        QVERIFY(FailureRules::reportCollapses(six + QStringLiteral("\n7")));
        QVERIFY(!FailureRules::reportCollapses(QStringLiteral("one line")));
    }

    void mainWindowShowsCauseAndErrorAboveTheUnchangedReport() {
        WindowFacts facts;
        const PlatformProfile profile = PlatformProfile::current();

        MainWindowContent c = MainWindowRules::content(facts, profile);
        QVERIFY(!c.failureCause && !c.engineError && !c.failureReport);

        facts.logLines = {QStringLiteral("Starting: Godot --path /g"),
                          QStringLiteral("ERROR: no renderer")};
        // The report has eight lines, counting the heading, the blank line and a to f, so it is
        // over the limit of six and has to be marked as collapsing.
        const QString report = QStringLiteral("The game closed after 2 seconds (exit code 3). Last "
                                              "lines of the log:\n\na\nb\nc\nd\ne\nf");
        facts.gameEnding = ending(GameEnding::Kind::Exited, 2, 3);
        facts.failureReport = report;
        c = MainWindowRules::content(facts, profile);
        QCOMPARE(c.failureCause.value_or(QString()),
                 QStringLiteral("The game exited with code 3 after 2 seconds."));
        QCOMPARE(c.engineError.value_or(QString()), QStringLiteral("ERROR: no renderer"));
        QCOMPARE(c.failureReport.value_or(QString()), report);
        QVERIFY(c.reportCollapses);
        QCOMPARE(c.showDetailsText, QStringLiteral("Show details"));

        // The log lines stay in the facts on purpose. An error in the log must not be shown once
        // there is neither an ending nor a report to explain.
        facts.gameEnding = std::nullopt;
        facts.failureReport = std::nullopt;
        c = MainWindowRules::content(facts, profile);
        QVERIFY(!c.failureCause && !c.engineError && !c.failureReport && !c.reportCollapses);
    }
};

ZINDLE_TEST_MAIN(FailureRulesTest)
#include "tst_failurerules.moc"
