/*
 * Drives the whole play command into one failure after another and checks the sentence the user
 * gets. Each data row names a failure and its sentence; the test serves a good game and engine
 * from a local server, spoils one thing, and only then builds the model and runs the terminal
 * front end on it. After the run it looks for the sentence in the window's content, the captured
 * output, the model's log and the log file. The placeholders in a row are filled in once the run's
 * port and paths are known.
 */
#include "cli/CommandLine.h"
#include "cli/TerminalFrontEnd.h"
#include "cli/TerminalPrinter.h"
#include "engine/EngineManager.h"
#include "model/AppModel.h"
#include "platform/PlatformProfile.h"
#include "platform/SignalWatcher.h"
#include "view/MainWindowRules.h"

#include "SetupFixture.h"
#include "SmallFilesystem.h"
#include "TestCertificate.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

using namespace zindle;
using zindle::test::HttpTestServer;
using zindle::test::SetupFixture;

namespace {

// RefusedPort to Unavailable spoil a request and FullDisk the storing of the download.
// MissingLibrary to OtherProcessor spoil the engine's program so that it cannot start, while the
// last two let it start and fail during the import. A new value needs a row in the data function
// and a case in the test's switch.
enum class Failure {
    RefusedPort,
    UnknownHost,
    SilentServer,
    BadCertificate,
    NotFound,
    Forbidden,
    TooManyRequests,
    Unavailable,
    FullDisk,
    MissingLibrary,
    MissingInterpreter,
    OtherProcessor,
    LibraryMissingAtRunTime,
    CrashDuringImport,
};

// How often the import's watchers look; each ends at its next look after the import.
constexpr std::chrono::milliseconds watcherPoll{100};

// Shortens the model's waits to fractions of a second, so that a row ends soon after its failure.
// The size estimate is off, and showing a folder does nothing, so a run opens no file manager.
AppModel::Options quickOptions() {
    AppModel::Options options;
    options.timings.playWatch = std::chrono::milliseconds(400);
    options.timings.shortestNormalRun = std::chrono::milliseconds(400);
    options.timings.judgePause = std::chrono::milliseconds(50);
    options.timings.closerPoll = watcherPoll;
    // This is what ends the silent server's row: without a limit on silence, that download would
    // have nothing to finish it.
    options.timings.downloadStall = std::chrono::milliseconds(300);
    options.timings.retryDelayScale = 0.001;
    options.estimateDownloadSize = false;
    options.showFolder = [](const QString&, const DesktopOpener::Failure&) {};
    return options;
}

// What standard output and standard error received, one stream's text after the other.
class CapturedStreams {
public:
    // The temporary files have no name to clean up and vanish when they are closed. A printer that
    // writes to them must not outlive this object.
    CapturedStreams() : m_out(std::tmpfile()), m_err(std::tmpfile()) {}
    ~CapturedStreams() {
        std::fclose(m_out);
        std::fclose(m_err);
    }
    // Two copies would close the same streams twice.
    CapturedStreams(const CapturedStreams&) = delete;
    CapturedStreams& operator=(const CapturedStreams&) = delete;

    std::FILE* out() const { return m_out; }
    std::FILE* err() const { return m_err; }
    QString text() const { return read(m_out) + read(m_err); }

private:
    // The flush brings buffered output into the file before it is read. Each call starts again
    // from the beginning and stops at the end of the file, so the text can be asked for more than
    // once.
    static QString read(std::FILE* stream) {
        std::fflush(stream);
        std::rewind(stream);
        QByteArray bytes;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;)
            bytes.append(buffer, static_cast<qsizetype>(n));
        // Decoded only once all the bytes are together, since a character of several bytes may lie
        // across two buffers.
        return QString::fromUtf8(bytes);
    }

    std::FILE* m_out;
    std::FILE* m_err;
};

// A game, its engine and a complete import, and the engine's program, for a test to spoil.
QString installedEngine() {
    // The dereference relies on the installation made in the line before, as it does in
    // unimportedEngine.
    SetupFixture::installReady(EngineManager::godot3());
    return *EngineManager::executable(EngineManager::godot3());
}

// A Godot 4 game and its engine, not imported yet, and the engine's program. Godot 4 imports
// without the editor, so no closer of the editor outlives a quick import's failure.
QString unimportedEngine() {
    SetupFixture::Game game;
    // Version 5 of the project file's format is the one that Godot 4 uses.
    game.configVersion = 5;
    SetupFixture::installGame(game);
    SetupFixture::installEngine(EngineManager::godot4());
    return *EngineManager::executable(EngineManager::godot4());
}

// A file that cannot be opened yet gives no lines instead of a failure, so a caller that polls can
// simply ask again.
QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

} // namespace

// Lets Failure be the type of a data column. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Failure)

// Every kind of failure, driven through the setup as a user meets it, ends in the one sentence
// that says what failed, where, and what to do: in the window's state line, in what `zindle
// play` prints, and in the log, both as the window shows it and in the file it is kept in.
class FailureTableTest : public QObject {
    Q_OBJECT

private:
    // Made once for the whole run and removed with the test object; only the bad certificate's row
    // reads it.
    QTemporaryDir m_certificate;
    // Set only by the full disk's row. As a member it outlasts the model, which is local to the
    // test function and may still have files open there.
    std::unique_ptr<test::SmallFilesystem> m_smallDisk;

private Q_SLOTS:
    // If this fails, Qt Test runs none of the rows.
    void initTestCase() {
        QVERIFY(m_certificate.isValid());
        QVERIFY(test::makeSelfSignedCertificate(m_certificate.path()));
    }

    // Runs after each row, also after one that failed or was skipped, so that the next row does
    // not inherit a cache folder on a disk that is gone.
    void cleanup() {
        m_smallDisk.reset();
        qunsetenv("XDG_CACHE_HOME");
    }

    // Besides {host}, a sentence may hold {folder} or {engine}, which the matching case replaces
    // with a path. Apart from the full disk's, the sentences are compared whole, so a change to
    // the wording in the program has to be made here too.
    void eachFailureIsOneSentenceEverywhere_data() {
        QTest::addColumn<Failure>("failure");
        // {host} stands for the address the failing request went to.
        QTest::addColumn<QString>("sentence");
        // The words in brackets, here and in the rows for the unknown host and the bad
        // certificate, are Qt's own error texts.
        QTest::newRow("refused port")
            << Failure::RefusedPort
            << QStringLiteral("The connection to {host} was refused (Connection refused). Check "
                              "that this computer is online and that no firewall or proxy "
                              "blocks the connection, then try again.");
        QTest::newRow("an address that does not resolve")
            << Failure::UnknownHost
            << QStringLiteral("The address of {host} could not be found (Host {host} not found). "
                              "Check that this computer is online, then try again.");
        QTest::newRow("silent server")
            << Failure::SilentServer
            << QStringLiteral("The download timed out. {host} was too slow or sent nothing. "
                              "Check that this computer is online, then try again.");
        QTest::newRow("bad certificate")
            << Failure::BadCertificate
            << QStringLiteral("The secure connection to {host} could not be verified (SSL "
                              "handshake failed: The certificate is self-signed, and "
                              "untrusted). Install the system's CA certificates (the package "
                              "ca-certificates); behind a proxy that intercepts secure "
                              "connections, add the proxy's certificate to them. Then try again.");
        QTest::newRow("404") << Failure::NotFound
                             << QStringLiteral("The server answered with error 404. The game's "
                                               "address no longer exists on {host}; a newer "
                                               "version of 3D Zindle may know where it moved.");
        QTest::newRow("403") << Failure::Forbidden
                             << QStringLiteral("The server answered with error 403. {host} "
                                               "refused; try again later.");
        QTest::newRow("429") << Failure::TooManyRequests
                             << QStringLiteral("The server answered with error 429. {host} "
                                               "refused; try again later.");
        QTest::newRow("503") << Failure::Unavailable
                             << QStringLiteral("The server answered with error 503. {host} has a "
                                               "problem of its own; try again later.");
        // Only the beginning of the message; the test compares this row by its start.
        QTest::newRow("full disk")
            << Failure::FullDisk << QStringLiteral("There is not enough free space in {folder}");
        // The library's name is the one that the test program needs_absent_library asks for.
        QTest::newRow("engine missing a library")
            << Failure::MissingLibrary
            << QStringLiteral("The Godot engine cannot start: the system library "
                              "libzindle_absent.so is missing. Install the package that "
                              "provides it, then try again.");
        QTest::newRow("engine script without its interpreter")
            << Failure::MissingInterpreter
            << QStringLiteral("The Godot engine at {engine} cannot start: the program that runs "
                              "it, /nonexistent/zindle-interpreter, is missing. Install it, then "
                              "try again.");
        // The sentence names the processor of the computer that runs the test, so this row expects
        // x86-64.
        QTest::newRow("engine for another processor")
            << Failure::OtherProcessor
            << QStringLiteral("The Godot engine at {engine} cannot start: it is built for 64-bit "
                              "ARM processors, and this computer has x86-64 processors, which "
                              "cannot run it.");
        // The exit code and the library's name both come from the script that stands in for the
        // engine in this row.
        QTest::newRow("engine missing a library it loads as it goes")
            << Failure::LibraryMissingAtRunTime
            << QStringLiteral(
                   "Godot did not finish preparing the game's files; it exited with code 1: the "
                   "system library libXcursor.so.1 is missing. Install the package "
                   "that provides it (on Debian and Ubuntu: libxcursor1), then try "
                   "again.");
        // The signal and the quoted error come from this row's script. The count of files depends
        // on the game that unimportedEngine installs, none of which the script imports.
        QTest::newRow("engine crashed during import")
            << Failure::CrashDuringImport
            << QStringLiteral("Godot did not finish preparing the game's files; it ended by "
                              "signal 11 (segmentation fault). Its last error: ERROR: Condition "
                              "\"!texture\" is true. At: scene/main/node.cpp:42. Files not "
                              "imported: 3 of 3. Open \"Show log\" for details.");
    }

    // The order matters: the old installation goes, the good answers are set up, one thing is
    // spoiled, the sentence is completed, and only then is the model built, so that it meets the
    // spoiled state from its first step.
    void eachFailureIsOneSentenceEverywhere() {
        QFETCH(Failure, failure);
        QFETCH(QString, sentence);
        // A game left by an earlier row could spare this one the download that is meant to fail.
        SetupFixture::clearInstallation();
        SetupFixture fixture;
        HttpTestServer& server = fixture.server();
        // Everything is served properly first; a case then replaces just the answer it needs to
        // spoil.
        fixture.serveGame();
        fixture.serveEngine(EngineManager::godot3());
        const QString game = SetupFixture::gamePath();
        // The fixture's own server, unless a case below sends the requests elsewhere and changes
        // this to match.
        QString host = QStringLiteral("127.0.0.1:%1").arg(server.port());
        // Both hosts where the game is asked for first.
        const auto pointHostsAt = [](const QString& base) {
            qputenv("ZINDLE_GAME_BASE_URL", base.toUtf8());
            qputenv("ZINDLE_ENGINE_BASE_URL", base.toUtf8());
        };
        // Declared outside the switch so that the server is still listening when the model
        // connects to it.
        std::unique_ptr<HttpTestServer> tlsServer;

        switch (failure) {
        case Failure::RefusedPort: {
            quint16 closedPort = 0;
            {
                // Starting a server finds a free port, and the end of this block closes it again.
                // Nothing listens there afterwards, so a connection is refused.
                HttpTestServer gone;
                QVERIFY(gone.start());
                closedPort = gone.port();
            }
            host = QStringLiteral("127.0.0.1:%1").arg(closedPort);
            pointHostsAt(QStringLiteral("http://") + host);
            break;
        }
        case Failure::UnknownHost:
            // Under the reserved top-level domain that never resolves, and longer than the 253
            // bytes a name may hold in a query, so the system's resolver refuses it without
            // asking any server: the test stays on this computer.
            host = QString(63, QLatin1Char('z'));
            // Four labels of 63 characters and the three dots between them make 255, and
            // ".invalid" adds 8: 263 characters, above the limit of 253.
            host = QStringList(4, host).join(QLatin1Char('.')) + QStringLiteral(".invalid");
            pointHostsAt(QStringLiteral("https://") + host);
            break;
        case Failure::SilentServer: {
            HttpTestServer::Response silent;
            // The server takes the request and sends nothing back, so the row ends through the
            // stall limit of 300 ms in quickOptions.
            silent.silent = true;
            server.setRoute(game, silent);
            break;
        }
        case Failure::BadCertificate:
            // The certificate is signed by itself and not known to the system, so the handshake
            // fails before any request is sent. That is why this server needs no routes.
            tlsServer = std::make_unique<HttpTestServer>();
            QVERIFY(tlsServer->useTls(m_certificate.filePath(QStringLiteral("cert.pem")),
                                      m_certificate.filePath(QStringLiteral("key.pem"))));
            QVERIFY(tlsServer->start());
            host = QStringLiteral("127.0.0.1:%1").arg(tlsServer->port());
            pointHostsAt(tlsServer->baseUrl().toString());
            break;
        case Failure::NotFound:
            // This and the three cases after it change only the answer for the game; the engine's
            // stays good, so the sentence can only be about the game's request.
            server.setRoute(game, HttpTestServer::Response::error(404));
            break;
        case Failure::Forbidden:
            server.setRoute(game, HttpTestServer::Response::error(403));
            break;
        case Failure::TooManyRequests:
            server.setRoute(game, HttpTestServer::Response::error(429));
            break;
        case Failure::Unavailable:
            server.setRoute(game, HttpTestServer::Response::error(503));
            break;
        case Failure::FullDisk: {
            // Room for less than the game archive that the fixture serves.
            m_smallDisk = std::make_unique<test::SmallFilesystem>(16 * 1024);
            // Where such a disk cannot be made, only this row is skipped, with the reason given.
            if (!m_smallDisk->isMounted())
                QSKIP(qPrintable(m_smallDisk->skipReason()));
            qputenv("XDG_CACHE_HOME", QFile::encodeName(m_smallDisk->path()));
            SetupFixture::Game big;
            // Random bytes hardly compress, so the archive stays far larger than the 16 KiB disk.
            // The fixed seed gives the same bytes on each run, and 64 KiB divided by 4 is the
            // 16384 numbers that fill the array.
            QByteArray noise(64 * 1024, Qt::Uninitialized);
            QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()),
                                          noise.size() / 4);
            big.files.append({QStringLiteral("levels/big.bin"), noise});
            // Replaces the small game served at the start with the one that does not fit.
            fixture.serveGame(big);
            // Asked for only after XDG_CACHE_HOME has changed, so that the path is the one on the
            // small disk.
            sentence.replace(QStringLiteral("{folder}"),
                             PlatformProfile::current().downloadsFolder());
            break;
        }
        case Failure::MissingLibrary: {
            const QString engine = installedEngine();
            // QFile::copy does not overwrite, so the installed program has to go first. The copy
            // takes over the permissions of its source and so stays executable.
            QVERIFY(QFile::remove(engine));
            QVERIFY(QFile::copy(test::testProgram(QStringLiteral("needs_absent_library")), engine));
            break;
        }
        case Failure::MissingInterpreter: {
            const QString engine = installedEngine();
            // The system reads the interpreter's path from the first line of a script; as no such
            // program exists, the script cannot be started.
            QVERIFY(test::writeFile(engine, "#!/nonexistent/zindle-interpreter\n"));
            sentence.replace(QStringLiteral("{engine}"), engine);
            break;
        }
        case Failure::OtherProcessor: {
            const QString engine = installedEngine();
            // Opened for reading and writing below, which keeps the rest of the program: opening
            // it only for writing would empty it.
            QFile program(engine);
            // The ELF header's machine field: 183, 64-bit ARM.
            QVERIFY(program.open(QIODevice::ReadWrite) && program.seek(18));
            // The field has two bytes with the lower one first, so 183 is written as b7 00. The
            // length is given because the zero byte would otherwise end the string.
            QCOMPARE(program.write("\xb7\x00", 2), qint64(2));
            // Writes the buffered bytes out before the model looks at the program.
            program.close();
            sentence.replace(QStringLiteral("{engine}"), engine);
            break;
        }
        case Failure::LibraryMissingAtRunTime: {
            // Official builds load the desktop's libraries only once they run, past the check.
            const QString engine = unimportedEngine();
            // The script itself starts without trouble, since /bin/sh is there. It then prints the
            // loader's message in the form of an engine error and exits with 1, which leaves the
            // log as the only source for the library's name.
            QVERIFY(test::writeFile(engine, "#!/bin/sh\necho 'ERROR: Can not load Xcursor: "
                                            "libXcursor.so.1: cannot open shared object file: "
                                            "No such file or directory'\nexit 1\n"));
            break;
        }
        case Failure::CrashDuringImport: {
            const QString engine = unimportedEngine();
            // The shell sends the signal to itself through $$, so the process ends by signal 11
            // and not with an exit code. The two lines printed before that are the error and its
            // place, which the sentence quotes together.
            QVERIFY(test::writeFile(engine, "#!/bin/sh\necho 'ERROR: Condition \"!texture\" is "
                                            "true.'\necho '   At: scene/main/node.cpp:42.'\n"
                                            "kill -SEGV $$\n"));
            break;
        }
        }
        // Done after the switch, because several cases change host. A sentence without the
        // placeholder stays as it is.
        sentence.replace(QStringLiteral("{host}"), host);

        AppModel model(quickOptions());
        SignalWatcher signalWatcher;
        // Declared before the printer that writes to it, so it is destroyed after the printer.
        CapturedStreams streams;
        TerminalPrinter printer(streams.out(), streams.err(), false);
        CommandLine play;
        play.command = CommandLine::Command::Play;
        TerminalFrontEnd frontEnd(model, play, signalWatcher, printer);
        // Set up before the start, so that no signal is missed.
        QSignalSpy finished(&frontEnd, &TerminalFrontEnd::finished);
        frontEnd.start();
        // Runs the event loop until the front end reports its end; a minute is only the upper
        // limit for a run that hangs.
        QVERIFY(finished.wait(60'000));
        // The signal's first argument is the exit code, and each failure in the table has to give
        // 1.
        QCOMPARE(finished.first().first().toInt(), 1);

        // The window and the terminal share one opening for the sentence, and the log has its own.
        const QString stateLine = QStringLiteral("Needs something: ") + sentence;
        const QString logLine = QStringLiteral("Problem: ") + sentence;
        const bool whole = failure != Failure::FullDisk;
        // An exact match also catches words added after the sentence. Only the full disk's row,
        // whose table entry is just a beginning, is content with the start.
        const auto says = [whole](const QString& text, const QString& expected) {
            return whole ? text == expected : text.startsWith(expected);
        };
        // Built from the model as the run left it, through the same rules that the window uses, so
        // no window has to be opened.
        const QString shown =
            MainWindowRules::content(WindowFacts::of(model), PlatformProfile::current()).stateLine;
        QVERIFY2(says(shown, stateLine), qPrintable(shown));
        // The two streams are searched together: the sentence must fill a line of its own, but
        // either stream may carry it and other lines may surround it.
        const QStringList printed = streams.text().split(QLatin1Char('\n'));
        QVERIFY2(std::any_of(printed.begin(), printed.end(),
                             [&](const QString& line) { return says(line, stateLine); }),
                 qPrintable(printed.join(QLatin1Char('\n'))));
        const QStringList logged = model.log().lines();
        QVERIFY2(std::any_of(logged.begin(), logged.end(),
                             [&](const QString& line) { return says(line, logLine); }),
                 qPrintable(logged.join(QLatin1Char('\n'))));
        // The file is written as the log grows, from a thread of its own.
        const auto keptSays = [&] {
            // Read afresh at each attempt, since the file may not be complete at the first.
            const QStringList kept = fileLines(model.lastRunLogPath());
            return std::any_of(kept.begin(), kept.end(),
                               [&](const QString& line) { return says(line, logLine); });
        };
        // Tries again for a few seconds before it fails, which gives the writing thread time to
        // catch up.
        QTRY_VERIFY2(keptSays(), qPrintable(fileLines(model.lastRunLogPath()).join(u'\n')));
        // Nothing of an import waits on past the row.
        if (failure == Failure::LibraryMissingAtRunTime || failure == Failure::CrashDuringImport)
            QTest::qWait(static_cast<int>(3 * watcherPoll.count()));
        // No engine was started that could not start.
        if (failure == Failure::MissingLibrary || failure == Failure::MissingInterpreter ||
            failure == Failure::OtherProcessor)
            QVERIFY(!logged.join(QLatin1Char('\n')).contains(QStringLiteral("Starting: ")));
    }
};

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header; without it the meta-object code would be missing.
ZINDLE_TEST_MAIN(FailureTableTest)
#include "tst_failuretable.moc"
