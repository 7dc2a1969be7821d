#include "cli/TerminalRules.h"
#include "engine/EngineManager.h"
#include "model/InstallLock.h"
#include "model/InstallRecord.h"
#include "platform/InstallLayout.h"
#include "platform/PlatformProfile.h"
#include "platform/RunningPrograms.h"
#include "project/ProjectInspector.h"

#include "SetupFixture.h"
#include "TestEnvironment.h"
#include "ZindleProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zindle;
using zindle::test::fetch;
using zindle::test::HttpTestServer;
using zindle::test::SetupFixture;
using zindle::test::Zindle;

namespace {

// The name the launcher gives this engine in its state lines. Expected lines are built from it and
// compared whole, so it has to agree with what EngineManager::godot4() describes.
const QString godot4Label = QStringLiteral("Godot 4.3-stable");

// A game for the Godot 4 engine. Tests that want the Godot 3 engine use the fixture's default game
// instead, so a test has to pair the right game with the right engine.
SetupFixture::Game godot4Game() {
    SetupFixture::Game game;
    // Version 5 is the project file format of Godot 4.
    game.configVersion = 5;
    // An input section in Godot's own text form, with one key event for one action. It starts and
    // ends with a line break, so it can follow other project text without running into it. The
    // status test looks for a "Controls:" line with this game installed.
    game.extraProjectText =
        QStringLiteral("\n[input]\n\nui_up={\n\"deadzone\": 0.5,\n\"events\": [ "
                       "Object(InputEventKey,\"device\":0,\"keycode\":87,\"physical_keycode\":0,"
                       "\"script\":null)\n ]\n}\n");
    return game;
}

// The progress lines drawn on a terminal so far, each as the terminal shows it after a redraw.
QStringList progressLines(const QByteArray& received) {
    // Works on everything received so far, so the list grows from call to call, and a caller can
    // remember how many lines it has already looked at.
    QStringList lines;
    // A redraw goes back to the start of the line with a carriage return, so the text between two
    // of them is one drawn line. For example "\r\033[K10%\r\033[K20%" splits into an empty piece
    // and two more, and gives "10%" and "20%".
    for (const QString& piece : QString::fromUtf8(received).split(QLatin1Char('\r'))) {
        QString line = piece;
        // This sequence erases the rest of the line and takes no column on the screen. Left in, it
        // would add three characters to the length that is compared with the terminal's width.
        line.remove(QStringLiteral("\033[K"));
        // An empty piece is a line that was only erased. A piece with a line end holds ordinary
        // messages and not a progress line, so it is dropped whole.
        if (!line.isEmpty() && !line.contains(QLatin1Char('\n')))
            lines << line;
    }
    return lines;
}

// Puts the game and its engine on disk without the launcher and without a download. A play then
// goes straight to starting the game, and requests counted by the server afterwards come from the
// command under test. The files are not listed anywhere yet, which the verify test depends on.
void installReadyGame() {
    SetupFixture::installReady(EngineManager::godot4(), godot4Game());
}

// The name is that of the installed project, "Grix Test" in these tests. Before a game is
// installed the launcher shows the folder for "grix", so the expected name depends on the state of
// the installation.
QString savesFolder(const QString& name) {
    return PlatformProfile::current().savesFolder(name);
}

// The stand-in engines running from the install folder: what the folder check finds whose
// program is the stand-in engine (a copy in the folder, or the build's own when a script hands
// over to it). The launcher and the engine check it makes read files there too.
QList<qint64> enginesRunning() {
    // The link read from /proc below is a resolved path, so the folder has to be resolved too. The
    // slash at the end keeps out a neighbour whose name only begins the same, as
    // "/data/Game-old/x" would for "/data/Game".
    const QString base = QFileInfo(EngineManager::base()).canonicalFilePath() + QLatin1Char('/');
    const QString standIn =
        QFileInfo(zindle::test::testProgram(QStringLiteral("fake_godot"))).canonicalFilePath();
    // This takes in more than engines: whatever counts as started from the folder is listed, and
    // the filter below narrows it down by program.
    QList<qint64> found =
        RunningPrograms::startedFrom(EngineManager::base(), PlatformProfile::current());
    // The link names the program a process runs now, so a script that has handed over counts as
    // the program it handed over to. For a process that has ended in the meantime the target is
    // empty, which matches neither condition, and the process is dropped.
    found.removeIf([&](qint64 pid) {
        const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        return !program.startsWith(base) && program != standIn;
    });
    return found;
}

// Takes a fresh look at the processes on each call, and takes no arguments, so it can be handed to
// QTest::qWaitFor as it is.
bool engineRuns() {
    return !enginesRunning().isEmpty();
}

// Whether the launcher has come as far as blocking SIGINT; before that, as for any program, the
// signal ends it by its default action.
bool blocksInterrupts(const Zindle& zindle) {
    // The kernel lists the blocked signals of a process in this file. Once the process has gone
    // the file cannot be opened, and the answer is no.
    QFile status(QStringLiteral("/proc/%1/status").arg(zindle.pid()));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // Files under /proc report a size of zero, so the text is taken with one readAll. The value
    // after "SigBlk:" is a hexadecimal mask in which signal n has bit n - 1. SIGINT is 2, so the
    // mask 4002 shifted right by one is 2001, whose lowest bit is set: blocked.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigBlk:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGINT - 1)) & 1U;
    return false;
}

// Whether process `pid` runs (a zombie, which only waits to be reaped, does not).
bool processRuns(qint64 pid) {
    // Used for a process that is not the test's own child, which QProcess could not tell about. A
    // missing file means that the process has ended and been reaped.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The state letter follows the program name in parentheses, and that name may itself hold
    // spaces and parentheses, so the last ")" is what counts. In "4711 (fake_godot) S 1" it is at
    // 16 and the letter at 18. Without any ")" the sum is 1, which the test below for more than 1
    // rejects.
    const qsizetype state = line.lastIndexOf(')') + 2;
    return state > 1 && state < line.size() && line.at(state) != 'Z';
}

// The launcher with both output streams on a pipe that the test holds open and never reads, as
// a pager that is never scrolled does.
class UnreadLauncher {
public:
    // A failed check leaves the constructor before the launcher is started. The object is still
    // complete then, and a test notices when it waits for the start.
    explicit UnreadLauncher(const QStringList& arguments, const QStringList& environment) {
        // With close-on-exec neither end of the pipe passes to the launcher by itself. It gets
        // only the copies made below, so the test remains the one holder of the read end.
        QVERIFY(::pipe2(m_pipe, O_CLOEXEC) == 0);
        // The same environment that the other tests give the launcher, with the extra variables on
        // top.
        m_process.setProcessEnvironment(Zindle::environmentWith(environment));
        // There is nobody to type an answer here, so reading standard input meets its end at once.
        m_process.setStandardInputFile(QProcess::nullDevice());
        // This runs in the child between fork and exec, where little more than plain system calls
        // is allowed. The descriptor is captured by value, and the copies that dup2 makes do not
        // have the close-on-exec flag, so they survive into the launcher.
        m_process.setChildProcessModifier([writeEnd = m_pipe[1]] {
            ::dup2(writeEnd, STDOUT_FILENO);
            ::dup2(writeEnd, STDERR_FILENO);
        });
        // The child has its copies once start has forked, so the test gives up its own write end
        // straight after. From then on the pipe is written by the launcher and the programs that
        // inherit its output.
        m_process.start(QStringLiteral(ZINDLE_BINARY_DIR "/zindle"), arguments);
        ::close(m_pipe[1]);
    }
    ~UnreadLauncher() {
        // The launcher may still be stuck in a write when a test fails, so it is killed and not
        // asked to end. The read end is closed last: closed earlier, that write would fail instead
        // of waiting.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        ::close(m_pipe[0]);
    }
    QProcess& process() { return m_process; }
    // How many bytes wait in the pipe.
    int unread() const {
        // Counts the bytes without taking them. Reading them would make room in the pipe and let
        // the launcher go on, which is what this class exists to prevent. A failed call counts as
        // an empty pipe.
        int bytes = 0;
        return ::ioctl(m_pipe[0], FIONREAD, &bytes) == 0 ? bytes : 0;
    }

private:
    // The read end comes first, then the write end. The second is closed in the constructor and
    // its number must not be used after that.
    int m_pipe[2] = {-1, -1};
    QProcess m_process;
};

// Call it only after started() has held. The system takes a process id of 0 as the caller's whole
// process group, so a signal for a launcher that never ran would hit the test itself. False means
// that the signal could not be sent.
bool signalLauncher(const Zindle& zindle, int signalNumber) {
    return ::kill(static_cast<pid_t>(zindle.pid()), signalNumber) == 0;
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot with the same name and
// "_data", and calls init() and cleanup() around every such run. Tests therefore cannot build on
// what an earlier one installed or served.
class TerminalCommandsTest : public QObject {
    Q_OBJECT

private:
    // Made anew in init() and dropped in cleanup(), so its server counts the requests of one run
    // alone. The static functions of SetupFixture work on the install folder and need no object.
    std::unique_ptr<SetupFixture> fixture;

    // The game, and the Godot 4 engine's archive (some 700 kB) at about 2 MB/s: a second and a
    // half of download, drawn many times on a terminal.
    void serveWithASlowEngineDownload() {
        // The engine has to be served the ordinary way first, because the slow response is read
        // from the archive in the fixture's work folder and then takes over the same address. The
        // bytes are the same, so the published checksum still fits.
        fixture->serveGame(godot4Game());
        fixture->serveEngine(EngineManager::godot4());
        auto slow = HttpTestServer::Response::fromFile(fixture->workFolder() + QLatin1Char('/') +
                                                       EngineManager::godot4().zipName);
        // Chunks of 32,000 bytes with 15 ms between them come to at most 32,000 / 0.015, about 2.1
        // million bytes a second.
        slow.chunkSize = 32'000;
        slow.chunkDelay = std::chrono::milliseconds(15);
        fixture->server().setRoute(SetupFixture::archivePath(EngineManager::godot4()), slow);
    }

private Q_SLOTS:
    // Clearing comes before a run and not only after one, so leftovers of a test that crashed or
    // was stopped cannot change the next result.
    void init() {
        SetupFixture::clearInstallation();
        fixture = std::make_unique<SetupFixture>();
    }

    void cleanup() {
        // A test that failed may leave the stand-in engine behind; it must not reach the next.
        for (const qint64 pid : enginesRunning())
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        // The server goes with the fixture, after the engines have been told to end.
        fixture.reset();
    }

    // A complete first run from an empty folder: both downloads, the setup, the game and its
    // ordinary end.
    void firstPlayPrintsEveryStateLineInOrderAndExitsZero() {
        fixture->serveGame(godot4Game());
        fixture->serveEngine(EngineManager::godot4());
        // The shipped launcher counts a game that ends by itself sooner than ten seconds as a
        // failure.
        Zindle zindle({QStringLiteral("play")}, {QStringLiteral("FAKE_GODOT_PLAY_MS=10500")});
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        // The list is compared as a whole, so a missing line, an extra one or a changed order
        // fails the test. The checksum comes before the engine, whose download is then checked
        // before it is unpacked, and "Ready" is the state after the game has ended.
        const QStringList expected = {
            QStringLiteral("Downloading: the game"),
            QStringLiteral("Setting up: unpacking the game"),
            QStringLiteral("Downloading: checksum for ") + godot4Label,
            QStringLiteral("Downloading: ") + godot4Label,
            QStringLiteral("Setting up: checking the engine download"),
            QStringLiteral("Setting up: unpacking the engine"),
            QStringLiteral("Setting up: First-time setup, this can take a minute or more"),
            QStringLiteral("Starting the game\u2026"),
            QStringLiteral("Playing"),
            QStringLiteral("Ready"),
        };
        QVERIFY2(zindle.out() == expected, qPrintable(zindle.report()));
        QCOMPARE(zindle.exitCode(), 0);
        // Without --verbose and without a terminal, standard error stays quiet.
        QVERIFY2(zindle.err().isEmpty(), qPrintable(zindle.report()));
    }

    // The narrow terminal has room for few parts of the line and the wide one for more. The third
    // row changes the width while the launcher is drawing.
    void theProgressLineFitsTheTerminalAndTheSpinnerTurns_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("resizedTo"); // 0: never resized
        QTest::newRow("40 columns") << 40 << 0;
        QTest::newRow("120 columns") << 120 << 0;
        QTest::newRow("120 columns, then 40") << 120 << 40;
    }

    // Reads the terminal while the launcher runs and examines the progress lines as they arrive.
    // The width has to be followed live, since a line is judged by the width it was drawn for.
    void theProgressLineFitsTheTerminalAndTheSpinnerTurns() {
        QFETCH(int, columns);
        QFETCH(int, resizedTo);
        // A download slow enough to be drawn many times, and an import of a while, which has no
        // measurable progress.
        serveWithASlowEngineDownload();
        // Standard error is on a terminal of the given width, which is what makes the launcher
        // draw progress at all. The game ends after 100 ms, which counts as a failure and keeps
        // the run short.
        Zindle terminal(
            {QStringLiteral("play")},
            {QStringLiteral("FAKE_GODOT_IMPORT_MS=2000"), QStringLiteral("FAKE_GODOT_PLAY_MS=100")},
            Zindle::Terminal::errors(columns));
        // The width that new lines are measured against. It changes once at most, after the
        // resize.
        int width = columns;
        // How many of the collected lines have been dealt with, used as the index of the next one.
        qsizetype checked = 0;
        // A part ends in a byte count, a speed, the time left, an ellipsis, or the import's count.
        const QRegularExpression shape(
            QStringLiteral("^(\\[[#-]+\\] +\\d+%|\\d+%|[|/\\-\\\\])"
                           "(  .*(bytes|kB|MB|GB|/s|left|\u2026|of \\d[\\d,]*))?$"));
        // The spinner's frames in the order they were drawn, with a repeated frame kept once. Its
        // length therefore tells how often the spinner moved, not how often the line was redrawn.
        QStringList spinner;
        const QDeadlineTimer deadline(120'000);
        // The last read returns false, but the lines it brought are still examined before the loop
        // ends. Leaving the loop because of the deadline is told apart afterwards.
        for (bool running = true; running && !deadline.hasExpired();) {
            running = terminal.readTerminal(50);
            const QStringList lines = progressLines(terminal.terminalOutput());
            for (; checked < lines.size(); ++checked) {
                const QString& line = lines.at(checked);
                // The last column stays free, and a part is shown whole or not at all.
                QVERIFY2(line.size() < width, qPrintable(line));
                // For example "[##--] 50%  350 kB" fits the pattern, and so does a bar or a
                // spinner frame with nothing behind it. A text cut to "[##--] 50%  350 k" does
                // not, because it no longer ends in a whole unit.
                QVERIFY2(shape.match(line).hasMatch(), qPrintable(line));
                // A spinner line is one frame alone or a frame and a space, as in "/  Godot is
                // preparing". A bar has "#" or "-" in second place and a bare percentage has a
                // digit or "%", so neither is taken for a frame.
                if (line.size() == 1 || line.at(1) == QLatin1Char(' '))
                    if (spinner.isEmpty() || spinner.last() != line.left(1))
                        spinner << line.left(1);
            }
            // The width changes only after more than five lines, so that both widths are really
            // tested. Afterwards width equals resizedTo, which keeps this from happening twice.
            if (resizedTo && width != resizedTo && checked > 5) {
                terminal.resizeTerminal(resizedTo);
                // Lines drawn before the new width was read may still be wide.
                terminal.readTerminal(500);
                // Everything drawn up to here is passed over, since it cannot be told which of the
                // two widths a line was drawn for. Checking goes on with the next one.
                checked = progressLines(terminal.terminalOutput()).size();
                width = resizedTo;
            }
        }
        // Without this a launcher that hangs would pass on the lines it drew before.
        QVERIFY(!deadline.hasExpired());
        QVERIFY2(checked > 5, qPrintable(QString::number(checked)));
        // The two-second import turns the spinner through its frames.
        QVERIFY2(spinner.size() >= 4, qPrintable(spinner.join(u' ')));
        // The code for a run that ended in a failure, here the game that closed after 100 ms.
        QCOMPARE(terminal.exitCode(), 1);
    }

    // In the C locale, as in many containers and service units, a terminal shows no "…" or "·":
    // the lines and the progress bar come in ASCII, in English or in the language asked for
    // (French and Spanish, without their accents).
    void aLocaleWithoutUtf8GetsAsciiLines_data() {
        // The first column is added to the environment. LC_ALL=C decides which characters can be
        // shown, while LANGUAGE still chooses the words. The expected texts are written as they
        // should arrive, "Demarrage" for "Démarrage" and three dots for the ellipsis.
        QTest::addColumn<QStringList>("language");
        QTest::addColumn<QString>("preparing"); // the progress line's text during the import
        QTest::addColumn<QString>("starting");
        QTest::newRow("English") << QStringList{} << "Godot is preparing the game's files..."
                                 << "Starting the game...";
        QTest::newRow("French") << QStringList{QStringLiteral("LANGUAGE=fr")}
                                << "Godot prepare les fichiers du jeu..."
                                << "Demarrage du jeu...";
        QTest::newRow("Spanish") << QStringList{QStringLiteral("LANGUAGE=es")}
                                 << "Godot esta preparando los archivos del juego..."
                                 << "Iniciando el juego...";
    }
    // Looks at both ways out of the launcher: the bytes drawn on the terminal through standard
    // error, and the state lines on standard output, which go through a different path here.
    void aLocaleWithoutUtf8GetsAsciiLines() {
        QFETCH(QStringList, language);
        QFETCH(QString, preparing);
        QFETCH(QString, starting);
        serveWithASlowEngineDownload();
        Zindle terminal({QStringLiteral("play")},
                        QStringList{QStringLiteral("LC_ALL=C"),
                                    QStringLiteral("FAKE_GODOT_IMPORT_MS=300"),
                                    QStringLiteral("FAKE_GODOT_PLAY_MS=100")} +
                            language,
                        Zindle::Terminal::errors(120));
        // The loop needs no body, since each read adds to what terminalOutput() returns. The
        // terminal has to be read while the launcher runs, or its output would pile up.
        const QDeadlineTimer deadline(120'000);
        while (terminal.readTerminal(50) && !deadline.hasExpired()) {
        }
        QVERIFY2(terminal.finish(), qPrintable(terminal.report()));
        const QByteArray drawn = terminal.terminalOutput();
        // The search is on the bytes as they came, before any decoding. In UTF-8 a character
        // outside ASCII consists of bytes from 0x80 up, the ellipsis for example of e2 80 a6. The
        // cast is needed because char may be signed, and such a byte would then compare as
        // negative.
        const auto nonAscii = std::find_if(drawn.begin(), drawn.end(),
                                           [](char c) { return static_cast<uchar>(c) >= 0x80; });
        QVERIFY2(nonAscii == drawn.end(), drawn.constData());
        // Text after a percentage shows that the download line was really drawn, and the next
        // check does the same for the import. Otherwise a launcher that draws nothing would pass
        // as pure ASCII.
        QVERIFY2(!progressLines(drawn).filter(QStringLiteral("%  ")).isEmpty(), drawn.constData());
        QVERIFY2(!progressLines(drawn).filter(QStringLiteral("  ") + preparing).isEmpty(),
                 drawn.constData());
        const QStringList out = terminal.out();
        QVERIFY2(out.contains(starting), qPrintable(terminal.report()));
        for (const QString& line : out)
            QVERIFY2(
                std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x80; }),
                qPrintable(line));
    }

    // The terminal tells an ending in the window's words: the report it prints and the log it
    // keeps say the same.
    void playEndingInNeedsPrintsTheFailureReport_data() {
        QTest::addColumn<QString>("ending"); // the stand-in game's variable
        QTest::addColumn<QString>("words");
        QTest::newRow("exit 0 too soon") << "FAKE_GODOT_PLAY_EXIT=0"
                                         << "exited with code 0";
        QTest::newRow("exit 3") << "FAKE_GODOT_PLAY_EXIT=3"
                                << "exited with code 3";
        QTest::newRow("signal 6") << "FAKE_GODOT_PLAY_SIGNAL=6"
                                  << "ended by signal 6 (aborted)";
        QTest::newRow("signal 9") << "FAKE_GODOT_PLAY_SIGNAL=9"
                                  << "ended by signal 9 (killed)";
        QTest::newRow("signal 11") << "FAKE_GODOT_PLAY_SIGNAL=11"
                                   << "ended by signal 11 (segmentation fault)";
        QTest::newRow("signal 15") << "FAKE_GODOT_PLAY_SIGNAL=15"
                                   << "ended by signal 15 (terminated)";
    }

    // Follows one ending through the three places that tell it: the state line, the printed report
    // and the log file.
    void playEndingInNeedsPrintsTheFailureReport() {
        QFETCH(QString, ending);
        QFETCH(QString, words);
        installReadyGame();
        Zindle zindle({QStringLiteral("play")}, {QStringLiteral("FAKE_GODOT_PLAY_MS=100"), ending});
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        QCOMPARE(zindle.exitCode(), 1);
        const QStringList out = zindle.out();
        // The checks below read the first three lines by index and then quote the rest, so a
        // shorter output has to stop the test here.
        QVERIFY2(out.size() > 3, qPrintable(zindle.report()));
        QCOMPARE(out.at(0), QStringLiteral("Starting the game\u2026"));
        QCOMPARE(out.at(1), QStringLiteral("Needs something: the game closed unexpectedly"));
        // The time is told in whole seconds, so a game of 100 ms ran for 0 of them. The printed
        // report adds an introduction to the log lines after this sentence, while the log file
        // ends with the sentence itself.
        const QString sentence =
            QStringLiteral("The game ") + words + QStringLiteral(" after 0 seconds.");
        QCOMPARE(out.at(2), sentence + QStringLiteral(" Last lines of the log:"));
        QVERIFY2(!zindle.out().join(u' ').contains(QStringLiteral("exit code")),
                 qPrintable(zindle.report()));
        // The report quotes the log, which starts with the game runner's line.
        QVERIFY(out.mid(3).join(QLatin1Char('\n')).contains(QStringLiteral("Starting: ")));
        // Last, where the whole log of the run is kept.
        const QString logFile = PlatformProfile::current().lastRunLogFile();
        QCOMPARE(out.last(), QStringLiteral("The log of this run is in ") + logFile);
        QFile kept(logFile);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(kept.readAll());
        // The log is checked at both ends: the line written when the game was started, and the
        // sentence added once it had ended. A log cut off at either side fails.
        QVERIFY2(text.startsWith(QStringLiteral("Starting: ")) &&
                     text.endsWith(sentence + QLatin1Char('\n')),
                 qPrintable(text));
    }

    void setupFailureEndsInNeedsWithItsReason() {
        // The engine alone is set up: a first setup's would overlap the game's unpacking, which
        // its failure may cut short.
        SetupFixture::installGame(godot4Game());
        // The test depends on the engine as served with false making the setup fail, while the
        // game itself is already in place.
        fixture->serveEngine(EngineManager::godot4(), false);
        Zindle zindle({QStringLiteral("play"), QStringLiteral("--verbose")});
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        QCOMPARE(zindle.exitCode(), 1);
        // The state line, then where the log is kept.
        const QString last = zindle.out().value(zindle.out().size() - 2);
        // The state line is the last but one. Fetching it with value() gives an empty text when
        // there are too few lines, so this check fails with the report instead of the test
        // breaking off.
        QVERIFY2(last.startsWith(QStringLiteral("Needs something: ")), qPrintable(zindle.report()));
        QCOMPARE(zindle.out().last(),
                 TerminalRules::logFileLine(PlatformProfile::current().lastRunLogFile()));
        // The reason is the state line without its opening words: "Needs something: X" has to
        // appear as "Problem: X" in the verbose output, as a whole line.
        QVERIFY(zindle.err().contains(QStringLiteral("Problem: ") +
                                      last.mid(QStringLiteral("Needs something: ").size())));
        // The game stays installed for the next try.
        QVERIFY(
            QFileInfo::exists(SetupFixture::installedRoot() + QStringLiteral("/project.godot")));
    }

    // The rows differ in how much is thrown away, which shows in the printed setup steps and in
    // how often the engine's archive is fetched.
    void updateAndReinstallDownloadAgainThenPlay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("setupLines");
        QTest::addColumn<int>("engineDownloads");
        const QString unpackingGame = QStringLiteral("Setting up: unpacking the game");
        const QString importing =
            QStringLiteral("Setting up: First-time setup, this can take a minute or more");
        // New game files have to be imported again, so that step stays although the engine is
        // kept.
        QTest::newRow("update keeps the engine")
            << QStringList{QStringLiteral("update")}
            << QStringList{QStringLiteral("Downloading: the game"), unpackingGame, importing} << 0;
        // The option answers the question that would otherwise stop the command, as there is no
        // terminal to ask on.
        QTest::newRow("reinstall --yes replaces both")
            << QStringList{QStringLiteral("reinstall"), QStringLiteral("--yes")}
            << QStringList{QStringLiteral("Downloading: the game"),
                           unpackingGame,
                           QStringLiteral("Downloading: checksum for ") + godot4Label,
                           QStringLiteral("Downloading: ") + godot4Label,
                           QStringLiteral("Setting up: checking the engine download"),
                           QStringLiteral("Setting up: unpacking the engine"),
                           importing}
            << 1;
    }

    void updateAndReinstallDownloadAgainThenPlay() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, setupLines);
        QFETCH(int, engineDownloads);
        installReadyGame();
        fixture->serveGame(godot4Game());
        // The engine is served for both rows. An update that fetched it without need would
        // therefore succeed, and show up in the count below.
        fixture->serveEngine(EngineManager::godot4());
        // A game that ends at once counts as failed, which ends the run quickly.
        Zindle zindle(arguments, {QStringLiteral("FAKE_GODOT_PLAY_MS=100")});
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        QCOMPARE(zindle.exitCode(), 1);
        const QStringList expected =
            setupLines + QStringList{QStringLiteral("Starting the game\u2026"),
                                     QStringLiteral("Needs something: the game closed "
                                                    "unexpectedly")};
        // Only the beginning is compared, because the failure report with lines of the log follows
        // it.
        QVERIFY2(zindle.out().mid(0, expected.size()) == expected, qPrintable(zindle.report()));
        // One fetch shows that the installed game was not taken as good enough, and that it was
        // not downloaded twice. Only GET requests count, so a HEAD request for a size would not
        // disturb this.
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath(), "GET"), 1);
        QCOMPARE(fixture->server().requestCount(SetupFixture::archivePath(EngineManager::godot4()),
                                                "GET"),
                 engineDownloads);
    }

    // Runs the same command on an empty and on a ready installation, within one test, to show that
    // the answer follows what is on disk.
    void statusBeforeAndAfterInstalling() {
        fixture->serveGame(godot4Game());
        // As long as no game is there to tell which engine it needs, the size estimate goes by the
        // Godot 3 archive, so that one is served.
        fixture->serveEngine(EngineManager::godot3());
        {
            Zindle zindle({QStringLiteral("status")});
            QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
            QCOMPARE(zindle.exitCode(), 0);
            // These three lines are known exactly. The fourth depends on the size of the served
            // archives, so only its beginning is checked.
            const QStringList expected = {
                QStringLiteral("State: Not downloaded"),
                QStringLiteral("Install folder: ") + EngineManager::base(),
                QStringLiteral("Save folder: ") + savesFolder(QStringLiteral("grix")) +
                    QStringLiteral(" (not yet)"),
            };
            const QStringList out = zindle.out();
            QVERIFY2(out.size() == 4 && out.mid(0, 3) == expected, qPrintable(zindle.report()));
            QVERIFY2(out.at(3).startsWith(QStringLiteral("Download size: about ")),
                     qPrintable(zindle.report()));
        }
        installReadyGame();
        // The folder for saves is made by the test, since no game has run that could have made it.
        // This turns the end of its line from "(not yet)" to "(exists)".
        QVERIFY(QDir().mkpath(savesFolder(QStringLiteral("Grix Test"))));
        {
            Zindle zindle({QStringLiteral("status")});
            QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
            QCOMPARE(zindle.exitCode(), 0);
            // The expected lines come from the launcher's own rules, fed with facts that the test
            // collects itself. A few lines are compared literally as well, since a mistake in the
            // shared rules would otherwise appear on both sides and go unnoticed.
            StatusFacts facts;
            facts.state = AppState::ready();
            facts.info = ProjectInspector::inspect(SetupFixture::installedRoot());
            facts.installFolder = EngineManager::base();
            facts.saveFolder = savesFolder(QStringLiteral("Grix Test"));
            facts.saveFolderExists = true;
            QVERIFY2(zindle.out() == TerminalRules::statusLines(facts),
                     qPrintable(zindle.report()));
            QCOMPARE(zindle.out().at(0), QStringLiteral("State: Ready"));
            QCOMPARE(zindle.out().at(1), QStringLiteral("Game: Grix Test"));
            QVERIFY(zindle.out().contains(QStringLiteral("Controls:")));
            QVERIFY(zindle.out().last().endsWith(QStringLiteral(" (exists)")));
        }
    }

    // Status in the user's language, and the size in its numbers: each line whole, the
    // folders as they are, the size (of a game of some megabytes) with the language's decimal
    // separator.
    void statusSpeaksTheUsersLanguage_data() {
        // LANGUAGE picks the words and LC_ALL the form of numbers. The lines are regular
        // expressions anchored at both ends, so nothing may stand before or after the text, and
        // real parentheses are escaped. "\\d,\\d" asks for a comma between the digits.
        QTest::addColumn<QStringList>("environment");
        // Patterns; "{install}" and "{saves}" stand for the folders.
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("German") << QStringList{QStringLiteral("LANGUAGE=de"),
                                               QStringLiteral("LC_ALL=de_DE.UTF-8")}
                                << QStringList{QStringLiteral("^Zustand: Nicht heruntergeladen$"),
                                               QStringLiteral("^Installationsordner: {install}$"),
                                               QStringLiteral("^Ordner für Spielstände: {saves} "
                                                              "\\(noch nicht vorhanden\\)$"),
                                               QStringLiteral("^Downloadgröße: etwa \\d,\\d MB$")};
        // French puts a no-break space before a colon.
        QTest::newRow("French")
            << QStringList{QStringLiteral("LANGUAGE=fr"), QStringLiteral("LC_ALL=fr_FR.UTF-8")}
            << QStringList{QStringLiteral("^État\u00a0: Non téléchargé$"),
                           QStringLiteral("^Dossier d'installation\u00a0: {install}$"),
                           QStringLiteral("^Dossier de sauvegardes\u00a0: {saves} "
                                          "\\(pas encore créé\\)$"),
                           QStringLiteral("^Taille du téléchargement\u00a0: environ \\d,\\d Mo$")};
        QTest::newRow("Spanish")
            << QStringList{QStringLiteral("LANGUAGE=es"), QStringLiteral("LC_ALL=es_ES.UTF-8")}
            << QStringList{QStringLiteral("^Estado: No descargado$"),
                           QStringLiteral("^Carpeta de instalación: {install}$"),
                           QStringLiteral("^Carpeta de partidas guardadas: {saves} \\(aún no\\)$"),
                           QStringLiteral("^Tamaño de la descarga: unos \\d,\\d MB$")};
    }

    void statusSpeaksTheUsersLanguage() {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, lines);
        SetupFixture::Game game = godot4Game();
        // The archive has to be larger than a megabyte for its size to be written with a decimal.
        // Random bytes hardly shrink when packed, whereas a regular filling would.
        QByteArray music(1'500'000, Qt::Uninitialized);
        // The fixed seed gives the same bytes, and so the same size, on every run.
        QRandomGenerator random(41);
        // 1,500,000 bytes are 375,000 numbers of four bytes, with nothing left over, so the whole
        // uninitialized buffer is filled.
        random.fillRange(reinterpret_cast<quint32*>(music.data()), music.size() / 4);
        game.files.append({QStringLiteral("music.ogg"), music});
        fixture->serveGame(game);
        fixture->serveEngine(EngineManager::godot3());
        Zindle zindle({QStringLiteral("status")}, environment);
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        QCOMPARE(zindle.exitCode(), 0);
        const QStringList out = zindle.out();
        QVERIFY2(out.size() == lines.size(), qPrintable(zindle.report()));
        // Line i has to match pattern i, so the order of the facts is tested along with their
        // wording.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString line = lines.at(i);
            // The folders are escaped before they go into the pattern, because a dot or a plus in
            // a path would otherwise act as an operator and not stand for itself.
            line.replace(QStringLiteral("{install}"),
                         QRegularExpression::escape(EngineManager::base()));
            line.replace(QStringLiteral("{saves}"),
                         QRegularExpression::escape(savesFolder(QStringLiteral("grix"))));
            QVERIFY2(QRegularExpression(line).match(out.at(i)).hasMatch(),
                     qPrintable(zindle.report()));
        }
    }

    // The date in the user's locale; the words stay in the language the user asked for first.
    // A month of ASCII letters: without that locale on the machine, the terminal writes ASCII.
    void statusSaysWhenTheGameWasInstalled_data() {
        QTest::addColumn<QStringList>("locale");
        QTest::addColumn<QString>("line");
        QTest::newRow("C") << QStringList{} << "Installed: 2026-02-04 05:06";
        QTest::newRow("German dates, English words")
            << QStringList{QStringLiteral("LC_ALL=de_DE.UTF-8"), QStringLiteral("LANGUAGE=en")}
            << "Installed: Mittwoch, 4. Februar 2026 05:06";
    }

    void statusSaysWhenTheGameWasInstalled() {
        QFETCH(QStringList, locale);
        QFETCH(QString, line);
        installReadyGame();
        // The time is given in UTC and shown with TZ=UTC, so 05:06 has to come out unchanged. In
        // another zone the hour, and perhaps the day, would differ from the expected line.
        const QDateTime installed(QDate(2026, 2, 4), QTime(5, 6), QTimeZone::utc());
        SetupFixture::recordInstall({}, installed, installed);
        // The time is shown in the user's zone; this one has no daylight saving to guess.
        Zindle zindle({QStringLiteral("status")}, QStringList{QStringLiteral("TZ=UTC")} + locale);
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        QCOMPARE(zindle.exitCode(), 0);
        const QStringList out = zindle.out();
        // The place of the date is part of the test: it has to follow the licence line directly. A
        // licence line that is missing gives -1, which the check for more than 0 catches.
        const qsizetype licence =
            out.indexOf(QStringLiteral("Licence: ") +
                        ProjectInspector::inspect(SetupFixture::installedRoot()).licenseName);
        QVERIFY2(licence > 0, qPrintable(zindle.report()));
        QCOMPARE(out.value(licence + 1), line);
    }

    // Status always asks the game host (the user asked), even right after an answer, and says
    // what it answered after every other fact; nothing is downloaded.
    void statusAsksTheGameHostAboutAnUpdate_data() {
        // The first column says how the game host behaves, the second how status puts it into
        // words.
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("line");
        QTest::newRow("another archive") << "changed"
                                         << "Update: available";
        QTest::newRow("not modified") << "same"
                                      << "Update: none";
        QTest::newRow("no answer") << "down"
                                   << "Update: unknown (the game host did not answer)";
    }

    void statusAsksTheGameHostAboutAnUpdate() {
        QFETCH(QString, host);
        QFETCH(QString, line);
        installReadyGame();
        // The record holds what the host said about the installed archive: its tag, its date and
        // its size. The date of installation is a day ago and the other time is now, so an answer
        // has only just been received.
        SetupFixture::recordInstall({"\"grix-1\"", "Tue, 01 Dec 2026 10:00:00 GMT", 5000},
                                    QDateTime::currentDateTimeUtc().addDays(-1),
                                    QDateTime::currentDateTimeUtc());
        auto archive = HttpTestServer::Response::ok(QByteArray(5000, 'z'));
        // The tag decides the result: "grix-2" differs from the recorded one and means a new
        // archive, "grix-1" means the same one as before.
        archive.etag = host == QStringLiteral("changed") ? "\"grix-2\"" : "\"grix-1\"";
        fixture->server().setRoute(SetupFixture::gamePath(), archive);
        if (host == QStringLiteral("down"))
            fixture->server().stop();
        Zindle zindle({QStringLiteral("status")});
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        QCOMPARE(zindle.exitCode(), 0);
        const QStringList out = zindle.out();
        QCOMPARE(out.value(0), QStringLiteral("State: Ready"));
        QVERIFY2(out.last() == line, qPrintable(zindle.report()));
        // The update line is last and the folder for saves directly before it, so the answer of
        // the host comes after the facts known locally.
        QVERIFY2(out.at(out.size() - 2).startsWith(QStringLiteral("Save folder: ")),
                 qPrintable(zindle.report()));
        QVERIFY(zindle.err().isEmpty());
        // The question is put without a GET request, so no archive is transferred whatever the
        // host answers.
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath(), "GET"), 0);
        if (host != QStringLiteral("down")) {
            // One question with the record's conditions, and nothing else: an installed game's
            // status has no download size to ask for.
            QCOMPARE(fixture->server()
                         .requestHeaders(SetupFixture::gamePath(), "If-None-Match")
                         .count("\"grix-1\""),
                     1);
            QCOMPARE(fixture->server().totalRequestCount(), 1);
            // The answer is also kept in the install record, where a later run can find it.
            QCOMPARE(InstallRecord::read().value().changed, host == QStringLiteral("changed"));
        }
    }

    // The size is still being estimated when the facts are printed, or already known: an
    // engine address that is not one ends the estimate at once.
    void statusOfAGameWithoutItsEngineGivesTheAnswerBeforeTheSize_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("size");
        QTest::newRow("estimate pending") << QStringList{} << "Download size: about ";
        QTest::newRow("estimate already over")
            << QStringList{QStringLiteral("ZINDLE_ENGINE_BASE_URL=http://not a host")}
            << "Download size: unknown (no answer from the host)";
    }

    void statusOfAGameWithoutItsEngineGivesTheAnswerBeforeTheSize() {
        QFETCH(QStringList, environment);
        QFETCH(QString, size);
        // Only the game is installed. There is thus something to ask an update for and something
        // left to download, so both lines at the end are expected.
        SetupFixture::installGame(godot4Game());
        const QDateTime installed = QDateTime::currentDateTimeUtc().addDays(-1);
        // The record has a tag but no date, and -1 in place of the size. The tag alone has to be
        // enough to notice another archive.
        SetupFixture::recordInstall({"\"grix-1\"", {}, -1}, installed, installed);
        fixture->serveGame(godot4Game());
        fixture->serveEngine(EngineManager::godot3());
        // The real archive with a new tag serves both questions, the one for an update and the one
        // for the size. It replaces the route that serveGame has set.
        auto archive = HttpTestServer::Response::fromFile(fixture->gameArchive());
        archive.etag = "\"grix-2\"";
        fixture->server().setRoute(SetupFixture::gamePath(), archive);
        Zindle zindle({QStringLiteral("status")}, environment);
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        const QStringList out = zindle.out();
        // The game is on disk: its setup has not finished.
        QCOMPARE(out.value(0), QStringLiteral("State: Setup not finished"));
        // The answer about the update stands before the size in both rows, also where the size is
        // known at once. The order therefore does not depend on which of them is ready first.
        QVERIFY2(out.size() >= 3 && out.at(out.size() - 2) == QStringLiteral("Update: available"),
                 qPrintable(zindle.report()));
        QVERIFY2(out.last().startsWith(size), qPrintable(zindle.report()));
        // A size that arrives late must not lead to a second line beside an earlier one.
        QCOMPARE(out.filter(QStringLiteral("Download size: ")).size(), 1);
    }

    // Compares the whole output in the C locale with that in the usual test environment, for a
    // command that needs no installation and for one that describes it.
    void aLocaleWithoutUtf8ChangesNothingOnTheTerminal() {
        installReadyGame();
        // As in many containers and service units; newer Qt warns about it while it starts.
        const QStringList cLocale = {QStringLiteral("LC_ALL=C")};
        for (const QStringList& arguments :
             {QStringList{QStringLiteral("--version")}, QStringList{QStringLiteral("status")}}) {
            // One after the other: a status taken while another launcher works says so.
            Zindle inUtf8(arguments);
            QVERIFY2(inUtf8.finish(), qPrintable(inUtf8.report()));
            Zindle inC(arguments, cLocale);
            QVERIFY2(inC.finish(), qPrintable(inC.report()));
            QCOMPARE(inC.exitCode(), 0);
            QVERIFY2(inC.err().isEmpty(), qPrintable(inC.report()));
            // Two empty outputs would be equal too, so there has to be some output first.
            QVERIFY2(!inC.out().isEmpty() && inC.out() == inUtf8.out(),
                     qPrintable(inC.report() + QLatin1Char('\n') + inUtf8.report()));
        }
    }

    void statusWithoutAnyServerStillAnswers() {
        // Nothing listens there: both probes fail, and status shows no estimate.
        fixture->server().stop();
        Zindle zindle({QStringLiteral("status")});
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        // Status reports what it knows, and a host that cannot be reached does not make the
        // command fail.
        QCOMPARE(zindle.exitCode(), 0);
        QCOMPARE(zindle.out().size(), 4);
        QCOMPARE(zindle.out().first(), QStringLiteral("State: Not downloaded"));
        QCOMPARE(zindle.out().last(),
                 QStringLiteral("Download size: unknown (no answer from the host)"));
    }

    void statusAgainstASilentHostPrintsTheFactsAtOnceAndTheSizeLast() {
        // The host takes every request and never answers.
        auto silent = HttpTestServer::Response::ok({});
        // The connection is accepted and then nothing comes, so unlike with a stopped server only
        // a time limit of the launcher's own can end the wait.
        silent.silent = true;
        fixture->server().setRoute(SetupFixture::gamePath(), silent);
        fixture->server().setRoute(SetupFixture::archivePath(EngineManager::godot3()), silent);
        // The clock starts before the launcher does, so starting up counts towards the limit as
        // well.
        QElapsedTimer clock;
        clock.start();
        Zindle zindle({QStringLiteral("status")});
        // Every other fact is there long before the size is given up on.
        QVERIFY2(zindle.waitForOutputLineStartingWith(QStringLiteral("Save folder: "), 5'500),
                 qPrintable(zindle.report()));
        // The size must still be missing when the last of the other facts is there. This shows
        // that the facts are printed while the estimate is pending, and not held back for it.
        QVERIFY(!zindle.out().last().startsWith(QStringLiteral("Download size: ")));
        // The wait gets what is left of six seconds in all: if the facts took 1,200 ms, 4,800 ms
        // remain.
        QVERIFY2(zindle.finish(6'000 - int(clock.elapsed())), qPrintable(zindle.report()));
        QVERIFY2(clock.elapsed() < 6'000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(zindle.exitCode(), 0);
        QCOMPARE(zindle.out().size(), 4);
        QCOMPARE(zindle.out().last(),
                 QStringLiteral("Download size: unknown (no answer from the host)"));
        // Shows that the launcher did ask, and did not give up on the size without trying.
        QVERIFY(fixture->server().totalRequestCount() >= 1);
    }

    void withoutAHomeFolderEveryCommandRefusesAndWritesNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("status") << QStringList{QStringLiteral("status")};
        QTest::newRow("play") << QStringList{QStringLiteral("play")};
        QTest::newRow("remove") << QStringList{QStringLiteral("remove"), QStringLiteral("--yes")};
    }

    void withoutAHomeFolderEveryCommandRefusesAndWritesNothing() {
        QFETCH(QStringList, arguments);
        // What the standard folders fall back to without a home: the file system's root.
        const QString atRoot = QStringLiteral("/.local/share/Grix Ridar 3D.lock");
        // The file may exist already on the machine, so what counts is that the launcher does not
        // change this.
        const bool wasThere = QFileInfo::exists(atRoot);
        // The variables are set to nothing and not removed. By the rules for these folders an
        // empty value counts like a missing one.
        Zindle zindle(arguments,
                      {QStringLiteral("HOME="), QStringLiteral("XDG_DATA_HOME="),
                       QStringLiteral("XDG_CONFIG_HOME="), QStringLiteral("XDG_CACHE_HOME="),
                       QStringLiteral("XDG_STATE_HOME="), QStringLiteral("XDG_RUNTIME_DIR=")});
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        QCOMPARE(zindle.exitCode(), 1);
        QVERIFY2(zindle.err().contains(PlatformProfile::noDataFolderMessage()),
                 qPrintable(zindle.report()));
        QVERIFY(zindle.out().isEmpty());
        QCOMPARE(QFileInfo::exists(atRoot), wasThere);
    }

    // Each folder comes from its own variable or from HOME, taken as bytes; a home whose name
    // is not UTF-8 is given by a shell, since the test's own strings cannot hold it.
    void everyFolderComesFromItsVariableOrTheHome_data() {
        QTest::addColumn<QStringList>("set");
        QTest::addColumn<bool>("homeNotUtf8");
        QTest::addColumn<QString>("refusal"); // the variable the refusal names; empty: it runs
        // Taken over from the test's own environment, so that a launcher which is allowed to run
        // works in the test's folder and not in the user's.
        const QString data =
            QStringLiteral("XDG_DATA_HOME=") + qEnvironmentVariable("XDG_DATA_HOME");
        const QString config =
            QStringLiteral("XDG_CONFIG_HOME=") + qEnvironmentVariable("XDG_CONFIG_HOME");
        const QString cache =
            QStringLiteral("XDG_CACHE_HOME=") + QDir::tempPath() + QStringLiteral("/own-cache");
        const QString state =
            QStringLiteral("XDG_STATE_HOME=") + QDir::tempPath() + QStringLiteral("/own-state");
        // Three folders are missing here and the refusal names the cache folder, so the order in
        // which they are looked up shows. In the next two rows just one is missing.
        QTest::newRow("no home, only the data folder's variable")
            << QStringList{data} << false << QStringLiteral("XDG_CACHE_HOME");
        QTest::newRow("no home, no state folder")
            << QStringList{data, cache, config} << false << QStringLiteral("XDG_STATE_HOME");
        QTest::newRow("no home, no settings folder")
            << QStringList{data, cache, state} << false << QStringLiteral("XDG_CONFIG_HOME");
        QTest::newRow("no home, every folder's own variable")
            << QStringList{data, cache, state, config} << false << QString();
        // Such a home counts as no home, and the refusal names the first folder that would have
        // come from it.
        QTest::newRow("a home that is not UTF-8")
            << QStringList{} << true << QStringLiteral("XDG_DATA_HOME");
        QTest::newRow("a home that is not UTF-8, the data folder's variable")
            << QStringList{data} << true << QStringLiteral("XDG_CACHE_HOME");
        QTest::newRow("a home that is not UTF-8, every folder's own variable")
            << QStringList{data, cache, state, config} << true << QString();
    }

    void everyFolderComesFromItsVariableOrTheHome() {
        QFETCH(QStringList, set);
        QFETCH(bool, homeNotUtf8);
        QFETCH(QString, refusal);
        // The parent of the home that the shell makes. It stays empty in the rows without one, and
        // the last check counts its entries.
        const QTemporaryDir homes;
        QStringList environment{QStringLiteral("HOME="),
                                QStringLiteral("XDG_DATA_HOME="),
                                QStringLiteral("XDG_CONFIG_HOME="),
                                QStringLiteral("XDG_CACHE_HOME="),
                                QStringLiteral("XDG_STATE_HOME="),
                                QStringLiteral("HOMES=") + homes.path()};
        // Added after the emptied variables of the same names, since the later entry has to win
        // for the row to mean anything.
        environment << set;
        const QStringList atRoot{QStringLiteral("/.cache/zindle"),
                                 QStringLiteral("/.local/state/zindle"),
                                 QStringLiteral("/.config/zindle")};
        // As these places may exist before the test, their state is noted now and compared at the
        // end.
        QList<bool> wereThere;
        for (const QString& path : atRoot)
            wereThere << QFileInfo::exists(path);
        // The shell makes the home "h" followed by the bytes ff fe, and starts the launcher.
        const QString script = QStringLiteral(
            "z=$1; shift; if [ \"$NOT_UTF8\" = 1 ]; then HOME=\"$HOMES/h$(printf '\\377\\376')\"; "
            "mkdir \"$HOME\"; export HOME; fi; exec \"$z\" \"$@\"");
        environment << QStringLiteral("NOT_UTF8=") + (homeNotUtf8 ? u'1' : u'0');
        // The shell takes the text after the script as $0, and the launcher's path as $1, which
        // the script moves into z. What remains, "play", goes to the launcher. Because of exec the
        // launcher replaces the shell, so the exit code is its own.
        Zindle zindle({QStringLiteral("-c"), script, QStringLiteral("sh"),
                       QStringLiteral(ZINDLE_BINARY_DIR "/zindle"), QStringLiteral("play")},
                      environment, {}, QStringLiteral("/bin/sh"));
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        if (refusal.isEmpty()) {
            // Nothing is served: the run goes as far as the download, and fails there.
            QVERIFY2(zindle.out().contains(QStringLiteral("Downloading: the game")),
                     qPrintable(zindle.report()));
        } else {
            QCOMPARE(zindle.exitCode(), 1);
            QVERIFY2(zindle.err().size() == 1 && zindle.err().first().contains(refusal),
                     qPrintable(zindle.report()));
            QVERIFY(zindle.out().isEmpty());
        }
        for (qsizetype i = 0; i < atRoot.size(); ++i)
            QCOMPARE(QFileInfo::exists(atRoot.at(i)), wereThere.at(i));
        // No folder beside the home, named by a lossy conversion of its name (counted as bytes:
        // the folder listing of Qt leaves out a name it cannot convert).
        const std::filesystem::path besideHome(QFile::encodeName(homes.path()).toStdString());
        // One entry is the home made by the shell, and in the other rows there is none. A launcher
        // that turned the name into text and back would make a second folder next to it, and the
        // count would be 2.
        const auto entries = std::distance(std::filesystem::directory_iterator(besideHome),
                                           std::filesystem::directory_iterator());
        QCOMPARE(int(entries), homeNotUtf8 ? 1 : 0);
    }

    // Gives the launcher addresses with a user name and a password, and searches what it prints
    // and stores for either of them: the output, the log, the install record and the files left in
    // the downloads folder.
    void anAddressWithAPasswordIsNeverLoggedStoredOrPrinted() {
        fixture->serveGame(godot4Game());
        fixture->serveEngine(EngineManager::godot4());
        // Only this copy carries the name and the password. The addresses that the fixture returns
        // later are without them, and are the form expected in the output.
        QUrl base = fixture->server().baseUrl();
        base.setUserName(QStringLiteral("zuser"));
        base.setPassword(QStringLiteral("zsecret"));
        const QStringList hosts{QStringLiteral("ZINDLE_GAME_BASE_URL=") + base.toString(),
                                QStringLiteral("ZINDLE_ENGINE_BASE_URL=") + base.toString()};
        const auto secretIn = [](const QString& text) {
            return text.contains(QStringLiteral("zsecret")) ||
                   text.contains(QStringLiteral("zuser"));
        };
        // A file that cannot be read gives an empty text, in which no secret is ever found. For
        // the log and the record the test therefore checks first that there is something in them.
        const auto fileText = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        // The verbose output is included because it names the addresses that are fetched.
        Zindle play({QStringLiteral("play"), QStringLiteral("--verbose")},
                    QStringList(hosts) << QStringLiteral("FAKE_GODOT_PLAY_MS=100"));
        QVERIFY2(play.finish(), qPrintable(play.report()));
        QVERIFY2(play.err().contains(QStringLiteral("Downloading ") +
                                     fixture->server().url(SetupFixture::gamePath()).toString()),
                 qPrintable(play.report()));
        QVERIFY2(!secretIn(play.report()), qPrintable(play.report()));
        const QString log = fileText(PlatformProfile::current().lastRunLogFile());
        QVERIFY(!log.isEmpty());
        QVERIFY2(!secretIn(log), qPrintable(log));
        const QString record = fileText(InstallLayout::installRecord());
        // The address itself is meant to be recorded. Finding it in its plain form shows that just
        // the name and the password were left out.
        QVERIFY(record.contains(fixture->server().url(SetupFixture::gamePath()).toString()));
        QVERIFY2(!secretIn(record), qPrintable(record));

        // A failed download's log and sentences.
        fixture->server().setRoute(SetupFixture::gamePath(), HttpTestServer::Response::error(404));
        Zindle update({QStringLiteral("update"), QStringLiteral("--verbose")}, hosts);
        QVERIFY2(update.finish(), qPrintable(update.report()));
        QVERIFY2(update.err().last().startsWith(QStringLiteral("Problem: ")),
                 qPrintable(update.report()));
        QVERIFY2(!secretIn(update.report()), qPrintable(update.report()));
        QVERIFY(!secretIn(fileText(PlatformProfile::current().lastRunLogFile())));
        Zindle status({QStringLiteral("status")}, hosts);
        QVERIFY2(status.finish(), qPrintable(status.report()));
        QVERIFY2(!secretIn(status.report()), qPrintable(status.report()));
        // A download cut short keeps a record of what it fetched, without the password too.
        const QDir downloads(PlatformProfile::current().downloadsFolder());
        for (const QString& name : downloads.entryList(QDir::Files))
            QVERIFY2(!secretIn(fileText(downloads.filePath(name))), qPrintable(name));
    }

    void anUnwritableDataFolderIsNamedWithTheSystemsReason_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("readOnlyMount");
        // Two ways of being unwritable with four commands each make eight rows.
        for (bool mount : {false, true}) {
            const char* how = mount ? "read-only file system" : "below a file";
            QTest::addRow("status, %s", how) << QStringList{QStringLiteral("status")} << mount;
            QTest::addRow("play, %s", how) << QStringList{QStringLiteral("play")} << mount;
            QTest::addRow("update, %s", how) << QStringList{QStringLiteral("update")} << mount;
            QTest::addRow("remove, %s", how)
                << QStringList{QStringLiteral("remove"), QStringLiteral("--yes")} << mount;
        }
    }

    void anUnwritableDataFolderIsNamedWithTheSystemsReason() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, readOnlyMount);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        QString dataFolder;
        QString reason;
        if (readOnlyMount) {
            // Mounting is a right of root, so these rows are skipped for another user, and the
            // rows with a folder below a file still run.
            if (::geteuid() != 0)
                QSKIP("mounting a read-only tmpfs needs root; this test runs as another user");
            dataFolder = scratch.filePath(QStringLiteral("readonly"));
            QVERIFY(QDir().mkpath(dataFolder));
            // The file system is read-only from the start. Taking away write permission on a
            // folder would not do, since root, who has to run this, may write in spite of it.
            QCOMPARE(QProcess::execute(QStringLiteral("mount"),
                                       {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                        QStringLiteral("-o"), QStringLiteral("ro,size=1m"),
                                        QStringLiteral("tmpfs"), dataFolder}),
                     0);
            reason = QStringLiteral("Read-only file system");
        } else {
            const QString file = scratch.filePath(QStringLiteral("a file"));
            // Opening creates the file. No folder can be made below a file, whoever tries it, so
            // this way works for every user.
            QFile plain(file);
            QVERIFY(plain.open(QIODevice::WriteOnly));
            dataFolder = file + QStringLiteral("/data");
            reason = QStringLiteral("Not a directory");
        }
        // A failed check returns from the function, so the unmounting has to hang on leaving the
        // scope. The guard is made after the temporary folder and is therefore undone before it,
        // and the mount is gone when that folder is deleted.
        const auto unmount = qScopeGuard([&] {
            if (readOnlyMount)
                QProcess::execute(QStringLiteral("umount"), {dataFolder});
        });
        Zindle zindle(arguments, {QStringLiteral("XDG_DATA_HOME=") + dataFolder});
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        const QString expected =
            QStringLiteral("The folder %1 cannot be written: %2.").arg(dataFolder, reason);
        const bool status = arguments.first() == QStringLiteral("status");
        // Status gives the problem as its answer on standard output and exits with 0. The other
        // commands cannot do their work, and both of their streams are searched.
        const QStringList said = status ? zindle.out() : zindle.err() + zindle.out();
        QVERIFY2(said.contains(expected), qPrintable(zindle.report()));
        // The lock cannot be taken in such a folder either. That must not be reported as another
        // launcher holding it, which would send the user looking for the wrong cause.
        QVERIFY2(!said.contains(QStringLiteral("Another 3D Zindle is running.")) &&
                     !said.contains(InstallLock::heldElsewhereMessage()),
                 qPrintable(zindle.report()));
        QCOMPARE(zindle.exitCode(), status ? 0 : 1);
    }

    // Verify exits 0 only when nothing recorded differs and lists what does; a repair lists the
    // engine of an installation from before manifests from its official archive, and mends it.
    void verifyListsTheDamageAndRepairMendsIt() {
        // One installation goes through four runs: not recorded, recorded, damaged and repaired.
        // Each run needs what the one before left on disk, so their order is fixed.
        installReadyGame();
        fixture->serveEngine(EngineManager::godot4());
        const QString gameLine = QStringLiteral(
            "The game: not recorded (installed before its files were listed), so it cannot be "
            "checked.");
        Zindle unrecorded({QStringLiteral("verify")});
        QVERIFY2(unrecorded.finish(), qPrintable(unrecorded.report()));
        QCOMPARE(unrecorded.exitCode(), 0);
        QVERIFY2(unrecorded.out().contains(gameLine), qPrintable(unrecorded.report()));
        // A plain verify works from the disk alone, although the engine is there to be fetched.
        QCOMPARE(fixture->server().totalRequestCount(), 0);

        // With the repair option the engine is listed from its official archive, which is why it
        // had to be served. From here on there is something to compare its file with.
        Zindle recording({QStringLiteral("verify"), QStringLiteral("--repair")});
        QVERIFY2(recording.finish(), qPrintable(recording.report()));
        QCOMPARE(recording.exitCode(), 0);
        QVERIFY2(recording.out().contains(godot4Label + QStringLiteral(": all 1 file intact.")),
                 qPrintable(recording.report()));

        // The program has the name of its archive without the four characters of ".zip".
        QString program = EngineManager::godot4().zipName;
        program.chop(4);
        const QString programPath =
            EngineManager::engineFolder(EngineManager::godot4()) + QLatin1Char('/') + program;
        QFile file(programPath);
        // One byte less is enough to be a difference, and the file still exists, so it has to be
        // reported as changed and not as missing.
        QVERIFY(file.resize(file.size() - 1));
        Zindle damaged({QStringLiteral("verify")});
        QVERIFY2(damaged.finish(), qPrintable(damaged.report()));
        QCOMPARE(damaged.exitCode(), 1);
        QVERIFY2(damaged.out().contains(godot4Label + QStringLiteral(": 1 changed.")) &&
                     damaged.out().contains(QStringLiteral("  changed: ") + program),
                 qPrintable(damaged.report()));

        Zindle repaired({QStringLiteral("verify"), QStringLiteral("--repair")});
        QVERIFY2(repaired.finish(), qPrintable(repaired.report()));
        QCOMPARE(repaired.exitCode(), 0);
        QVERIFY2(repaired.out().contains(QStringLiteral("  restored: ") + program) &&
                     repaired.out().contains(
                         QStringLiteral("Repaired: every recorded file is intact now.")),
                 qPrintable(repaired.report()));
        QCOMPARE(QFileInfo(programPath).size(),
                 QFileInfo(test::testProgram(QStringLiteral("fake_godot"))).size());
    }

    // Saved games are outside the install folder and belong to the player, so they have to survive
    // a removal. The saves folder is made here, as no game has run.
    void removeWithYesDeletesTheInstallationAndKeepsSaves() {
        installReadyGame();
        const QString saves = savesFolder(QStringLiteral("Grix Test"));
        QVERIFY(QDir().mkpath(saves));
        Zindle zindle({QStringLiteral("remove"), QStringLiteral("--yes")});
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        QCOMPARE(zindle.exitCode(), 0);
        QCOMPARE(zindle.out(), (QStringList{QStringLiteral("Setting up: removing the installation"),
                                            QStringLiteral("Not downloaded")}));
        QVERIFY(!QFileInfo::exists(EngineManager::base()));
        QVERIFY(QFileInfo::exists(saves));
    }

    void removeAsksOnATerminal_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("removed");
        QTest::newRow("yes") << QByteArray("y\n") << true;
        QTest::newRow("no") << QByteArray("n\n") << false;
        QTest::newRow("Enter takes the default no") << QByteArray("\n") << false;
    }

    void removeAsksOnATerminal() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, removed);
        installReadyGame();
        // Standard input is a terminal here, which is the condition for being asked at all.
        Zindle zindle({QStringLiteral("remove")}, {}, Zindle::Terminal::input());
        QVERIFY(zindle.started());
        // The question has no line end; the line before it states the folder and its size.
        QVERIFY2(zindle.waitForErrorLine(QStringLiteral("Remove everything? [y/N] ")),
                 qPrintable(zindle.report()));
        // The explanation has to be complete before the question, so that the user knows what an
        // answer would delete.
        const QString explanation = zindle.err().first();
        QVERIFY2(explanation.startsWith(QStringLiteral("Removing deletes ") +
                                        EngineManager::base() + QStringLiteral(" (")),
                 qPrintable(explanation));
        QVERIFY(explanation.contains(QStringLiteral(" kB)")) ||
                explanation.contains(QStringLiteral(" MB)")));
        // Checked while the launcher waits for the answer: nothing may be deleted before it is
        // given.
        QVERIFY(QFileInfo::exists(EngineManager::base()));
        // A terminal hands input over by the line, so the answers include the line end. A bare
        // line end is an answer too, and means no.
        QVERIFY(zindle.type(answer));
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        // Declining counts as not done, so a script can tell it from a removal by the exit code.
        QCOMPARE(zindle.exitCode(), removed ? 0 : 1);
        QCOMPARE(QFileInfo::exists(EngineManager::base()), !removed);
    }

    void questionsAreNotAskedWithoutATerminal_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("remove") << QStringLiteral("remove");
        QTest::newRow("reinstall") << QStringLiteral("reinstall");
    }

    void questionsAreNotAskedWithoutATerminal() {
        QFETCH(QString, command);
        installReadyGame();
        // Neither a terminal nor "--yes": the command must refuse and not wait for an answer that
        // nobody can give.
        Zindle zindle({command});
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        QCOMPARE(zindle.exitCode(), 1);
        QVERIFY2(zindle.out().isEmpty(), qPrintable(zindle.report()));
        // The refusal is the one line printed, and it is made for the command, so each of the two
        // names itself in it.
        QVERIFY2(zindle.err() == QStringList{TerminalRules::needsYesLine(command)},
                 qPrintable(zindle.report()));
        QVERIFY(
            QFileInfo::exists(SetupFixture::installedRoot() + QStringLiteral("/project.godot")));
        QVERIFY(EngineManager::executable(EngineManager::godot4()));
        // Nothing was downloaded again (the size estimate's probes are HEAD requests).
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath(), "GET"), 0);
        QCOMPARE(fixture->server().requestCount(SetupFixture::archivePath(EngineManager::godot4()),
                                                "GET"),
                 0);
    }

    void interruptDuringTheGameDownloadCancels() {
        fixture->serveGame();
        // 4,000,000 bytes in chunks of 10,000 are 400 chunks. With 50 ms between them the download
        // takes about 20 seconds, long enough for the interrupt to come in the middle. The content
        // never has to be a real archive.
        auto slow = HttpTestServer::Response::ok(QByteArray(4'000'000, 'z'));
        slow.chunkSize = 10'000;
        slow.chunkDelay = std::chrono::milliseconds(50);
        fixture->server().setRoute(SetupFixture::gamePath(), slow);
        Zindle zindle({QStringLiteral("play"), QStringLiteral("--verbose")});
        QVERIFY(zindle.started());
        // The state line comes first and the log line with the address after it. Waiting for both
        // puts the interrupt after the start of the download.
        QVERIFY2(zindle.waitForOutputLine(QStringLiteral("Downloading: the game")),
                 qPrintable(zindle.report()));
        QVERIFY2(
            zindle.waitForErrorLine(QStringLiteral("Downloading ") +
                                    fixture->server().url(SetupFixture::gamePath()).toString()),
            qPrintable(zindle.report()));
        QCOMPARE(::kill(static_cast<pid_t>(zindle.pid()), SIGINT), 0);
        QVERIFY2(zindle.finish(60'000), qPrintable(zindle.report()));
        // 130 is 128 plus 2, the number of SIGINT, the usual code for a program ended by Ctrl-C.
        QVERIFY2(zindle.exitCode() == 130, qPrintable(zindle.report()));
        QCOMPARE(zindle.out().last(), QStringLiteral("Not downloaded"));
        QCOMPARE(zindle.err().last(), QStringLiteral("Cancelled."));
        QVERIFY(!QFileInfo::exists(EngineManager::base() + QStringLiteral("/Game")));
    }

    void interruptBetweenDownloadsCancelsTheNextOne() {
        // The checksum list is fetched in one piece that a cancel cannot abort; the engine
        // download that follows it is cancelled as soon as it starts. The game is installed
        // before: a first setup's engine would be set up while the game unpacks, which the
        // cancel may cut short.
        SetupFixture::installGame(godot4Game());
        fixture->serveEngine(EngineManager::godot4());
        const QString checksums = SetupFixture::checksumsPath(EngineManager::godot4());
        // The real list is fetched once and then served again slowly under its own address. The
        // next check makes sure that it names the engine's archive, since a wrong list would end
        // the run for another reason.
        auto slowList = HttpTestServer::Response::ok(fetch(fixture->server().url(checksums)));
        QVERIFY(slowList.body.contains(EngineManager::godot4().zipName.toUtf8()));
        // Eight bytes every 40 ms are 200 bytes a second, so a list of 100 bytes takes about half
        // a second. The interrupt sent below falls into that time.
        slowList.chunkSize = 8;
        slowList.chunkDelay = std::chrono::milliseconds(40);
        fixture->server().setRoute(checksums, slowList);
        Zindle zindle({QStringLiteral("play"), QStringLiteral("--verbose")});
        QVERIFY(zindle.started());
        QVERIFY2(
            zindle.waitForOutputLine(QStringLiteral("Downloading: checksum for ") + godot4Label),
            qPrintable(zindle.report()));
        QCOMPARE(::kill(static_cast<pid_t>(zindle.pid()), SIGINT), 0);
        QVERIFY2(zindle.finish(60'000), qPrintable(zindle.report()));
        QVERIFY2(zindle.exitCode() == 130, qPrintable(zindle.report()));
        // The game stays on disk: its setup did not finish.
        QCOMPARE(zindle.out().last(), QStringLiteral("Setup not finished"));
        QCOMPARE(zindle.err().last(), QStringLiteral("Cancelled."));
        // With the next check this shows that the cancel was remembered past the list: the engine
        // was not set up and the game was not started.
        QVERIFY(!EngineManager::executable(EngineManager::godot4()));
        QVERIFY(!zindle.out().contains(QStringLiteral("Starting the game\u2026")));
        // The game stays installed for the next run.
        QVERIFY(
            QFileInfo::exists(SetupFixture::installedRoot() + QStringLiteral("/project.godot")));
    }

    void interruptDuringTheGameStopsItAndEndsInterrupted() {
        installReadyGame();
        // The game would run for 120 seconds and the wait below lasts 60 at most, so an end in
        // time can only come from the interrupt.
        Zindle zindle({QStringLiteral("play"), QStringLiteral("--verbose")},
                      {QStringLiteral("FAKE_GODOT_PLAY_MS=120000")});
        QVERIFY(zindle.started());
        QVERIFY2(zindle.waitForOutputLine(QStringLiteral("Starting the game\u2026")),
                 qPrintable(zindle.report()));
        QCOMPARE(::kill(static_cast<pid_t>(zindle.pid()), SIGINT), 0);
        QVERIFY2(zindle.finish(60'000), qPrintable(zindle.report()));
        QVERIFY2(zindle.exitCode() == 130, qPrintable(zindle.report()));
        QCOMPARE(zindle.out().last(), QStringLiteral("Ready"));
    }

    void secondInterruptQuitsAtOnce() {
        fixture->serveGame();
        auto stalled = HttpTestServer::Response::ok(QByteArray(1'000'000, 'z'));
        // The host stops before the first byte of the content, so the download can neither go on
        // nor finish by itself.
        stalled.stallAfter = 0;
        fixture->server().setRoute(SetupFixture::gamePath(), stalled);
        Zindle zindle({QStringLiteral("play")});
        QVERIFY(zindle.started());
        QVERIFY(zindle.waitForOutputLine(QStringLiteral("Downloading: the game")));
        // The two are sent without a pause. Signals of the same kind do not queue, so the second
        // may merge with the first if that one is still pending, and the result has to be the same
        // either way.
        QCOMPARE(::kill(static_cast<pid_t>(zindle.pid()), SIGINT), 0);
        QCOMPARE(::kill(static_cast<pid_t>(zindle.pid()), SIGINT), 0);
        QVERIFY(zindle.finish(30'000));
        QCOMPARE(zindle.exitCode(), 130);
    }

    void terminationSignalsEndTheRunAsCtrlCDoes_data() {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<int>("signalNumber");
        // Three phases with three signals make nine rows, each named after both, as in "SIGTERM
        // during the import".
        const QList<QPair<const char*, int>> signalNames = {
            {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
        for (const QString& phase :
             {QStringLiteral("download"), QStringLiteral("import"), QStringLiteral("play")})
            for (const auto& [name, number] : signalNames)
                QTest::addRow("%s during the %s", name, qPrintable(phase)) << phase << number;
    }

    void terminationSignalsEndTheRunAsCtrlCDoes() {
        QFETCH(QString, phase);
        QFETCH(int, signalNumber);
        // What the launcher says at the end depends on what is on disk by then: nothing after a
        // cancelled download, a game without a finished setup during the import, and a complete
        // installation while playing.
        QString lastLine = QStringLiteral("Not downloaded");
        // Both times are far longer than the 30 seconds given to the launcher to end, so neither
        // phase can finish by itself and hide a signal that was ignored.
        QStringList environment{QStringLiteral("FAKE_GODOT_IMPORT_MS=120000"),
                                QStringLiteral("FAKE_GODOT_PLAY_MS=120000")};
        if (phase == QLatin1String("download")) {
            fixture->serveGame();
            auto slow = HttpTestServer::Response::ok(QByteArray(4'000'000, 'z'));
            slow.chunkSize = 10'000;
            slow.chunkDelay = std::chrono::milliseconds(50);
            fixture->server().setRoute(SetupFixture::gamePath(), slow);
        } else if (phase == QLatin1String("import")) {
            // Game and engine are placed separately and without the import, so the launcher goes
            // straight to that step.
            SetupFixture::installGame(godot4Game());
            SetupFixture::installEngine(EngineManager::godot4());
            lastLine = QStringLiteral("Setup not finished");
        } else {
            installReadyGame();
            lastLine = QStringLiteral("Ready");
        }
        Zindle zindle({QStringLiteral("play"), QStringLiteral("--verbose")}, environment);
        QVERIFY(zindle.started());
        // The signal must not come before its phase has begun. The log line with the address shows
        // this for the download, and a running engine process for the other two.
        if (phase == QLatin1String("download"))
            QVERIFY2(
                zindle.waitForErrorLine(QStringLiteral("Downloading ") +
                                        fixture->server().url(SetupFixture::gamePath()).toString()),
                qPrintable(zindle.report()));
        else
            QVERIFY2(QTest::qWaitFor(engineRuns, 30'000), qPrintable(zindle.report()));
        QVERIFY(signalLauncher(zindle, signalNumber));
        QVERIFY2(zindle.finish(30'000), qPrintable(zindle.report()));
        // The code names the signal: 130 for SIGINT, 143 for SIGTERM and 129 for SIGHUP.
        QVERIFY2(zindle.exitCode() == 128 + signalNumber, qPrintable(zindle.report()));
        QVERIFY2(!zindle.out().isEmpty() && zindle.out().last() == lastLine,
                 qPrintable(zindle.report()));
        // Asked once and without waiting, because the launcher has to end its engine before it
        // ends itself.
        QVERIFY(!engineRuns());
        // As after a cancel: nothing half-downloaded, the rest of the installation kept.
        QCOMPARE(QFileInfo::exists(EngineManager::base() + QStringLiteral("/Game")),
                 phase != QLatin1String("download"));
        QCOMPARE(EngineManager::executable(EngineManager::godot4()).has_value(),
                 phase != QLatin1String("download"));
    }

    void interruptsAroundTheGameStartNeverEndTheLauncherAbnormally() {
        installReadyGame();
        // The stand-in engine notes every start here.
        const QString calls = QDir::tempPath() + QStringLiteral("/interrupted-starts");
        // The lines add up over all attempts, so a file from an earlier run would falsify the
        // counts.
        QFile::remove(calls);
        const QStringList environment{QStringLiteral("FAKE_GODOT_PLAY_MS=120000"),
                                      QStringLiteral("FAKE_GODOT_CALLS=") + calls};
        // Each attempt takes its moment from what it sees, not from a time measured once, so
        // the moments fall on both sides of the game's start however busy the machine is: a
        // third as soon as the launcher blocks interrupts, a third as soon as the engine runs,
        // and a third at a random point of the time the last of those took to start the game.
        const auto startsNoted = [&calls] {
            // Each start adds one line. Before the first start the file does not exist, and the
            // count is 0.
            QFile file(calls);
            return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
        };
        // Replaced before it is used: attempt 1 measures a real start, and attempt 2 is the first
        // to draw a random moment from it.
        qint64 lastStartMs = 60;
        int afterStart = 0;
        // The seed is part of the message of a failed check, so that the same random moments can
        // be drawn again.
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        for (int attempt = 0; attempt < 200; ++attempt) {
            const qsizetype before = startsNoted();
            Zindle zindle({QStringLiteral("play")}, environment);
            QVERIFY(zindle.started());
            // An interrupt sent before this point would end the launcher by the signal's default
            // action, and its exit code would not be the 130 expected here.
            QVERIFY(QTest::qWaitFor([&] { return blocksInterrupts(zindle); }, 10'000));
            QElapsedTimer clock;
            clock.start();
            const int moment = attempt % 3;
            if (moment == 1) {
                // The engine has noted its start, not only begun to run: a process seen before
                // it wrote its line and interrupted then is no start.
                QVERIFY2(QTest::qWaitFor([&] { return startsNoted() > before; }, 30'000),
                         qPrintable(zindle.report()));
                lastStartMs = clock.elapsed();
                ++afterStart;
            } else if (moment == 2) {
                // The bound itself is never drawn, so one is added. With a last start of 80 ms the
                // pause is between 0 and 80 ms, up to the moment when the game is expected to
                // start.
                QTest::qSleep(int(random.bounded(quint32(lastStartMs) + 1)));
            }
            const QString context = QStringLiteral("attempt %1, seed %2, last start %3 ms\n")
                                        .arg(attempt)
                                        .arg(seed)
                                        .arg(lastStartMs);
            QVERIFY2(signalLauncher(zindle, SIGINT), qPrintable(context));
            QVERIFY2(zindle.finish(30'000), qPrintable(context + zindle.report()));
            QVERIFY2(zindle.exitCode() == 130, qPrintable(context + zindle.report()));
            // The next attempt counts starts from the beginning, so no engine of this one may
            // still be around to add its line late.
            QVERIFY2(QTest::qWaitFor([] { return !engineRuns(); }, 5'000), qPrintable(context));
        }
        // The moments spread over both sides of the game's start.
        const qsizetype starts = startsNoted();
        // The 67 attempts that waited for a start have each left at least one line, which is the
        // lower bound. Fewer than 200 lines mean that some interrupts came early enough to keep
        // the game from starting.
        QVERIFY2(starts >= afterStart && starts < 200, qPrintable(QString::number(starts)));
        // Two hundred interrupted starts have left the installed engine usable.
        QVERIFY(EngineManager::executable(EngineManager::godot4()));
    }

    void killedLauncherTakesTheEngineAlong_data() {
        QTest::addColumn<bool>("editor");
        QTest::newRow("the game") << false;
        QTest::newRow("the Godot 3 editor") << true;
    }

    // SIGKILL gives the launcher no chance to clean up, so the engine has to end by some means
    // that works without the launcher's help, and within a second.
    void killedLauncherTakesTheEngineAlong() {
        QFETCH(bool, editor);
        if (editor) {
            // A Godot 3 game imports in the editor, which never settles here.
            SetupFixture::installGame();
            SetupFixture::installEngine(EngineManager::godot3());
        } else {
            installReadyGame();
        }
        Zindle zindle({QStringLiteral("play")}, {QStringLiteral("FAKE_GODOT_PLAY_MS=120000"),
                                                 QStringLiteral("FAKE_GODOT_EDITOR_BATCH=0")});
        QVERIFY(zindle.started());
        QVERIFY2(QTest::qWaitFor(engineRuns, 30'000), qPrintable(zindle.report()));
        QVERIFY(signalLauncher(zindle, SIGKILL));
        QVERIFY(QTest::qWaitFor([] { return !engineRuns(); }, 1'000));
    }

    void everyStopOfTheLauncherEndsWhatTheGameStarted_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("Ctrl-C") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("kill -9") << SIGKILL;
    }

    // The game starts a helper process of its own, which the launcher did not start itself but has
    // to end all the same.
    void everyStopOfTheLauncherEndsWhatTheGameStarted() {
        QFETCH(int, signalNumber);
        installReadyGame();
        const QString helperFile = QDir::tempPath() + QStringLiteral("/game-helper");
        // A number left by the previous row would be taken for the new helper.
        QFile::remove(helperFile);
        Zindle zindle({QStringLiteral("play")},
                      {QStringLiteral("FAKE_GODOT_PLAY_MS=120000"),
                       QStringLiteral("FAKE_GODOT_HELPER=") + helperFile});
        QVERIFY(zindle.started());
        qint64 helper = 0;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         QFile file(helperFile);
                         // The file may not exist yet, or be empty because its writer is not done.
                         // Both give 0, and the wait goes on until there is a real process number.
                         helper = file.open(QIODevice::ReadOnly)
                                      ? file.readAll().trimmed().toLongLong()
                                      : 0;
                         return helper > 0;
                     },
                     30'000),
                 qPrintable(zindle.report()));
        // The helper is no child of the test, and engines are looked for by their program in
        // cleanup(). The guard makes sure that it ends even if a check fails. It copies the
        // number, which is known only from here on.
        const auto endHelper = qScopeGuard([helper] { ::kill(pid_t(helper), SIGKILL); });
        QVERIFY(processRuns(helper));
        // Without this the Ctrl-C row could end the launcher by the signal's default action and
        // would not test its own handling.
        QVERIFY(blocksInterrupts(zindle));
        QVERIFY(signalLauncher(zindle, signalNumber));
        // A killed launcher has no exit code of its own and cannot wait for others. For that row
        // only the checks below apply, which allow some time.
        if (signalNumber != SIGKILL) {
            QVERIFY2(zindle.finish(30'000), qPrintable(zindle.report()));
            QVERIFY2(zindle.exitCode() == 128 + signalNumber, qPrintable(zindle.report()));
            // Ended before the launcher did.
            QVERIFY(!processRuns(helper));
        }
        QVERIFY(QTest::qWaitFor([helper] { return !processRuns(helper); }, 5'000));
        QVERIFY(QTest::qWaitFor([] { return !engineRuns(); }, 5'000));
    }

    void aReaderThatNeverReadsNeverHoldsTheLauncher() {
        installReadyGame();
        // Far more output than the pipe and the launcher's own bound hold.
        UnreadLauncher launcher({QStringLiteral("play"), QStringLiteral("--verbose")},
                                {QStringLiteral("FAKE_GODOT_PLAY_MS=120000"),
                                 QStringLiteral("FAKE_GODOT_PLAY_LINES=300000")});
        QVERIFY(launcher.process().waitForStarted());
        QVERIFY(QTest::qWaitFor(engineRuns, 30'000));
        // The pipe is full: every further write of the launcher would wait.
        QVERIFY(QTest::qWaitFor([&] { return launcher.unread() >= 60'000; }, 30'000));
        // A pipe on Linux holds 65,536 bytes by default, so the 60,000 waited for above are nearly
        // all of it. The pause lets the launcher run into the full pipe before it is asked to end.
        QTest::qWait(200);
        QCOMPARE(::kill(pid_t(launcher.process().processId()), SIGTERM), 0);
        QVERIFY(launcher.process().waitForFinished(15'000));
        // A normal exit means that the launcher ended by itself, with 143 as its code. Had the
        // signal killed it in the middle of a write, this would be reported as a crash.
        QCOMPARE(launcher.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(launcher.process().exitCode(), 128 + SIGTERM);
        QVERIFY(QTest::qWaitFor([] { return !engineRuns(); }, 5'000));
    }

    // Opening a FIFO for reading ordinarily waits until somebody opens it for writing, and nobody
    // does so here. A launcher that read its settings in the plain way would stand still for good.
    void aFifoInPlaceOfTheSettingsNeverHoldsTheLauncher() {
        installReadyGame();
        const QString settings = PlatformProfile::current().settingsFile();
        QVERIFY(QDir().mkpath(QFileInfo(settings).absolutePath()));
        // mkfifo does not replace a file, so settings that an earlier test may have left have to
        // go first.
        QFile::remove(settings);
        QCOMPARE(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
        // The settings are outside the install folder, so the test removes the FIFO itself, also
        // when a check has failed.
        const auto removeFifo = qScopeGuard([&] { QFile::remove(settings); });
        {
            Zindle status({QStringLiteral("status")});
            QVERIFY2(status.finish(30'000), qPrintable(status.report()));
            QCOMPARE(status.exitCode(), 0);
            QVERIFY2(status.out().contains(QStringLiteral("State: Ready")),
                     qPrintable(status.report()));
        }
        Zindle play({QStringLiteral("play")}, {QStringLiteral("FAKE_GODOT_PLAY_MS=120000")});
        QVERIFY(play.started());
        QVERIFY2(QTest::qWaitFor(engineRuns, 30'000), qPrintable(play.report()));
        QVERIFY(signalLauncher(play, SIGTERM));
        QVERIFY2(play.finish(15'000), qPrintable(play.report()));
        QCOMPARE(play.exitCode(), 128 + SIGTERM);
        // The FIFO is left as it was.
        struct stat status {};
        // lstat looks at the entry itself and does not follow a link. A launcher that saved its
        // settings by putting a new file in this place would be found out here.
        QCOMPARE(::lstat(QFile::encodeName(settings).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    }

    void deletingCommandsWaitForAGameStartedFromTheFolder_data() {
        QTest::addColumn<bool>("throughScript");
        QTest::newRow("the engine program") << false;
        QTest::newRow("a script that hands over to a program elsewhere") << true;
    }

    void deletingCommandsWaitForAGameStartedFromTheFolder() {
        QFETCH(bool, throughScript);
        installReadyGame();
        const QString program = *EngineManager::executable(EngineManager::godot4());
        if (throughScript) {
            // Writing over the existing file keeps its permissions, so the script can be executed
            // like the program it replaces.
            QFile script(program);
            QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
            script.write(
                "#!/bin/sh\nexec '" +
                QFile::encodeName(zindle::test::testProgram(QStringLiteral("fake_godot"))) +
                "' \"$@\"\n");
        }
        // A game that no launcher of ours started, as one left by an older version would be.
        QProcess game;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FAKE_GODOT_PLAY_MS"), QStringLiteral("120000"));
        game.setProcessEnvironment(environment);
        game.start(program, {QStringLiteral("--path"), SetupFixture::installedRoot()});
        QVERIFY(game.waitForStarted());
        // Only once the engine itself runs has the script handed over, and the launcher meets the
        // situation that this row is about.
        QVERIFY(QTest::qWaitFor(engineRuns, 10'000));
        // Each command would delete something the running game uses. The question is answered in
        // advance by "--yes", so that the refusal can only come from the game.
        for (const QString& command :
             {QStringLiteral("remove"), QStringLiteral("update"), QStringLiteral("reinstall")}) {
            Zindle zindle({command, QStringLiteral("--yes")});
            QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
            QVERIFY2(zindle.exitCode() == 1, qPrintable(zindle.report()));
            // The refusal names the program that still runs and how to end it (with what else
            // counts as started from the folder: here, the test's own process group).
            QVERIFY2(zindle.err().size() == 1, qPrintable(zindle.report()));
            const QString refusal = zindle.err().first();
            const QString pid = QString::number(game.processId());
            // The pattern takes one process or several, as in "(process 12)" and "(processes 12,
            // 34 and 56)". The first group holds the listed numbers and the fourth those after
            // "kill".
            static const QRegularExpression sentence(QStringLiteral(
                "^The game or its engine is still running from the install folder \\(processe?s? "
                "([0-9, and]+)\\)\\. Quit (it|them), or end (it|them) with \"kill ([0-9 ]+)\", "
                "then try again\\.$"));
            const QRegularExpressionMatch match = sentence.match(refusal);
            QVERIFY2(match.hasMatch(), qPrintable(refusal));
            // The separator is a comma, an "and", or both, so "12, 34 and 56" splits into its
            // three numbers. Comparing whole numbers keeps 12 from being found in 3412.
            QVERIFY2(match.captured(1)
                         .split(QRegularExpression(QStringLiteral(",? (and )?")))
                         .contains(pid),
                     qPrintable(refusal));
            QVERIFY2(match.captured(4).split(u' ').contains(pid), qPrintable(refusal));
            // The files are still there after each refusal, so the check for running programs
            // comes before the first deletion.
            QVERIFY(EngineManager::executable(EngineManager::godot4()));
            QVERIFY(QFileInfo::exists(SetupFixture::installedRoot() +
                                      QStringLiteral("/project.godot")));
        }
        // Nothing was downloaded (the size estimate's probes are HEAD requests).
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath(), "GET"), 0);
        game.kill();
        QVERIFY(game.waitForFinished());
        // The same command succeeds once the game has ended, which shows that nothing else had
        // stopped it.
        Zindle zindle({QStringLiteral("remove"), QStringLiteral("--yes")});
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        QCOMPARE(zindle.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(EngineManager::base()));
    }

    void usageErrorsExitTwo_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")};
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("play"), QStringLiteral("--fast")};
    }

    // Code 2 stands for a command line that was not understood, apart from the 1 of a command that
    // failed. Nothing may be asked of the server, so the arguments are checked before any work
    // begins.
    void usageErrorsExitTwo() {
        QFETCH(QStringList, arguments);
        Zindle zindle(arguments);
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        QCOMPARE(zindle.exitCode(), 2);
        QVERIFY(zindle.out().isEmpty());
        QCOMPARE(zindle.err().size(), 1);
        QVERIFY(zindle.err().first().startsWith(QStringLiteral("zindle: ")));
        QCOMPARE(fixture->server().totalRequestCount(), 0);
    }

    // The texts are taken from the launcher's own rules, so the test does not fix their wording.
    // It checks that they arrive whole on standard output, and that asking for them is not an
    // error.
    void helpAndVersionExitZero() {
        Zindle help({QStringLiteral("--help")});
        QVERIFY(help.finish());
        QCOMPARE(help.exitCode(), 0);
        QCOMPARE(help.out().join(QLatin1Char('\n')), TerminalRules::usageText());
        Zindle version({QStringLiteral("--version")});
        QVERIFY(version.finish());
        QCOMPARE(version.exitCode(), 0);
        QCOMPARE(version.out(), QStringList{TerminalRules::versionText()});
    }
};

// Supplies the program's entry point for this class. The include after it brings in the code that
// Qt's moc generates, which is needed here because a class with Q_OBJECT is defined in a source
// file and not in a header.
ZINDLE_TEST_MAIN(TerminalCommandsTest)
#include "tst_terminalcommands.moc"
