/*
 * Checks the text and decisions of the terminal front end with Qt Test: command line parsing,
 * status lines, exit codes, progress lines, ASCII substitution and the questions asked before
 * deleting. These rules are called as plain functions and their return values compared, so no
 * terminal is involved. The printer tests at the end instead hand TerminalPrinter two temporary
 * files in place of the output and error streams and read back the bytes it wrote. Most tests come
 * in pairs: a slot ending in _data fills a table, and the slot of the same name runs once per row
 * and fetches its columns by name. The status tests share two small builders for their input and
 * change only the facts they are about.
 */
#include "cli/TerminalPrinter.h"
#include "cli/TerminalRules.h"

#include "TestEnvironment.h"

#include <QElapsedTimer>
#include <QTest>
#include <QUuid>
#include <csignal>
#include <cstdio>
#include <memory>

using namespace zindle;
namespace Rules = zindle::TerminalRules;

// These types travel through QVariant as test table columns, so Qt's meta-type system has to know
// them. The macro must stand outside any namespace, hence the fully qualified names.
Q_DECLARE_METATYPE(zindle::AppState)
Q_DECLARE_METATYPE(zindle::CommandLine::Command)
Q_DECLARE_METATYPE(zindle::UpdateCheck::Answer)

namespace {

// The exact strings matter: the status tests compare whole lines built from them. The two control
// names differ in length (10 and 5 characters) so that the padding of the shorter one shows up in
// the expected output.
ProjectInfo sampleGame() {
    ProjectInfo info;
    info.root = QStringLiteral("/games/grix");
    info.name = QStringLiteral("Grix");
    info.oneLiner = QStringLiteral("A small racing game.");
    info.licenseName = QStringLiteral("MIT License");
    info.controls = {{{}, QStringLiteral("Accelerate"), QStringLiteral("W, Up")},
                     {{}, QStringLiteral("Steer"), QStringLiteral("A, D")}};
    return info;
}

// Leaves the game info, the installation time and the save folder flag at their defaults, which
// stands for a disk without a game. Tests that need one assign facts.info themselves.
StatusFacts baseFacts(AppState state) {
    StatusFacts facts;
    facts.state = std::move(state);
    facts.installFolder = QStringLiteral("/data/Grix Ridar 3D");
    facts.saveFolder = QStringLiteral("/data/godot/app_userdata/grix");
    return facts;
}

// unique_ptr calls its deleter only for a non-null pointer, so fclose gets no null here even if
// tmpfile failed. Closing a file made by tmpfile also deletes it.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Reads everything written so far and leaves the position at the end, so a test can call this
// between two writes of the printer. The read loop has to run until end of file: C allows writing
// straight after reading on the same stream only once the read has hit the end, or after a
// repositioning call.
QString contents(std::FILE* file) {
    // The printer writes through this same stream, so its buffered bytes must be flushed before
    // the position moves back to the start.
    std::fflush(file);
    std::rewind(file);
    QByteArray bytes;
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(count));
    // Decoded in one go after the loop, because a multi-byte character may be split across two
    // 4096-byte reads.
    return QString::fromUtf8(bytes);
}

} // namespace

// Qt Test runs every private slot as a test, apart from the _data slots, which supply rows, and a
// few reserved names. A helper added among the slots would be run as a test too, so helpers belong
// in the namespace above.
class TerminalRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Values are streamed in the order of the addColumn calls: arguments, command, verbose, yes.
    // Each row here must parse without a usage error.
    void parsesCommandsAndOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Command>("command");
        QTest::addColumn<bool>("verbose");
        QTest::addColumn<bool>("yes");
        using C = CommandLine::Command;
        QTest::newRow("play") << QStringList{"play"} << C::Play << false << false;
        QTest::newRow("status") << QStringList{"status"} << C::Status << false << false;
        QTest::newRow("update verbose")
            << QStringList{"update", "--verbose"} << C::Update << true << false;
        // Options may come before the command as well as after it, and short and long forms mix.
        QTest::newRow("options first")
            << QStringList{"-v", "--yes", "reinstall"} << C::Reinstall << true << true;
        QTest::newRow("remove -y") << QStringList{"remove", "-y"} << C::Remove << false << true;
        QTest::newRow("help") << QStringList{"--help"} << C::Help << false << false;
        QTest::newRow("help wins over a command")
            << QStringList{"play", "-h"} << C::Help << false << false;
        // Asking for help also suppresses the error for the unknown word: the test requires an
        // empty usageError for this row.
        QTest::newRow("help wins over a bad word")
            << QStringList{"frobnicate", "--help"} << C::Help << false << false;
        QTest::newRow("version") << QStringList{"--version"} << C::Version << false << false;
        QTest::newRow("verify") << QStringList{"verify"} << C::Verify << false << false;
    }

    // The usage error is checked first and ends the row with its text as the message, so a refused
    // line is not reported as a confusing mismatch of the command. QTEST fetches the expected
    // value from the column it names.
    void parsesCommandsAndOptions() {
        QFETCH(QStringList, arguments);
        const CommandLine line = Rules::parseCommandLine(arguments);
        QVERIFY2(line.usageError.isEmpty(), qPrintable(line.usageError));
        QTEST(line.command, "command");
        QTEST(line.verbose, "verbose");
        QTEST(line.yes, "yes");
    }

    // The second column is a fragment the error must contain, quotes included where the offending
    // word is repeated back to the user.
    void refusesWhatItDoesNotKnowInOneLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << "\"frobnicate\"";
        QTest::newRow("commands are case-sensitive") << QStringList{"Play"} << "\"Play\"";
        QTest::newRow("unknown option") << QStringList{"play", "--fast"} << "\"--fast\"";
        // The complaint names the second command, since the first one was acceptable by itself.
        QTest::newRow("two commands") << QStringList{"play", "status"} << "\"status\"";
        QTest::newRow("options alone") << QStringList{"--verbose"} << "no command";
        // An empty argument counts as a word, so it is an unknown command and not the "no command"
        // case of the row above.
        QTest::newRow("empty word") << QStringList{""} << "unknown command";
        // --repair is a known option but belongs to verify alone; the error has to point there.
        QTest::newRow("repair without verify") << QStringList{"play", "--repair"} << "verify";
    }

    // Every refusal keeps the same shape: the program's name in front, the pointer to --help at
    // the end and no line break between them.
    void refusesWhatItDoesNotKnowInOneLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, mentions);
        const QString error = Rules::parseCommandLine(arguments).usageError;
        QVERIFY(error.startsWith(QStringLiteral("zindle: ")));
        QVERIFY2(error.contains(mentions), qPrintable(error));
        QVERIFY(error.endsWith(QStringLiteral("(see zindle --help)")));
        QVERIFY(!error.contains(QLatin1Char('\n')));
    }

    // The word itself serves as the failure message, so a missing entry is named at once. The text
    // must not end in a newline, as printLine of the printer adds one of its own.
    void usageNamesEveryCommandAndOption() {
        const QString usage = Rules::usageText();
        for (const char* word : {"play", "status", "update", "reinstall", "remove", "verify",
                                 "--verbose", "--yes", "--repair", "--help", "--version"})
            QVERIFY2(usage.contains(QLatin1String(word)), word);
        QVERIFY(!usage.endsWith(QLatin1Char('\n')));
        // The version is joined by literal concatenation, so ZINDLE_VERSION has to expand to a
        // string literal.
        QCOMPARE(Rules::versionText(), QStringLiteral("3D Zindle " ZINDLE_VERSION));
    }

    void verifyRepairsOnlyWhenAsked() {
        QVERIFY(Rules::parseCommandLine({"verify", "--repair"}).repair);
        QVERIFY(!Rules::parseCommandLine({"verify"}).repair);
    }

    // The words in the first column are keys which the test below turns into an InstallCheck.
    // Having no record to compare with is no failure, whereas a missing game, a missing engine or
    // a check that never finished is.
    void verifyExitStatus_data() {
        QTest::addColumn<QString>("found"); // what the check found
        QTest::addColumn<int>("exitCode");
        QTest::newRow("intact") << "intact" << 0;
        QTest::newRow("game not recorded") << "unrecorded" << 0;
        QTest::newRow("a changed file") << "changed" << 1;
        QTest::newRow("engine not installed") << "no engine" << 1;
        QTest::newRow("no game") << "no game" << 1;
        QTest::newRow("no check: the run failed") << "failed" << 1;
    }

    // Starts from an intact installation and spoils one thing per row. For "changed" the game part
    // gets one changed path, which gives 1; for "no game" both parts stay unset in the check; for
    // "failed" there is no check at all, only nullopt.
    void verifyExitStatus() {
        QFETCH(QString, found);
        InstallCheck check;
        InstallCheck::Part game;
        game.name = QStringLiteral("the game");
        game.recorded = found != QLatin1String("unrecorded");
        if (found == QLatin1String("changed"))
            game.changed = {"grix-master/README.md"};
        InstallCheck::Part engine;
        engine.name = QStringLiteral("Godot 3.5.3");
        engine.recorded = true;
        engine.installed = found != QLatin1String("no engine");
        if (found != QLatin1String("no game")) {
            check.game = game;
            check.engine = engine;
        }
        const std::optional<InstallCheck> result =
            found == QLatin1String("failed") ? std::nullopt : std::optional(check);
        QTEST(Rules::verifyExitCode(AppState::ready(), result, 0), "exitCode");
        // A signal overrides the result in every row, even the intact one: 128 + 2 for SIGINT
        // gives 130.
        QCOMPARE(Rules::verifyExitCode(AppState::ready(), result, SIGINT), 130);
    }

    // Fixes the full text and order of the status output. The control column is as wide as the
    // longest name: "Accelerate" has 10 characters, so "Steer" gets 5 spaces of padding before the
    // two that separate the columns.
    void statusOfAnInstalledGame() {
        StatusFacts facts = baseFacts(AppState::ready());
        facts.info = sampleGame();
        facts.saveFolderExists = true;
        // An estimate is no news once the game is installed.
        QVERIFY(!Rules::statusShowsDownloadSize(facts.state));
        const QStringList expected = {
            QStringLiteral("State: Ready"),
            QStringLiteral("Game: Grix"),
            QStringLiteral("A small racing game."),
            QStringLiteral("Licence: MIT License"),
            QStringLiteral("Controls:"),
            QStringLiteral("  Accelerate  W, Up"),
            QStringLiteral("  Steer       A, D"),
            QStringLiteral("Install folder: /data/Grix Ridar 3D"),
            QStringLiteral("Save folder: /data/godot/app_userdata/grix (exists)"),
        };
        // Comparing the whole list also catches extra lines, such as an installation time that was
        // not set.
        QCOMPARE(Rules::statusLines(facts), expected);
    }

    // The time is given as 05:06:59 and expected as 05:06: seconds are cut off, not rounded up to
    // the next minute.
    void statusSaysWhenTheGameWasInstalled() {
        StatusFacts facts = baseFacts(AppState::ready());
        facts.info = sampleGame();
        // A time of this machine's own zone, so the line reads the same in every zone.
        facts.installedAt = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 59));
        const QStringList lines = Rules::statusLines(facts);
        const qsizetype licence = lines.indexOf(QStringLiteral("Licence: MIT License"));
        // indexOf returns -1 when the line is missing, and licence + 1 would then point at the
        // first line. Checking here makes the failure point at the real cause.
        QVERIFY(licence > 0);
        QCOMPARE(lines.value(licence + 1), QStringLiteral("Installed: 2026-03-04 05:06"));
        QCOMPARE(lines.filter(QStringLiteral("Installed: ")).size(), 1);
        // Without a record nothing is said about it.
        facts.installedAt.reset();
        QVERIFY(Rules::statusLines(facts).filter(QStringLiteral("Installed")).isEmpty());
    }

    // The host's answer comes after every fact of the disk and before the download size; the
    // front end prints them in that order (tst_terminalcommands).
    void statusSaysWhatTheGameHostAnswered_data() {
        QTest::addColumn<UpdateCheck::Answer>("answer");
        QTest::addColumn<QString>("line");
        QTest::newRow("changed") << UpdateCheck::Answer::Changed << "Update: available";
        QTest::newRow("unchanged") << UpdateCheck::Answer::Unchanged << "Update: none";
        QTest::newRow("no answer")
            << UpdateCheck::Answer::Unknown << "Update: unknown (the game host did not answer)";
    }

    // The update line comes from its own function, apart from statusLines, so the facts of the
    // disk can be printed without waiting for a host. The two filters below guard that separation.
    void statusSaysWhatTheGameHostAnswered() {
        QFETCH(UpdateCheck::Answer, answer);
        QFETCH(QString, line);
        QCOMPARE(Rules::updateLine(answer), line);
        StatusFacts facts = baseFacts(AppState::ready());
        facts.info = sampleGame();
        // The facts known at once say nothing of hosts.
        QVERIFY(Rules::statusLines(facts).filter(QStringLiteral("Update")).isEmpty());
        QVERIFY(Rules::statusLines(facts).filter(QStringLiteral("Download size")).isEmpty());
    }

    // Forty controls show that the list is not cut short, and the extra one with a 34-character
    // name shows how the column width is limited to 24.
    void statusPrintsEveryControl() {
        StatusFacts facts = baseFacts(AppState::ready());
        ProjectInfo info = sampleGame();
        info.controls.clear();
        for (int i = 0; i < 40; ++i)
            info.controls.append({QUuid::createUuid(), QStringLiteral("Action %1").arg(i),
                                  QStringLiteral("Key %1").arg(i)});
        info.controls.append({QUuid::createUuid(),
                              QStringLiteral("Toggle the very long debug overlay"),
                              QStringLiteral("F3")});
        facts.info = info;
        const QStringList lines = Rules::statusLines(facts);
        const qsizetype heading = lines.indexOf(QStringLiteral("Controls:"));
        QVERIFY(heading > 0);
        // For i = 7, "Action 7" has 8 characters and is filled up to 24, then two spaces and "Key
        // 7" follow. Without the limit, the long last name would push every key to column 34.
        for (int i = 0; i < 40; ++i)
            QCOMPARE(lines.value(heading + 1 + i),
                     QStringLiteral("  ") + QStringLiteral("Action %1").arg(i).leftJustified(24) +
                         QStringLiteral("  Key %1").arg(i));
        // A name wider than the column is written whole, the column stays.
        QCOMPARE(lines.value(heading + 41),
                 QStringLiteral("  Toggle the very long debug overlay  F3"));
        // The 41 controls take the lines heading + 1 to heading + 41, so the next one must already
        // be the install folder.
        QVERIFY(lines.value(heading + 42).startsWith(QStringLiteral("Install folder: ")));
    }

    // An empty one-liner is left out instead of printed as a blank line, which moves the licence
    // from index 3 to index 2. Missing controls do get a line saying so.
    void statusOfAGameWithoutOneLinerOrControls() {
        StatusFacts facts = baseFacts(AppState::notDownloaded());
        ProjectInfo info = sampleGame();
        info.oneLiner.clear();
        info.controls.clear();
        facts.info = info;
        const QStringList lines = Rules::statusLines(facts);
        // A game on disk in notDownloaded is a setup that did not finish.
        QCOMPARE(lines.at(0), QStringLiteral("State: Setup not finished"));
        QCOMPARE(lines.at(1), QStringLiteral("Game: Grix"));
        QCOMPARE(lines.at(2), QStringLiteral("Licence: MIT License"));
        QVERIFY(lines.at(3).startsWith(QStringLiteral("Controls: none")));
        QCOMPARE(lines.last(),
                 QStringLiteral("Save folder: /data/godot/app_userdata/grix (not yet)"));
        // A game whose engine is missing still tells the size of what is to download.
        QVERIFY(Rules::statusShowsDownloadSize(facts.state));
    }

    // The estimate is optional because the host may not answer. The values are written out as
    // std::optional<QString> since Qt Test demands that a row's value has exactly the type of its
    // column.
    void statusBeforeTheFirstDownload_data() {
        QTest::addColumn<std::optional<QString>>("estimate");
        QTest::addColumn<QString>("sizeLine");
        QTest::newRow("estimate learned") << std::optional<QString>(QStringLiteral("about 80 MB"))
                                          << "Download size: about 80 MB";
        QTest::newRow("no estimate")
            << std::optional<QString>() << "Download size: unknown (no answer from the host)";
    }

    // With no game info set, the same notDownloaded state reads "Not downloaded" and the game,
    // licence and control lines are absent.
    void statusBeforeTheFirstDownload() {
        QFETCH(std::optional<QString>, estimate);
        QFETCH(QString, sizeLine);
        StatusFacts facts = baseFacts(AppState::notDownloaded());
        const QStringList lines = Rules::statusLines(facts);
        // The extra parentheses are needed: the preprocessor would otherwise take the commas
        // inside the braces as separators of macro arguments.
        QCOMPARE(lines, (QStringList{QStringLiteral("State: Not downloaded"),
                                     QStringLiteral("Install folder: /data/Grix Ridar 3D"),
                                     QStringLiteral("Save folder: /data/godot/app_userdata/grix "
                                                    "(not yet)")}));
        QVERIFY(Rules::statusShowsDownloadSize(facts.state));
        QCOMPARE(Rules::downloadSizeLine(estimate), sizeLine);
    }

    // Only before the first download is the size news.
    void statusShowsTheDownloadSizeOnlyBeforeTheFirstDownload() {
        QVERIFY(Rules::statusShowsDownloadSize(AppState::notDownloaded()));
        QVERIFY(!Rules::statusShowsDownloadSize(AppState::ready()));
        QVERIFY(!Rules::statusShowsDownloadSize(AppState::needs(QStringLiteral("a disk"))));
    }

    // Without a signal only the ready state gives 0. With one, the code is 128 plus its number,
    // whatever the state: 15 for SIGTERM gives 143, 1 for SIGHUP gives 129.
    void runExitCodes_data() {
        QTest::addColumn<AppState>("state");
        QTest::addColumn<int>("endingSignal");
        QTest::addColumn<int>("code");
        QTest::newRow("ready") << AppState::ready() << 0 << 0;
        QTest::newRow("needs") << AppState::needs(QStringLiteral("the game closed unexpectedly"))
                               << 0 << 1;
        QTest::newRow("setup failed")
            << AppState::needs(QStringLiteral("Bad game address.")) << 0 << 1;
        QTest::newRow("cancelled") << AppState::notDownloaded() << SIGINT << 130;
        QTest::newRow("the game stopped by Ctrl-C") << AppState::ready() << SIGINT << 130;
        // No signal and no error message, yet still a failure: the run ended and there is no game
        // ready to play.
        QTest::newRow("ended without a run") << AppState::notDownloaded() << 0 << 1;
        QTest::newRow("cancelled by SIGTERM") << AppState::notDownloaded() << SIGTERM << 143;
        QTest::newRow("the game stopped by SIGHUP") << AppState::ready() << SIGHUP << 129;
        // A signal that cut a run short is reported even where the run failed on its own.
        QTest::newRow("failed, then SIGTERM")
            << AppState::needs(QStringLiteral("Bad game address.")) << SIGTERM << 143;
    }

    void runExitCodes() {
        QFETCH(AppState, state);
        QFETCH(int, endingSignal);
        QTEST(Rules::runExitCode(state, endingSignal), "code");
    }

    // The state left behind decides, so a game that is still ready or still being played after the
    // removal counts as a failure.
    void removeSucceedsOnlyWhenNothingIsLeftInstalled() {
        QCOMPARE(Rules::removeExitCode(AppState::notDownloaded()), 0);
        QCOMPARE(Rules::removeExitCode(AppState::ready()), 1);
        QCOMPARE(Rules::removeExitCode(AppState::playing()), 1);
    }

    // The full bar has 24 cells and takes 31 columns with its brackets, a space and the percentage
    // padded to 4. Text follows after two spaces, and the line must stay shorter than the width.
    // When space runs out, the text loses its parts from the right, then the bar shrinks to 10
    // cells, then the text goes, and at last the bar.
    void progressBarFitsItsLine_data() {
        QTest::addColumn<std::optional<double>>("progress");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        // An optional holding 0.0 is measured progress and draws an empty bar; an optional without
        // a value draws the spinner instead.
        QTest::newRow("start") << std::optional<double>(0.0) << QString() << 80
                               << QStringLiteral("[------------------------]   0%");
        QTest::newRow("half") << std::optional<double>(0.5) << QStringLiteral("40 MB of 80 MB")
                              << 80
                              << QStringLiteral("[############------------]  50%  40 MB of 80 MB");
        QTest::newRow("over one is shown as done")
            << std::optional<double>(1.7) << QString() << 80
            << QStringLiteral("[########################] 100%");
        QTest::newRow("below zero") << std::optional<double>(-0.2) << QString() << 80
                                    << QStringLiteral("[------------------------]   0%");
        QTest::newRow("no measurable progress: the spinner")
            << std::optional<double>() << QStringLiteral("Starting\u2026") << 80
            << QStringLiteral("|  Starting\u2026");
        // Filled cells are rounded down: 0.25 of 10 cells is 2.5 and shows 2. The short bar takes
        // 17 columns, and the text with its gap would need 20 more.
        QTest::newRow("narrow: a shorter bar, the text dropped whole")
            << std::optional<double>(0.25) << QStringLiteral("a long detail line") << 20
            << QStringLiteral("[##--------]  25%");
        const QString download =
            QStringLiteral("31.7 MB of 75.4 MB \u00b7 8.2 MB/s \u00b7 about 1 min 20 s left");
        QTest::newRow("120 columns: everything")
            << std::optional<double>(0.42) << download << 120
            << QStringLiteral("[##########--------------]  42%  ") + download;
        // The three parts, split at the middle dots, have 18, 8 and 21 characters. The whole line
        // needs 31 + 2 + 53 = 86 columns; without the time left it is 62, which is below 64.
        QTest::newRow("64 columns: the time left goes first")
            << std::optional<double>(0.42) << download << 64
            << QStringLiteral("[##########--------------]  42%  31.7 MB of 75.4 MB \u00b7 "
                              "8.2 MB/s");
        // With the speed the line has 62 columns; with the amount alone it has 31 + 2 + 18 = 51,
        // one less than the width.
        QTest::newRow("52 columns: then the speed")
            << std::optional<double>(0.42) << download << 52
            << QStringLiteral("[##########--------------]  42%  31.7 MB of 75.4 MB");
        // The long bar with the amount needs 51 columns, the short one only 17 + 2 + 18 = 37. A
        // detail is thus worth more than a long bar.
        QTest::newRow("40 columns: then the bar shrinks")
            << std::optional<double>(0.42) << download << 40
            << QStringLiteral("[####------]  42%  31.7 MB of 75.4 MB");
        QTest::newRow("25 columns: then the text goes")
            << std::optional<double>(0.42) << download << 25 << QStringLiteral("[####------]  42%");
        // Even the short bar needs 17 columns. Without a bar the percentage loses its padding too.
        QTest::newRow("10 columns: the percentage alone")
            << std::optional<double>(0.42) << download << 10 << QStringLiteral("42%");
        QTest::newRow("a spinner drops text whole too")
            << std::optional<double>() << QStringLiteral("Godot is preparing the game's files")
            << 20 << QStringLiteral("|");
        QTest::newRow("no width") << std::optional<double>(0.25) << QString() << 0 << QString();
    }

    void progressBarFitsItsLine() {
        QFETCH(std::optional<double>, progress);
        QFETCH(QString, text);
        QFETCH(int, width);
        const QString line = Rules::progressBarLine(progress, text, width);
        QTEST(line, "expected");
        // The line must leave at least one column free. Taking 1 as the smallest limit lets the
        // empty line pass for width 0, where no size could be below the width.
        QVERIFY(line.size() < std::max(width, 1));
    }

    // Replacements may change the length: the ellipsis becomes three characters and ß two, while
    // the Spanish opening marks vanish.
    void asciiStandsInForWhatATerminalWithoutUtf8CannotShow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ASCII stays") << "Downloading: the game (12 MB)"
                                     << "Downloading: the game (12 MB)";
        QTest::newRow("ellipsis") << "Starting the game\u2026"
                                  << "Starting the game...";
        QTest::newRow("middle dot") << "31.7 MB of 75.4 MB \u00b7 8.2 MB/s"
                                    << "31.7 MB of 75.4 MB - 8.2 MB/s";
        QTest::newRow("quotes and dashes")
            << "\u201eSpiel\u201c \u2013 \u00ablent\u00bb \u2018a\u2019"
            << "\"Spiel\" - \"lent\" 'a'";
        QTest::newRow("accents go, ß doubles")
            << "T\u00e9l\u00e9chargement \u00fcber Stra\u00dfe, a\u0301"
            << "Telechargement uber Strasse, a";
        QTest::newRow("Spanish opening marks go") << "\u00bfReinstalar? \u00a1Hecho!"
                                                  << "Reinstalar? Hecho!";
        QTest::newRow("no-break spaces in numbers") << "1\u202f234,5\u00a0Mo"
                                                    << "1 234,5 Mo";
        // The last symbol lies outside the basic plane and takes two UTF-16 units in a QString,
        // but it must give one question mark, not two.
        QTest::newRow("anything else is a question mark") << "\u2713 \u6e38\u620f \U0001F3CE"
                                                          << "? ?? ?";
    }

    // forTerminal picks the conversion by charset: Ascii has to agree with inAscii, and Unicode
    // must hand the text back unchanged.
    void asciiStandsInForWhatATerminalWithoutUtf8CannotShow() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Rules::inAscii(text), expected);
        QCOMPARE(Rules::forTerminal(text, Rules::Charset::Ascii), expected);
        QCOMPARE(Rules::forTerminal(text, Rules::Charset::Unicode), text);
    }

    // The line is laid out as it is shown: "..." takes three columns where "…" takes one.
    void anAsciiProgressLineFitsItsLine_data() {
        QTest::addColumn<std::optional<double>>("progress");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("unicode");
        QTest::addColumn<QString>("ascii");
        // "Starting…" has 9 characters, so with the spinner and two spaces the line has 12, below
        // 13. With three dots it has 14, and the text is dropped whole.
        QTest::newRow("the ellipsis fits only in one character")
            << std::optional<double>() << QStringLiteral("Starting\u2026") << 13
            << QStringLiteral("|  Starting\u2026") << QStringLiteral("|");
        const QString download =
            QStringLiteral("31.7 MB of 75.4 MB \u00b7 8.2 MB/s \u00b7 about 1 min 20 s left");
        QTest::newRow("the parts keep their separator")
            << std::optional<double>(0.42) << download << 120
            << QStringLiteral("[##########--------------]  42%  ") + download
            << QStringLiteral("[##########--------------]  42%  31.7 MB of 75.4 MB - 8.2 MB/s - "
                              "about 1 min 20 s left");
        // In Unicode the line has 31 + 2 + 27 = 60 columns. In ASCII the ellipsis adds two, and 62
        // is no longer below the width of 62, so the second part goes and "Entpacken" remains.
        QTest::newRow("a part is dropped whole")
            << std::optional<double>(0.42)
            << QStringLiteral("Entpacken \u00b7 \u00fcber 2 Minuten\u2026") << 62
            << QStringLiteral(
                   "[##########--------------]  42%  Entpacken \u00b7 \u00fcber 2 Minuten\u2026")
            << QStringLiteral("[##########--------------]  42%  Entpacken");
    }

    // The same input is laid out twice, first with the default charset and then in ASCII. The
    // frame number 0 is spelled out only because the charset parameter comes after it.
    void anAsciiProgressLineFitsItsLine() {
        QFETCH(std::optional<double>, progress);
        QFETCH(QString, text);
        QFETCH(int, width);
        QTEST(Rules::progressBarLine(progress, text, width), "unicode");
        const QString ascii =
            Rules::progressBarLine(progress, text, width, 0, Rules::Charset::Ascii);
        QTEST(ascii, "ascii");
        QVERIFY(ascii.size() < width);
    }

    // Also pins the number of frames to four, and checks that the frame after the last is the
    // first again, so a caller may keep counting up.
    void spinnerTurns() {
        QStringList frames;
        for (int frame = 0; frame < Rules::spinnerFrames; ++frame)
            frames << Rules::progressBarLine(std::nullopt, QStringLiteral("x"), 80, frame);
        QCOMPARE(frames, (QStringList{"|  x", "/  x", "-  x", "\\  x"}));
        QCOMPARE(Rules::spinnerFrame(Rules::spinnerFrames), Rules::spinnerFrame(0));
    }

    // Surrounding blanks and letter case do not matter, and a carriage return left at the end of
    // the line is trimmed too. The whole word has to match, so "yesterday" is not a yes.
    void yesAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("yes");
        QTest::newRow("y") << "y" << true;
        QTest::newRow("Yes with spaces") << "  Yes \r" << true;
        QTest::newRow("empty is the default no") << "" << false;
        QTest::newRow("n") << "n" << false;
        QTest::newRow("yesterday") << "yesterday" << false;
    }

    void yesAnswers() {
        QFETCH(QString, answer);
        QTEST(Rules::isYes(answer), "yes");
    }

    // The size is given in decimal units: 1,234,567,890 bytes is 1.23 GB, while powers of 1024
    // would give 1.15. The refusal names the full command to type, on a single line.
    void questionsStateWhatTheyDelete() {
        QCOMPARE(Rules::removeQuestion(), QStringLiteral("Remove everything? [y/N] "));
        QCOMPARE(Rules::reinstallQuestion(), QStringLiteral("Reinstall? [y/N] "));
        const QString explanation =
            Rules::removeExplanation(QStringLiteral("/data/Grix Ridar 3D"), 1'234'567'890);
        QVERIFY2(explanation.contains(QStringLiteral("/data/Grix Ridar 3D (1.23 GB)")),
                 qPrintable(explanation));
        const QString refusal = Rules::needsYesLine(QStringLiteral("remove"));
        QVERIFY(refusal.contains(QStringLiteral("zindle remove --yes")));
        QVERIFY(!refusal.contains(QLatin1Char('\n')));
    }

    // The false says that there is no terminal. Progress then leaves no trace in either stream,
    // while ordinary lines still go to out and error lines to err. The files are declared before
    // the printer, so they outlive it and the raw pointers it was given.
    void printerWithoutTerminalDrawsNoBar() {
        File out(std::tmpfile());
        File err(std::tmpfile());
        TerminalPrinter printer(out.get(), err.get(), false);
        printer.showProgress(0.5, QStringLiteral("half"));
        printer.printLine(QStringLiteral("Downloading: the game"));
        printer.printErrorLine(QStringLiteral("Downloading http://x/"));
        printer.hideProgress();
        QCOMPARE(contents(out.get()), QStringLiteral("Downloading: the game\n"));
        QCOMPARE(contents(err.get()), QStringLiteral("Downloading http://x/\n"));
    }

    // The bar is drawn on the error stream. Before a line is printed it has to be erased with a
    // carriage return and the escape sequence that clears to the end of the line, or the rest of
    // the bar would stick out behind shorter text.
    void printerErasesTheBarBeforeEveryLine() {
        File out(std::tmpfile());
        File err(std::tmpfile());
        TerminalPrinter printer(out.get(), err.get(), true);
        printer.showProgress(0.5, QStringLiteral("half"));
        printer.printErrorLine(QStringLiteral("a log line"));
        printer.hideProgress();
        const QString written = contents(err.get());
        const QString erase = QStringLiteral("\r\033[K");
        // The first draw happens within showProgress itself, before any event loop runs; half of
        // 24 cells gives the 12 marks.
        QVERIFY2(written.startsWith(QStringLiteral("\r[############")), qPrintable(written));
        QVERIFY(written.contains(erase + QStringLiteral("a log line\n")));
        // Hidden before the line was redrawn: nothing follows the line.
        QVERIFY(written.endsWith(QStringLiteral("a log line\n")));
        printer.showProgress(0.75, QStringLiteral("three quarters"));
        // This draw may be held back by the redraw interval, so the check has to repeat while the
        // event loop runs.
        QTRY_VERIFY(contents(err.get()).endsWith(QStringLiteral("three quarters\033[K")));
        printer.printLine(QStringLiteral("Setting up: unpacking the game"));
        // The line itself goes to out, yet the bar on err must be erased for it, as both streams
        // normally share one screen.
        QVERIFY(contents(err.get()).endsWith(erase));
        QCOMPARE(contents(out.get()), QStringLiteral("Setting up: unpacking the game\n"));
    }

    // Bar, line, error line and prompt all pass through the charset given to the constructor. The
    // prompt goes to the error stream and gets no newline, so the answer is typed right behind it.
    void printerWritesEveryLineInItsCharset() {
        File out(std::tmpfile());
        File err(std::tmpfile());
        TerminalPrinter printer(out.get(), err.get(), true, Rules::Charset::Ascii);
        printer.showProgress(0.5, QStringLiteral("40 MB \u00b7 2 MB/s"));
        printer.printLine(QStringLiteral("Starting the game\u2026"));
        printer.printErrorLine(QStringLiteral("caf\u00e9"));
        printer.printPrompt(QStringLiteral("Entfernen? [j/N] \u2026"));
        QCOMPARE(contents(out.get()), QStringLiteral("Starting the game...\n"));
        const QString written = contents(err.get());
        QVERIFY2(written.contains(QStringLiteral("40 MB - 2 MB/s\033[K")), qPrintable(written));
        QVERIFY2(written.contains(QStringLiteral("cafe\n")), qPrintable(written));
        QVERIFY2(written.endsWith(QStringLiteral("Entfernen? [j/N] ...")), qPrintable(written));
    }

    // Calls that come too soon are not drawn, but the latest values are kept and drawn later. The
    // limits are worked out from measured time, so a slow machine does not break the test.
    void printerRedrawsAtMostTenTimesASecond() {
        File out(std::tmpfile());
        File err(std::tmpfile());
        TerminalPrinter printer(out.get(), err.get(), true);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i <= 200; ++i)
            printer.showProgress(i / 200.0, QStringLiteral("step %1").arg(i));
        // Taken before the draws are counted, so the time spent reading the file does not loosen
        // the limit.
        const qint64 spent = clock.elapsed();
        const auto draws = [&] { return contents(err.get()).count(QStringLiteral("\r[")); };
        // One draw is immediate and each full interval allows one more. If the loop takes less
        // than one interval, the division gives 0 and only a single draw is allowed.
        QVERIFY2(draws() <= 1 + spent / TerminalPrinter::redrawIntervalMs,
                 qPrintable(QString::number(draws())));
        // The last values are drawn once the interval has passed.
        QTRY_VERIFY_WITH_TIMEOUT(contents(err.get()).endsWith(QStringLiteral("step 200\033[K")),
                                 5000);
        // One more draw is allowed than above, for the delayed one that shows step 200.
        QVERIFY(draws() <= 2 + clock.elapsed() / TerminalPrinter::redrawIntervalMs);
    }
};

// A Q_OBJECT class defined in a source file needs moc's output included in that same source, after
// the class definition.
ZINDLE_TEST_MAIN(TerminalRulesTest)
#include "tst_terminalrules.moc"
