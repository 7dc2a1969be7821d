/*
 * Drives the launcher's model through setup, import, play, cancel and failure against a local HTTP
 * server and a fake engine, and checks the states, log lines and files that result. init() gives
 * each test an empty installation and a new fixture. A test then serves or installs what it needs,
 * sets the variables that steer the engine and builds its model last, because a model looks at the
 * disk when it is built. playToTheEnd() tells only that a run ended, not how, so outcomes are
 * checked separately, with StateTrail and NoteTrail recording what was shown on the way.
 */
#include "engine/EngineManager.h"
#include "model/AppModel.h"
#include "model/DisplaySettings.h"
#include "model/ImportProgressText.h"
#include "platform/PlatformProfile.h"
#include "view/FailureRules.h"

#include "GodotImportFiles.h"
#include "RunStages.h"
#include "SetupFixture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace zindle;
using zindle::test::HttpTestServer;
namespace GodotImportFiles = zindle::test::GodotImportFiles;
using zindle::test::SetupFixture;
using zindle::test::writeFile;

namespace {

// These labels appear in the state lines, as in "Downloading: Godot 3.5.3-stable". They have to
// change together with the versions that EngineManager names.
const QString godot3Label = QStringLiteral("Godot 3.5.3-stable");
const QString godot4Label = QStringLiteral("Godot 4.3-stable");

// Waits short enough for tests but still in proportion to each other. Tests that depend on one
// particular wait change that field and pass the result to makeModel().
AppModel::Timings quickTimings() {
    AppModel::Timings t;
    t.playWatch = std::chrono::milliseconds(400);
    // A game that exits sooner than this counts as failed. Tests that expect a normal ending
    // therefore let the fake engine play for 600 ms or longer.
    t.shortestNormalRun = std::chrono::milliseconds(400);
    t.judgePause = std::chrono::milliseconds(50);
    t.closerPoll = std::chrono::milliseconds(100);
    // Far longer than the pauses of 30 and 50 ms between the pieces of the slow responses, so a
    // slow download is not taken for a stalled one.
    t.downloadStall = std::chrono::milliseconds(10'000);
    // Pauses between attempts shrink to a hundredth: one second becomes 10 ms.
    t.retryDelayScale = 0.01;
    return t;
}

// Builds a model that opens no folder window and does not estimate sizes, so that requests counted
// at the server come from the run under test. Since building it is a start of the launcher, files
// and variables have to be in place before the call.
std::unique_ptr<AppModel> makeModel(AppModel::Timings timings = quickTimings()) {
    AppModel::Options options;
    options.timings = timings;
    options.estimateDownloadSize = false;
    options.showFolder = [](const QString&, const DesktopOpener::Failure&) {};
    return std::make_unique<AppModel>(options);
}

// Every state the model passes through, as its state line.
struct StateTrail {
    // Connect a trail before play(), as it sees changes only from then on. The state that is
    // already showing when it is built is not recorded.
    explicit StateTrail(AppModel& model) {
        QObject::connect(&model.fields(), &ModelFields::stateChanged, &context,
                         [this, &model] { titles << model.fields().state().title(); });
    }
    // Owns the connection: when the trail goes out of scope the connection goes with it, so the
    // lambda cannot run with a dead `this`.
    QObject context;
    QStringList titles;
};

// Every change of the setup note, with the state line it came in.
struct NoteTrail {
    // An entry joins the state line and the note with " | ". When the note is cleared the entry
    // ends right after that separator, so clearing can be told from setting.
    explicit NoteTrail(AppModel& model) {
        QObject::connect(&model.fields(), &ModelFields::setupNoteChanged, &context, [this, &model] {
            changes << model.fields().state().title() + QStringLiteral(" | ") +
                           model.fields().setupNote();
        });
    }
    QObject context;
    QStringList changes;
};

// Returns false only on a timeout. A run that ended in failure or was cancelled gives true as
// well.
bool waitForRun(AppModel& model, int timeoutMs = 60'000) {
    // Needed because a run that is already over sends no further signal, and the wait below would
    // last until its timeout.
    if (!model.isRunInProgress())
        return true;
    QSignalSpy finished(&model, &AppModel::runFinished);
    return finished.wait(timeoutMs);
}

// Runs the queued log steps so lines() is up to date.
void settleLog() {
    QCoreApplication::processEvents();
}

// Presses Play and waits until the run has ended, with its log up to date.
bool playToTheEnd(AppModel& model) {
    model.play();
    const bool ended = waitForRun(model);
    settleLog();
    return ended;
}

// The search begins at `from` itself and gives -1 if nothing matches. Passing the last hit on as
// the next `from` checks order, but the hit has to be checked first, since -1 is no valid place to
// start.
qsizetype indexOfLine(const QStringList& lines, const QString& prefix, qsizetype from = 0) {
    for (qsizetype i = from; i < lines.size(); ++i)
        if (lines.at(i).startsWith(prefix))
            return i;
    return -1;
}

bool hasLine(const QStringList& lines, const QString& prefix) {
    return indexOfLine(lines, prefix) >= 0;
}

// The folders that hold finished downloads until they are unpacked.
QStringList temporaryDownloads() {
    // A folder that does not exist gives an empty list. The entries come sorted by name, which the
    // comparisons with fixed lists rely on.
    return QDir(PlatformProfile::current().downloadsFolder())
        .entryList({QStringLiteral("zindle-*")}, QDir::Dirs);
}

// Everything in the downloads folder: partial files, their records, finished downloads.
QStringList downloadsLeft() {
    // Hidden entries are asked for as well, so that a leftover dot file cannot go unnoticed when a
    // test expects the folder to be empty.
    return QDir(PlatformProfile::current().downloadsFolder())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The id of a process that has ended and been reaped: the owner a killed launcher leaves.
qint64 endedProcessId() {
    // Gives 0 if the helper program could not be started or did not finish, so callers check for a
    // positive number first.
    QProcess ended;
    ended.start(QStringLiteral("/bin/true"));
    if (!ended.waitForStarted())
        return 0;
    // Read while the process object still has it: once the program has ended, processId() gives 0.
    const qint64 pid = ended.processId();
    return ended.waitForFinished() ? pid : 0;
}

void setEnv(const char* name, const QByteArray& value) {
    qputenv(name, value);
}

// A game with a font of its own, a folder of pictures that the engine is told to ignore, and a
// demo project of its own inside, which the engines leave alone as well.
SetupFixture::Game gameWithFontAndScreenshots() {
    SetupFixture::Game game;
    // With the three pictures a default game has, the font makes four files for Godot 4 to import.
    // The screenshot and the demo's icon must not be counted, so a total of 4 in a message shows
    // that both were left out.
    game.files = {{QStringLiteral("fonts/title.ttf"), QByteArray("font")},
                  {QStringLiteral("screenshots/.gdignore"), QByteArray()},
                  {QStringLiteral("screenshots/shot.png"), QByteArray("picture")},
                  {QStringLiteral("demo/project.godot"), QByteArray("config_version=4\n")},
                  {QStringLiteral("demo/icon.png"), QByteArray("demo picture")}};
    return game;
}

// The message names the exit code first, but the parameters begin with the counts. notFinished(1,
// 3) reads "exited with code 0. Files not imported: 1 of 3".
QString notFinished(int missing, int total, int exitCode = 0) {
    return QStringLiteral("Godot did not finish preparing the game's files; it exited with code "
                          "%1. Files not imported: %2 of %3. Open \"Show log\" for details.")
        .arg(exitCode)
        .arg(missing)
        .arg(total);
}

} // namespace

class PipelineTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SetupFixture> fixture;

    // A game archive that arrives slowly enough to act while it downloads.
    void serveSlowGame() {
        // 200 pieces of 10,000 bytes, 50 ms apart, take some ten seconds. The body is no zip
        // archive, so a test using it has to cancel before the download is complete.
        auto slow = HttpTestServer::Response::ok(QByteArray(2'000'000, 'z'));
        slow.chunkSize = 10'000;
        slow.chunkDelay = std::chrono::milliseconds(50);
        fixture->server().setRoute(SetupFixture::gamePath(), slow);
    }

    // A cancelled run ends in notDownloaded, says so last in the log, and leaves no progress.
    static void checkCancelled(AppModel& model) {
        // The run is waited for here, so a caller only has to call cancel() beforehand. A failed
        // check returns from this helper; the caller goes on, but the test still counts as failed.
        QVERIFY(waitForRun(model));
        settleLog();
        QCOMPARE(model.fields().state(), AppState::notDownloaded());
        QCOMPARE(model.log().lines().last(), QStringLiteral("Cancelled."));
        checkRunLeftNoProgress(model);
    }

    // Both the bar's value and its text have to be gone, whatever way the run ended. Otherwise the
    // window would show progress beside a final state.
    static void checkRunLeftNoProgress(const AppModel& model) {
        QVERIFY(!model.fields().progress());
        QVERIFY(model.fields().progressText().isEmpty());
        QVERIFY(!model.isRunInProgress());
    }

private Q_SLOTS:
    void init() {
        SetupFixture::clearInstallation();
        // Clears folders only. Files directly in the temporary folder stay, so a test that reads
        // one it expects to be new removes it first.
        for (const QString& entry :
             QDir(QDir::tempPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(QDir::tempPath() + QLatin1Char('/') + entry).removeRecursively();
        // The environment belongs to the whole test process, so a value set by one test would
        // steer the engines that the next one starts.
        for (const char* name :
             {"FAKE_GODOT_CALLS", "FAKE_GODOT_IMPORT_EXIT", "FAKE_GODOT_IMPORT_INCOMPLETE",
              "FAKE_GODOT_IMPORT_MS", "FAKE_GODOT_IMPORT_SKIP_FONTS", "FAKE_GODOT_EDITOR_BATCH",
              "FAKE_GODOT_EDITOR_STEP_MS", "FAKE_GODOT_EDITOR_IMPORT_MS",
              "FAKE_GODOT_EDITOR_EXIT_MS", "FAKE_GODOT_PLAY_MS", "FAKE_GODOT_PLAY_EXIT",
              "FAKE_GODOT_PLAY_SIGNAL", "FAKE_GODOT_PLAY_LINES", "FAKE_GODOT_SAVE"})
            qunsetenv(name);
        fixture = std::make_unique<SetupFixture>();
    }

    void cleanup() { fixture.reset(); }

    // One complete first setup, checked by its state lines, its log and its files, followed by a
    // second press of Play that must touch neither the server nor the setup.
    void freshFirstRunGoesThroughEveryStageToPlayingAndBackToReady() {
        SetupFixture::Game game;
        game.configVersion = 5;
        fixture->serveGame(game);
        fixture->serveEngine(EngineManager::godot4());
        setEnv("FAKE_GODOT_PLAY_MS", "1200");
        // Makes the fake engine write a saved game, which is what savesFolderExists() is expected
        // to notice below.
        setEnv("FAKE_GODOT_SAVE", "1");
        // The archives are unpacked where they were downloaded: the system's temporary folder,
        // here a file that no folder can be made in, is never needed.
        const QByteArray temporary = qgetenv("TMPDIR");
        // Worked out before TMPDIR is changed, because QDir::tempPath() follows that variable.
        const QString notAFolder = QDir::tempPath() + QStringLiteral("/not-a-folder");
        QVERIFY(writeFile(notAFolder, "a file"));
        setEnv("TMPDIR", QFile::encodeName(notAFolder));
        // A guard, since a failed check returns from the test at once. Later tests would otherwise
        // run with a temporary folder that is a file.
        const auto restoreTemporary = qScopeGuard([&] { setEnv("TMPDIR", temporary); });
        auto model = makeModel();
        QCOMPARE(model->fields().state(), AppState::notDownloaded());
        StateTrail trail(*model);
        NoteTrail notes(*model);
        QVERIFY(playToTheEnd(*model));
        // A Godot 4 import opens no window: nothing to warn about.
        QVERIFY2(notes.changes.isEmpty(), qPrintable(notes.changes.join(QLatin1Char('\n'))));

        // The engine is set up while the game unpacks; the unpacking shows again when it
        // outlasts the engine's setup.
        QStringList titles = trail.titles;
        // Two orders of events are correct, depending on which part finishes first. The optional
        // second "unpacking the game" is taken out right after the engine's unpacking, so one
        // fixed list fits both. value() gives an empty string past the end, so no bounds check is
        // needed.
        const qsizetype engineUnpacked =
            titles.indexOf(QStringLiteral("Setting up: unpacking the engine"));
        if (engineUnpacked >= 0 &&
            titles.value(engineUnpacked + 1) == QStringLiteral("Setting up: unpacking the game"))
            titles.removeAt(engineUnpacked + 1);
        QCOMPARE(titles,
                 (QStringList{
                     QStringLiteral("Downloading: the game"),
                     QStringLiteral("Setting up: unpacking the game"),
                     QStringLiteral("Downloading: checksum for ") + godot4Label,
                     QStringLiteral("Downloading: ") + godot4Label,
                     QStringLiteral("Setting up: checking the engine download"),
                     QStringLiteral("Setting up: unpacking the engine"),
                     QStringLiteral("Setting up: First-time setup, this can take a minute or more"),
                     QStringLiteral("Starting the game\u2026"), QStringLiteral("Playing"),
                     QStringLiteral("Ready")}));
        const QStringList lines = model->log().lines();
        qsizetype at = 0;
        // These have to appear in this order, though other lines may stand between them. Each
        // search goes on from the previous hit.
        for (const QString& expected :
             {QStringLiteral("Downloading ") +
                  fixture->server().url(SetupFixture::gamePath()).toString(),
              QStringLiteral("Downloading ") +
                  fixture->server()
                      .url(SetupFixture::archivePath(EngineManager::godot4()))
                      .toString(),
              QStringLiteral("Checksum OK (SHA-512)."), QStringLiteral("Game unpacked."),
              QStringLiteral("import: asset0.png"),
              QStringLiteral("Starting: Godot_v4.3-stable_linux.x86_64 --path ") +
                  SetupFixture::installedRoot() + QStringLiteral(" --windowed"),
              QStringLiteral("fake godot playing"), QStringLiteral("fake godot quits")}) {
            at = indexOfLine(lines, expected, at);
            // Has to stay inside the loop: a miss gives -1, which must not be used as the start of
            // the next search.
            QVERIFY2(at >= 0,
                     qPrintable(expected + QStringLiteral(" missing or out of order in:\n") +
                                lines.join(QLatin1Char('\n'))));
        }
        // The hint about an editor window belongs to Godot 3. A Godot 4 run must not show it.
        QVERIFY(!hasLine(lines, QStringLiteral("Godot 3 prepares")));
        QVERIFY(QFile::exists(EngineManager::base() + QStringLiteral("/imported.marker")));
        QVERIFY(model->fields().info());
        QCOMPARE(model->fields().info()->name, QStringLiteral("Grix Test"));
        QVERIFY(model->fields().savesFolderExists());
        QVERIFY(!model->fields().failureReport());
        QVERIFY2(downloadsLeft().isEmpty(), qPrintable(downloadsLeft().join(u' ')));
        checkRunLeftNoProgress(*model);

        // A second press finds everything installed and starts the game at once.
        fixture->server().resetRequestCounts();
        // A new trail, so that its first title is that of the second run. The log likewise begins
        // again, which is why its first line can be compared.
        StateTrail second(*model);
        QVERIFY(playToTheEnd(*model));
        QCOMPARE(second.titles.first(), QStringLiteral("Starting the game\u2026"));
        QVERIFY(model->log().lines().first().startsWith(QStringLiteral("Starting: ")));
        QCOMPARE(fixture->server().totalRequestCount(), 0);
        QCOMPARE(model->fields().state(), AppState::ready());
    }

    // A default game is a Godot 3 project. It is installed but not served, so the first thing the
    // run shows has to be the engine's checksum list.
    void gameInstalledEngineMissingStartsWithTheEngine() {
        SetupFixture::installGame();
        fixture->serveEngine(EngineManager::godot3());
        setEnv("FAKE_GODOT_PLAY_MS", "600");
        auto model = makeModel();
        StateTrail trail(*model);
        QVERIFY(playToTheEnd(*model));
        QCOMPARE(trail.titles.first(), QStringLiteral("Downloading: checksum for ") + godot3Label);
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath()), 0);
        QCOMPARE(model->fields().state(), AppState::ready());
    }

    void engineDownloadFailureKeepsTheGame() {
        fixture->serveGame();
        fixture->serveEngine(EngineManager::godot3());
        auto response = HttpTestServer::Response::ok(QByteArray(400'000, 'x'));
        // The connection ends after 1,000 of 400,000 bytes, and the route stays that way, so
        // further attempts fail as well and the run has to give up.
        response.cutAfter = 1000;
        fixture->server().setRoute(SetupFixture::archivePath(EngineManager::godot3()), response);
        auto model = makeModel();
        QVERIFY(playToTheEnd(*model));
        QCOMPARE(model->fields().state().kind(), AppState::Kind::Needs);
        QVERIFY(!model->fields().state().payload().isEmpty());
        QCOMPARE(model->log().lines().last(),
                 QStringLiteral("Problem: ") + model->fields().state().payload());
        // The game stays although the run failed, so a later run needs only the engine. No folder
        // for the engine may exist, not even an empty one.
        QVERIFY(QFile::exists(SetupFixture::installedRoot() + QStringLiteral("/project.godot")));
        QVERIFY(!QFile::exists(EngineManager::base() + QStringLiteral("/Engine/3.5.3-stable")));
        QVERIFY(temporaryDownloads().isEmpty());
        checkRunLeftNoProgress(*model);
    }

    void checksumMismatchDiscardsTheArchive() {
        SetupFixture::installGame();
        // With false the served checksum does not fit the archive. The download itself succeeds,
        // so the comparison is what stops the run.
        fixture->serveEngine(EngineManager::godot3(), false);
        auto model = makeModel();
        QVERIFY(playToTheEnd(*model));
        const QString message = QStringLiteral(
            "The engine download did not match its official checksum, so it was discarded.");
        QCOMPARE(model->fields().state(), AppState::needs(message));
        QCOMPARE(model->log().lines().last(), QStringLiteral("Problem: ") + message);
        QVERIFY(!hasLine(model->log().lines(), QStringLiteral("Checksum OK")));
        QVERIFY(!QDir(EngineManager::base() + QStringLiteral("/Engine/3.5.3-stable")).exists());
        // A download that was cut off keeps its bytes for later, but one with the wrong checksum
        // must not be kept, or the next run would continue from bad data.
        QVERIFY2(downloadsLeft().isEmpty(), qPrintable(downloadsLeft().join(u' ')));
        checkRunLeftNoProgress(*model);
    }

    void missingChecksumListCostsNoArchiveDownload() {
        SetupFixture::installGame();
        fixture->serveEngine(EngineManager::godot3());
        // Replaces just the list and has to follow serveEngine(), which sets the routes. The
        // archive stays available, so a count of 0 for it shows that the run did not ask.
        fixture->server().setRoute(SetupFixture::checksumsPath(EngineManager::godot3()),
                                   HttpTestServer::Response::error(404));
        auto model = makeModel();
        StateTrail trail(*model);
        QVERIFY(playToTheEnd(*model));
        const QString failure =
            QStringLiteral("Could not get the engine checksum list (error 404). The engine "
                           "checksum list's address no longer exists on 127.0.0.1:%1; a newer "
                           "version of 3D Zindle may know where it moved.")
                .arg(fixture->server().port());
        QCOMPARE(model->fields().state(), AppState::needs(failure));
        QCOMPARE(trail.titles,
                 (QStringList{QStringLiteral("Downloading: checksum for ") + godot3Label,
                              QStringLiteral("Needs something: ") + failure}));
        QCOMPARE(fixture->server().requestCount(SetupFixture::archivePath(EngineManager::godot3())),
                 0);
        QVERIFY(temporaryDownloads().isEmpty());
    }

    // The archive unpacks well but holds no project. It must leave neither a staged nor an
    // installed game, and the archive itself is dropped too, since using it again would fail in
    // the same way.
    void archiveWithoutProjectLeavesNothing() {
        SetupFixture::Game game;
        game.withProject = false;
        fixture->serveGame(game);
        auto model = makeModel();
        QVERIFY(playToTheEnd(*model));
        QCOMPARE(model->fields().state(),
                 AppState::needs(QStringLiteral(
                     "The downloaded game has no project.godot file at most 3 folders down in "
                     "its archive; the launcher looks no deeper.")));
        QVERIFY(!QFileInfo::exists(EngineManager::base() + QStringLiteral("/GameStaging")));
        QVERIFY(!QFileInfo::exists(EngineManager::base() + QStringLiteral("/Game")));
        QVERIFY2(downloadsLeft().isEmpty(), qPrintable(downloadsLeft().join(u' ')));
        checkRunLeftNoProgress(*model);
    }

    // Godot 4 names C# among the project's features; a Godot 3 project is known by its solution
    // and its scripts.
    void csharpProjectIsRefusedAfterTheGameIsInstalled_data() {
        QTest::addColumn<int>("major");
        QTest::newRow("Godot 4") << 4;
        QTest::newRow("Godot 3") << 3;
    }
    void csharpProjectIsRefusedAfterTheGameIsInstalled() {
        QFETCH(int, major);
        SetupFixture::Game game;
        if (major == 4) {
            game.configVersion = 5;
            // The list names "C#" among ordinary features, so it has to be looked for inside the
            // list and cannot be expected at its start.
            game.features = QStringLiteral("PackedStringArray(\"4.3\", \"C#\", \"Forward Plus\")");
        } else {
            // No config version is set, so the default makes this a Godot 3 project, which carries
            // no such feature entry.
            game.files = {
                {QStringLiteral("Grix.csproj"), "<Project Sdk=\"Godot.NET.Sdk/3.3.0\">\n"},
                {QStringLiteral("Grix.sln"), "Microsoft Visual Studio Solution File\n"},
                {QStringLiteral("scripts/Car.cs"), "public class Car : KinematicBody {}\n"}};
        }
        fixture->serveGame(game);
        auto model = makeModel();
        QVERIFY(playToTheEnd(*model));
        const QString message = QStringLiteral(
            "This game needs the C# (.NET) Godot build, which this app does not set up.");
        QCOMPARE(model->fields().state(), AppState::needs(message));
        QCOMPARE(model->log().lines().last(), QStringLiteral("Problem: ") + message);
        QVERIFY(QFile::exists(SetupFixture::installedRoot() + QStringLiteral("/project.godot")));
        // Refused before any engine is fetched, so nothing is imported.
        for (const EngineSpec& engine : {EngineManager::godot3(), EngineManager::godot4()})
            QCOMPARE(fixture->server().requestCount(SetupFixture::checksumsPath(engine)), 0);
        // The game stays installed after the refusal but must not have an import folder, as no
        // engine has run on it.
        QVERIFY(!QFileInfo::exists(SetupFixture::installedRoot() + QStringLiteral("/.import")));
    }

    // The note is a warning and no obstacle. It has to be the first log line, with the start of
    // the game directly after it.
    void submodulesAreNotedAndTheRunGoesOn() {
        SetupFixture::Game game;
        game.gitmodules = true;
        SetupFixture::installReady(EngineManager::godot3(), game);
        setEnv("FAKE_GODOT_PLAY_MS", "600");
        auto model = makeModel();
        QCOMPARE(model->fields().state(), AppState::ready());
        QVERIFY(playToTheEnd(*model));
        const QStringList lines = model->log().lines();
        QCOMPARE(
            lines.first(),
            QStringLiteral("Note: the repository lists git submodules (.gitmodules). They are not "
                           "part of the zip download, so the game may be missing files."));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("Starting: ")));
        QCOMPARE(model->fields().state(), AppState::ready());
    }

    void cancelDuringTheGameDownload() {
        serveSlowGame();
        auto model = makeModel();
        model->play();
        // Before the first bytes there is no progress value at all, which value_or(0) turns into
        // 0. The wait therefore ends only once data has arrived.
        QTRY_VERIFY_WITH_TIMEOUT(model->fields().progress().value_or(0) > 0, 20'000);
        // " of " stands between the bytes so far and the total, so the size of the download is
        // known by now.
        QVERIFY(model->fields().progressText().contains(QStringLiteral(" of ")));
        QCOMPARE(model->fields().state(), AppState::downloading(QStringLiteral("the game")));
        model->cancel();
        checkCancelled(*model);
        QVERIFY(!QFileInfo::exists(EngineManager::base() + QStringLiteral("/Game")));
        // The temporary folder goes; the bytes so far stay in the downloads folder.
        QVERIFY2(temporaryDownloads().isEmpty(), qPrintable(temporaryDownloads().join(u' ')));
    }

    // A run cut at 95 % keeps its bytes; the next run shows them at once, and its speed is that
    // of the bytes arriving now, never the kept ones over the few moments since it started.
    void aResumedDownloadShowsTheSpeedOfThisRunOnly() {
        HttpTestServer::Response whole = HttpTestServer::Response::ok(QByteArray(2'000'000, 'z'));
        whole.ranges = true;
        whole.etag = "\"g1\"";
        // The first response stops at 1,900,000 of 2,000,000 bytes. The later ones of this run
        // send no body at all, so the kept part stays at exactly 95 % until the run gives up.
        HttpTestServer::Response cut = whole;
        cut.cutAfter = 1'900'000;
        HttpTestServer::Response nothingMore = whole;
        nothingMore.cutAfter = 0;
        fixture->server().setRouteSequence(SetupFixture::gamePath(),
                                           {cut, nothingMore, nothingMore, nothingMore});
        auto model = makeModel();
        QVERIFY(playToTheEnd(*model));
        QCOMPARE(model->fields().state().kind(), AppState::Kind::Needs);

        // The last 100 kB in ten pieces over some 300 ms.
        HttpTestServer::Response slow = whole;
        slow.chunkSize = 10'000;
        slow.chunkDelay = std::chrono::milliseconds(30);
        fixture->server().setRoute(SetupFixture::gamePath(), slow);
        QStringList texts;
        QList<std::optional<double>> progress;
        connect(&model->fields(), &ModelFields::progressTextChanged, this, [&] {
            // Texts of later stages are left out. The body is no zip archive, so the run does not
            // get far after the download, and its final state is not checked here.
            if (model->fields().state() == AppState::downloading(QStringLiteral("the game"))) {
                texts << model->fields().progressText();
                progress << model->fields().progress();
            }
        });
        QVERIFY(playToTheEnd(*model));
        // The first byte asked for is the number of bytes kept, as counting starts at 0.
        QCOMPARE(fixture->server().requestHeaders(SetupFixture::gamePath(), "Range").last(),
                 QByteArray("bytes=1900000-"));
        QVERIFY2(texts.size() >= 3, qPrintable(texts.join(QLatin1Char('\n'))));
        QCOMPARE(texts.at(0), QStringLiteral("Starting\u2026"));
        // The kept bytes are shown at once, in decimal units, while the speed is still 0 because
        // nothing has arrived in this run yet.
        QCOMPARE(texts.at(1), QStringLiteral("1.9 MB of 2 MB \u00b7 0 bytes/s"));
        // 1,900,000 / 2,000,000 is 0.95. Text and value are recorded in the same handler, so equal
        // positions in the two lists belong together.
        QCOMPARE(progress.at(1), std::optional<double>(0.95));
        // At most 100 kB have arrived, over at least a tenth of a second.
        static const QRegularExpression speedText(
            QStringLiteral(" \u00b7 ([0-9.]+) (bytes|kB|MB|GB)/s"));
        const QHash<QString, double> unit = {{QStringLiteral("bytes"), 1},
                                             {QStringLiteral("kB"), 1e3},
                                             {QStringLiteral("MB"), 1e6},
                                             {QStringLiteral("GB"), 1e9}};
        // The first text, "Starting…", has no speed and is skipped.
        for (const QString& text : texts.mid(1)) {
            const QRegularExpressionMatch match = speedText.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            // 100 kB in a tenth of a second is 1 MB/s, the limit here. Had the 1.9 MB kept from
            // before been counted, the same moment would show about 19 MB/s. A text of "850 kB/s"
            // becomes 850 × 1,000 and passes.
            QVERIFY2(match.captured(1).toDouble() * unit.value(match.captured(2)) <= 1e6,
                     qPrintable(text));
        }
    }

    // What a killed launcher leaves: its temporary folder (its process is gone) and a partial
    // download nobody has asked for in a month; beside them, a folder of a launcher still
    // running. The two left behind go at the start, before anything else, and only then.
    void startRemovesWhatKilledLaunchersLeft() {
        const qint64 endedPid = endedProcessId();
        QVERIFY(endedPid > 0);
        const QString downloads = PlatformProfile::current().downloadsFolder();
        const QString orphan =
            downloads + QStringLiteral("/zindle-0A000000-0000-0000-0000-000000000000");
        const QString alive =
            downloads + QStringLiteral("/zindle-0B000000-0000-0000-0000-000000000000");
        const QString partial =
            downloads + QStringLiteral("/0123456789012345678901234567890123456789.part");
        // Used twice, once before a start and once before a run, so that both meet the same
        // leftovers.
        const auto leaveBehind = [&] {
            QVERIFY(
                writeFile(orphan + QStringLiteral("/.zindle-owner"), QByteArray::number(endedPid)));
            QVERIFY(writeFile(orphan + QStringLiteral("/game.zip"), "a finished download"));
            QVERIFY(writeFile(partial, "old bytes"));
            // The time is set after the file has been written, since writing would make it new
            // again, and through an open file, as setFileTime() requires.
            QFile old(partial);
            QVERIFY(old.open(QIODevice::ReadWrite));
            QVERIFY(old.setFileTime(QDateTime::currentDateTime().addDays(-31),
                                    QFileDevice::FileModificationTime));
        };
        // This folder's owner is the test process itself, which is certainly running, so no start
        // may remove it.
        QVERIFY(writeFile(alive + QStringLiteral("/.zindle-owner"),
                          QByteArray::number(QCoreApplication::applicationPid())));
        leaveBehind();
        // In the order in which the folder lists them: the names differ first at "0A" and "0B".
        const QStringList both = {QFileInfo(orphan).fileName(), QFileInfo(alive).fileName()};
        QCOMPARE(temporaryDownloads(), both);

        // With everything installed the later run needs no download, so nothing in it has a reason
        // to touch the downloads folder.
        SetupFixture::installReady(EngineManager::godot3());
        auto model = makeModel();
        QCOMPARE(temporaryDownloads(), QStringList{QFileInfo(alive).fileName()});
        QVERIFY(!QFile::exists(partial));

        // A run is no start: what is left meanwhile stays until the next one.
        leaveBehind();
        QVERIFY(playToTheEnd(*model));
        QCOMPARE(temporaryDownloads(), both);
        QVERIFY(QFile::exists(partial));
        // The new model is built, and sweeps, before the assignment destroys the old one. The old
        // model being around does not keep a start from sweeping.
        model = makeModel();
        QCOMPARE(temporaryDownloads(), QStringList{QFileInfo(alive).fileName()});
        QVERIFY(!QFile::exists(partial));
    }

    // Without a downloads folder (no cache folder's variable, no home) a start has nothing of
    // its own to sweep: files of the same names in the working folder are not its.
    void startWithoutADownloadsFolderSweepsNothing() {
        // The leftovers are of the kinds the previous test expects to be removed, but they lie in
        // the working folder. What protects them is that there is no downloads folder.
        const qint64 endedPid = endedProcessId();
        QVERIFY(endedPid > 0);
        const QString work = QDir::tempPath() + QStringLiteral("/work");
        const QString oldPart =
            work + QStringLiteral("/0123456789012345678901234567890123456789.part");
        const QString ownerless =
            work + QStringLiteral("/zindle-0A000000-0000-0000-0000-000000000000");
        QVERIFY(writeFile(oldPart, "someone's bytes"));
        QFile old(oldPart);
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(old.setFileTime(QDateTime::currentDateTime().addDays(-31),
                                QFileDevice::FileModificationTime));
        old.close();
        QVERIFY(
            writeFile(ownerless + QStringLiteral("/.zindle-owner"), QByteArray::number(endedPid)));

        // The working folder and both variables belong to the whole process, so they are noted
        // here and put back by the guard even if a check fails.
        const QString previousFolder = QDir::currentPath();
        const QByteArray home = qgetenv("HOME");
        const QByteArray cache = qgetenv("XDG_CACHE_HOME");
        const auto restore = qScopeGuard([&] {
            QDir::setCurrent(previousFolder);
            setEnv("HOME", home);
            setEnv("XDG_CACHE_HOME", cache);
        });
        // An empty folder path means the current folder to QDir. Moving there makes the two files
        // what a sweep of an empty path would find.
        QVERIFY(QDir::setCurrent(work));
        qunsetenv("HOME");
        qunsetenv("XDG_CACHE_HOME");
        // Confirms the premise: without it the test would pass merely because the sweep looked in
        // some other folder.
        QVERIFY(PlatformProfile::current().downloadsFolder().isEmpty());
        auto model = makeModel();
        QVERIFY(QFile::exists(oldPart));
        QVERIFY(QFileInfo::exists(ownerless));
    }

    void cancelDuringTheImportStopsTheEngine() {
        SetupFixture::installGame();
        SetupFixture::installEngine(EngineManager::godot3());
        // An editor that never finishes importing.
        setEnv("FAKE_GODOT_EDITOR_BATCH", "0");
        auto model = makeModel();
        model->play();
        // The state alone tells that the import stage was reached, not that the editor works on it
        // yet. That is what the wait for the .import folder below is for.
        QTRY_COMPARE_WITH_TIMEOUT(
            model->fields().state(),
            AppState::settingUp(QStringLiteral("First-time setup, this can take a minute or more")),
            20'000);
        QCOMPARE(model->fields().progressText(),
                 QStringLiteral("Godot is preparing the game's files\u2026"));
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo::exists(SetupFixture::installedRoot() + QStringLiteral("/.import")), 20'000);
        model->cancel();
        checkCancelled(*model);
        // Without the marker a later start does not take the broken-off import for a finished one.
        QVERIFY(!QFileInfo::exists(EngineManager::base() + QStringLiteral("/imported.marker")));
    }

    // The list is fetched before the engine: a cancel then ends the run at once, and nothing
    // of the engine is downloaded.
    void cancelDuringTheChecksumListStopsTheRun() {
        fixture->serveGame();
        fixture->serveEngine(EngineManager::godot3());
        auto silent = HttpTestServer::Response::ok("x");
        // The request is accepted but stays unanswered, so the run remains in this stage until it
        // is cancelled.
        silent.silent = true;
        const QString list = SetupFixture::checksumsPath(EngineManager::godot3());
        fixture->server().setRoute(list, silent);
        auto model = makeModel();
        model->play();
        // Waits until the request has reached the server, so that cancel() meets a request under
        // way and not one still to be sent.
        QTRY_VERIFY_WITH_TIMEOUT(fixture->server().requestCount(list) == 1, 20'000);
        QCOMPARE(model->fields().state(),
                 AppState::downloading(QStringLiteral("checksum for Godot 3.5.3-stable")));
        model->cancel();
        checkCancelled(*model);
        QCOMPARE(fixture->server().requestCount(SetupFixture::archivePath(EngineManager::godot3())),
                 0);
        QVERIFY(!EngineManager::executable(EngineManager::godot3()));
    }

    // A cancel ends the run promptly in every stage, for either engine: the game never starts,
    // nothing half-made is left, and an update keeps the installed game.
    void cancelEndsTheRunAtEveryStage_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<QString>("stage");
        for (const int major : {3, 4})
            for (const QString& stage : test::RunStages::all())
                QTest::addRow("Godot %d, %s", major, qPrintable(stage)) << major << stage;
    }

    void cancelEndsTheRunAtEveryStage() {
        QFETCH(int, major);
        QFETCH(QString, stage);
        // Prepares the files and routes for the stage, so it has to come before the model is
        // built. It also knows what was installed beforehand, which the checks at the end compare
        // with.
        const test::RunStages run(*fixture, stage, major);
        const EngineSpec& spec = run.spec();
        const QString project = SetupFixture::installedRoot() + QStringLiteral("/project.godot");
        // Read before the run, so that an update that was cancelled can be shown to have left the
        // installed project untouched.
        const QByteArray projectBefore = test::readFile(project);

        auto model = makeModel();
        // Doubles as the flag that the cancel has been given: it is invalid until started, and the
        // lambda does nothing once it is valid.
        QElapsedTimer sinceCancel;
        const auto cancelWhenDue = [&] {
            if (!sinceCancel.isValid() && model->isRunInProgress() && run.isUnderWay(*model)) {
                sinceCancel.start();
                model->cancel();
            }
        };
        QObject context;
        connect(&model->fields(), &ModelFields::stateChanged, &context, cancelWhenDue);
        connect(&model->fields(), &ModelFields::progressChanged, &context, cancelWhenDue);
        // Some stages may be recognisable between two signals only, so the condition is also tried
        // every 5 ms.
        QTimer poll;
        connect(&poll, &QTimer::timeout, &context, cancelWhenDue);
        poll.start(5);
        QSignalSpy finished(model.get(), &AppModel::runFinished);
        run.start(*model);
        // Pressed while the run is queued to start: the game is all that is left to do.
        if (stage == QLatin1String("before the launch")) {
            sinceCancel.start();
            model->cancel();
        }
        QVERIFY(finished.wait(20'000));
        // If the stage went by unseen, no cancel was given and the checks below would say nothing
        // about it.
        QVERIFY2(sinceCancel.isValid(), "the stage was never seen");
        // The wait above allows 20 seconds for the whole run. What counts as prompt is this
        // shorter time, measured from the cancel.
        QVERIFY2(sinceCancel.elapsed() < 2000, qPrintable(QString::number(sinceCancel.elapsed())));
        settleLog();

        QCOMPARE(model->log().lines().last(), QStringLiteral("Cancelled."));
        QVERIFY(!model->fields().failureReport());
        checkRunLeftNoProgress(*model);
        // A run that had nothing to set up, and an update, leave the game ready.
        const bool wasReady = stage == QLatin1String("before the launch") || run.isUpdate();
        QCOMPARE(model->fields().state(), wasReady ? AppState::ready() : AppState::notDownloaded());
        QVERIFY(!run.gameWasStarted());
        // Nothing half-made is left, and nothing that was not there is installed.
        const QString base = EngineManager::base();
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("/GameStaging")));
        QVERIFY(!QFileInfo::exists(EngineManager::engineFolder(spec) + QStringLiteral(".staging")));
        QVERIFY2(temporaryDownloads().isEmpty(), qPrintable(temporaryDownloads().join(u' ')));
        // A download cut short keeps its bytes for the next run; past the downloads, no archive
        // is left at all.
        if (!stage.endsWith(QLatin1String(" download")))
            QVERIFY2(downloadsLeft().isEmpty(), qPrintable(downloadsLeft().join(u' ')));
        // An engine that was there has to stay, and one that was not must not have appeared, even
        // if its archive was already being unpacked.
        QCOMPARE(EngineManager::executable(spec).has_value(), run.engineInstalledBefore());
        if (run.gameInstalledBefore())
            QCOMPARE(test::readFile(project), projectBefore);
        else
            QVERIFY(!QFileInfo::exists(base + QStringLiteral("/Game")));
        // The marker was there beforehand where the engine was installed, except in the import
        // stage, whose very point is that the import is still to be done. So it must be missing
        // for the import and for a missing engine, and present otherwise.
        QCOMPARE(QFileInfo::exists(base + QStringLiteral("/imported.marker")),
                 stage != QLatin1String("import") && run.engineInstalledBefore());
    }

    // A first setup sets up the engine while the game unpacks: a failure of either part ends the
    // other, and the run ends in the failure's own words with nothing of either left half-made
    // (the game's unpacking is cut short, the engine, slow to arrive, never installed).
    void failureOfEitherOverlappedPartEndsBoth_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<QString>("part");
        for (const int major : {3, 4})
            for (const char* part : {"game", "engine"})
                QTest::addRow("Godot %d, %s", major, part) << major << QString::fromLatin1(part);
    }
    void failureOfEitherOverlappedPartEndsBoth() {
        QFETCH(int, major);
        QFETCH(QString, part);
        const EngineSpec spec = major == 3 ? EngineManager::godot3() : EngineManager::godot4();
        SetupFixture::Game game;
        // Config version 4 marks a Godot 3 project and 5 a Godot 4 one, so the game asks for the
        // engine that is served.
        game.configVersion = major == 3 ? 4 : 5;
        QString expected;
        if (part == QLatin1String("game")) {
            // The archive's last entry, refused once the rest is unpacked.
            game.extraEntries << test::ZipEntry::file(
                QStringLiteral("grix-master/") + QString(300, u'n'), "x");
            expected = QStringLiteral(
                "Unpacking the download failed: a name longer than 255 bytes is refused.");
        } else {
            expected = QStringLiteral("Bad engine address.");
        }
        fixture->serveGame(game);
        fixture->serveEngine(spec);
        // The same archive as before, now in pieces of 10,000 bytes every 50 ms, so that the
        // engine is still arriving when the game's part fails.
        auto slow = HttpTestServer::Response::fromFile(fixture->workFolder() + u'/' + spec.zipName);
        slow.chunkSize = 10'000;
        slow.chunkDelay = std::chrono::milliseconds(50);
        fixture->server().setRoute(SetupFixture::archivePath(spec), slow);
        if (part == QLatin1String("engine"))
            setEnv("ZINDLE_ENGINE_BASE_URL", "http://bad host");
        auto model = makeModel();
        StateTrail trail(*model);
        QVERIFY(playToTheEnd(*model));
        settleLog();

        QCOMPARE(model->fields().state(), AppState::needs(expected));
        QCOMPARE(model->log().lines().last(), QStringLiteral("Problem: ") + expected);
        // Both rows have to get as far as the unpacking. Where the game fails, the next check
        // shows that the engine's part had begun as well, so there was something to end.
        QVERIFY(trail.titles.contains(QStringLiteral("Setting up: unpacking the game")));
        if (part == QLatin1String("game"))
            QVERIFY(trail.titles.contains(QStringLiteral("Downloading: checksum for Godot ") +
                                          spec.version));
        const QString base = EngineManager::base();
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("/Game")));
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("/GameStaging")));
        QVERIFY(!EngineManager::executable(spec));
        QVERIFY(!QFileInfo::exists(EngineManager::engineFolder(spec) + QStringLiteral(".staging")));
        QVERIFY2(temporaryDownloads().isEmpty(), qPrintable(temporaryDownloads().join(u' ')));
        checkRunLeftNoProgress(*model);
    }

    // The fake engine leaves out one of three files and still exits with code 0. The files on disk
    // have to decide, not the exit code.
    void incompleteImportFailsWhateverTheExitStatus() {
        SetupFixture::Game game;
        game.configVersion = 5;
        SetupFixture::installGame(game);
        SetupFixture::installEngine(EngineManager::godot4());
        setEnv("FAKE_GODOT_IMPORT_INCOMPLETE", "1");
        auto model = makeModel();
        QVERIFY(playToTheEnd(*model));
        QCOMPARE(model->fields().state(), AppState::needs(notFinished(1, 3)));
        const QStringList lines = model->log().lines();
        // The summary line is followed by the names, indented by two spaces. With one file
        // missing, the line after it is that file.
        const qsizetype named =
            indexOfLine(lines, QStringLiteral("Files Godot has not imported (1 of 3):"));
        QVERIFY(named >= 0);
        QCOMPARE(lines.value(named + 1), QStringLiteral("  art/asset2.png"));
        QVERIFY(!QFileInfo::exists(EngineManager::base() + QStringLiteral("/imported.marker")));
    }

    // Fonts of Godot 4 are imported like pictures; a folder holding ".gdignore" is not imported by
    // either engine.
    void godot4ImportNeedsTheFontSidecarsButNotTheIgnoredFolder_data() {
        QTest::addColumn<bool>("fontSidecarSkipped");
        QTest::addColumn<bool>("ready");
        QTest::newRow("every sidecar written") << false << true;
        QTest::newRow("font sidecar missing") << true << false;
    }
    void godot4ImportNeedsTheFontSidecarsButNotTheIgnoredFolder() {
        QFETCH(bool, fontSidecarSkipped);
        QFETCH(bool, ready);
        SetupFixture::Game game = gameWithFontAndScreenshots();
        game.configVersion = 5;
        SetupFixture::installGame(game);
        SetupFixture::installEngine(EngineManager::godot4());
        // The variable is set only for the row that needs it; init() has removed it before.
        if (fontSidecarSkipped)
            setEnv("FAKE_GODOT_IMPORT_SKIP_FONTS", "1");
        setEnv("FAKE_GODOT_PLAY_MS", "600");
        auto model = makeModel();
        QVERIFY(playToTheEnd(*model));
        const QString root = SetupFixture::installedRoot();
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/screenshots/shot.png.import")));
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/demo/icon.png.import")));
        // Shows that the fake engine did what the row asked, so the state checked below has the
        // intended cause.
        QCOMPARE(QFileInfo::exists(root + QStringLiteral("/fonts/title.ttf.import")),
                 !fontSidecarSkipped);
        QCOMPARE(QFileInfo::exists(EngineManager::base() + QStringLiteral("/imported.marker")),
                 ready);
        // Three pictures and the font make 4. A total of 5 or 6 would mean that the ignored folder
        // or the demo project had been counted.
        QCOMPARE(model->fields().state(),
                 ready ? AppState::ready() : AppState::needs(notFinished(1, 4)));
        // The game's own output is the proof that it ran. After a failed import it must not be
        // started.
        QCOMPARE(hasLine(model->log().lines(), QStringLiteral("fake godot playing: ")), ready);
    }

    // Godot 3 writes no sidecar for a font. If the launcher expected one, the import would never
    // look complete and the editor would not be closed with the line checked below.
    void godot3EditorIsClosedWithoutFontSidecarsOrTheIgnoredFolder() {
        SetupFixture::installGame(gameWithFontAndScreenshots());
        SetupFixture::installEngine(EngineManager::godot3());
        setEnv("FAKE_GODOT_PLAY_MS", "600");
        auto model = makeModel();
        QVERIFY(playToTheEnd(*model));
        const QString root = SetupFixture::installedRoot();
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/fonts/title.ttf.import")));
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/screenshots/shot.png.import")));
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/demo/icon.png.import")));
        QVERIFY(hasLine(model->log().lines(),
                        QStringLiteral("Import finished, closing the Godot editor.")));
        QVERIFY(QFileInfo::exists(EngineManager::base() + QStringLiteral("/imported.marker")));
        QCOMPARE(model->fields().state(), AppState::ready());
        // The refresh from disk judges the import by the same rules.
        model->refreshFromDisk();
        QCOMPARE(model->fields().state(), AppState::ready());
    }

    void editorIsClosedOnlyOnceTheImportIsStable() {
        SetupFixture::Game game;
        game.assets = 6;
        SetupFixture::installGame(game);
        SetupFixture::installEngine(EngineManager::godot3());
        // One asset every 250 ms: the count keeps changing across several polls.
        setEnv("FAKE_GODOT_EDITOR_BATCH", "1");
        setEnv("FAKE_GODOT_EDITOR_STEP_MS", "250");
        setEnv("FAKE_GODOT_PLAY_MS", "600");
        auto model = makeModel();
        NoteTrail notes(*model);
        QVERIFY(playToTheEnd(*model));
        const QString note = QStringLiteral(
            "Godot 3 prepares the game in its editor. A Godot window opens for a moment and is "
            "closed automatically; please leave it alone.");
        const QStringList lines = model->log().lines();
        QVERIFY(hasLine(lines, note));
        // The window says the same while the import runs, and nothing once it is over.
        const QString importing =
            QStringLiteral("Setting up: First-time setup, this can take a minute or more | ");
        // Exactly two changes: the note appears during the import and is cleared while the state
        // line is still that of the import.
        QCOMPARE(notes.changes, (QStringList{importing + note, importing}));
        const qsizetype closing =
            indexOfLine(lines, QStringLiteral("Import finished, closing the Godot editor."));
        QVERIFY(closing >= 0);
        // The search begins at the closing line, so the start that is found is the game's, after
        // the editor was told to close.
        QVERIFY(indexOfLine(lines, QStringLiteral("Starting: "), closing) > closing);
        // Asks the files themselves, independent of the log and the marker, whether the editor was
        // left enough time.
        QVERIFY(EngineManager::importIsComplete(SetupFixture::installedRoot(),
                                                EngineManager::godot3()));
        QVERIFY(QFileInfo::exists(EngineManager::base() + QStringLiteral("/imported.marker")));
        QCOMPARE(model->fields().state(), AppState::ready());
    }

    // The editor is closed at the first poll that finds its cache folder settled and the import
    // complete, not at the count's next turn; and never while it still writes there, even where
    // every asset checked is imported.
    void editorIsClosedOnceItsCacheFolderSettles_data() {
        QTest::addColumn<int>("after"); // files the editor writes once the assets are imported
        QTest::newRow("nothing more") << 0;
        QTest::newRow("eight more files") << 8;
    }
    void editorIsClosedOnceItsCacheFolderSettles() {
        QFETCH(int, after);
        SetupFixture::Game game;
        game.assets = 4;
        SetupFixture::installGame(game);
        SetupFixture::installEngine(EngineManager::godot3());
        // A step every 50 ms against a look every 200 ms means that some four steps fall between
        // two looks, so a folder still being written to looks different each time.
        setEnv("FAKE_GODOT_EDITOR_STEP_MS", "50");
        setEnv("FAKE_GODOT_EDITOR_AFTER", QByteArray::number(after));
        setEnv("FAKE_GODOT_PLAY_MS", "600");
        AppModel::Timings timings = quickTimings();
        // A poll spans several of the editor's steps; the count's turn and the deadline, past
        // which the editor is closed without a word, never come.
        timings.closerPoll = std::chrono::milliseconds(200);
        // An hour never passes in this test. If closing the editor depended on the count's turn,
        // the deadline would end the import and the line expected below would be missing.
        timings.countPoll = std::chrono::hours(1);
        timings.closerDeadline = std::chrono::seconds(30);
        auto model = makeModel(timings);
        QVERIFY(playToTheEnd(*model));
        QVERIFY(hasLine(model->log().lines(),
                        QStringLiteral("Import finished, closing the Godot editor.")));
        QCOMPARE(model->fields().state(), AppState::ready());
        const QDir cache(SetupFixture::installedRoot() + QStringLiteral("/.import"));
        // All the late files are there, so the editor was not closed as soon as the last asset was
        // imported. The first row expects none.
        QCOMPARE(cache.entryList({QStringLiteral("after-*")}, QDir::Files).size(), after);
    }

    void theImportTextCountsUpToTheTotal_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("counts"); // distinct counts the window shows, at least
        // The editor imports one asset every 150 ms, over several of the 100 ms polls.
        QTest::newRow("Godot 3 editor, one asset at a time") << 3 << 3;
        // The headless import writes its files at its end.
        QTest::newRow("Godot 4 headless") << 4 << 1;
    }

    void theImportTextCountsUpToTheTotal() {
        QFETCH(int, major);
        QFETCH(int, counts);
        SetupFixture::Game game;
        game.assets = 6;
        // The game's format and the engine have to be chosen together, or the run would ask for an
        // engine that is not installed.
        game.configVersion = major >= 4 ? 5 : 4;
        const EngineSpec engine = major >= 4 ? EngineManager::godot4() : EngineManager::godot3();
        SetupFixture::installGame(game);
        SetupFixture::installEngine(engine);
        setEnv("FAKE_GODOT_EDITOR_BATCH", "1");
        setEnv("FAKE_GODOT_EDITOR_STEP_MS", "150");
        setEnv("FAKE_GODOT_IMPORT_MS", "300");
        setEnv("FAKE_GODOT_PLAY_MS", "600");
        auto model = makeModel();
        QList<std::pair<int, double>> shown; // each count shown, with the bar's fraction
        // The total is fixed at 6, the number of assets. A text with another total does not match
        // and is not recorded.
        const QRegularExpression count(QStringLiteral("^Preparing the game's files: (\\d+) of 6$"));
        QObject context;
        connect(&model->fields(), &ModelFields::progressTextChanged, &context, [&] {
            const auto match = count.match(model->fields().progressText());
            // A missing progress value becomes -1, which no count can equal, so a text without a
            // bar fails the comparison below.
            if (match.hasMatch())
                shown.append({match.captured(1).toInt(), model->fields().progress().value_or(-1)});
        });
        QVERIFY(playToTheEnd(*model));
        QCOMPARE(model->fields().state(), AppState::ready());

        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().first, 6);
        QSet<int> distinct;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const auto [imported, fraction] = shown.at(i);
            distinct.insert(imported);
            // Dividing by 6.0 keeps the fraction: 3 of 6 gives 0.5, where whole numbers would give
            // 0.
            QCOMPARE(fraction, imported / 6.0); // a determinate bar at the same count
            if (i > 0)
                QVERIFY(imported >= shown.at(i - 1).first);
        }
        // A set, because the same count may be shown several times. The Godot 3 row demands three
        // different ones, so a jump from 0 straight to 6 is not enough.
        QVERIFY2(distinct.size() >= counts, qPrintable(QString::number(distinct.size())));
    }

    void theImportCountIsInTheUsersNumbers() {
        // A default-built QLocale is a copy of the current default, kept so that it can be put
        // back. American English is set because its separator is known: 1024 is written 1,024,
        // while 312 needs none.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ImportProgress progress;
        progress.imported = 312;
        progress.total = 1024;
        QCOMPARE(importProgressText(progress),
                 QStringLiteral("Preparing the game's files: 312 of 1,024"));
        QLocale::setDefault(before);
    }

    void editorClosedEarlyByTheUserFails() {
        SetupFixture::installGame();
        SetupFixture::installEngine(EngineManager::godot3());
        // The editor imports nothing and quits by itself after 300 ms, as if its window had been
        // closed. All three files are therefore missing, and the exit code is 0.
        setEnv("FAKE_GODOT_EDITOR_BATCH", "0");
        setEnv("FAKE_GODOT_EDITOR_EXIT_MS", "300");
        auto model = makeModel();
        QVERIFY(playToTheEnd(*model));
        QCOMPARE(model->fields().state(), AppState::needs(notFinished(3, 3)));
    }

    // The editor writes an asset's sidecar first and its imported file only once the asset is
    // imported, which for a large one takes longer than several of the closer's polls.
    void aSlowAssetIsWaitedForBeforeTheEditorIsClosed() {
        SetupFixture::Game game;
        game.assets = 1;
        SetupFixture::installGame(game);
        SetupFixture::installEngine(EngineManager::godot3());
        setEnv("FAKE_GODOT_EDITOR_IMPORT_MS", "1500"); // fifteen polls of 100 ms
        setEnv("FAKE_GODOT_PLAY_MS", "600");
        const QString root = SetupFixture::installedRoot();
        // The imported file's path is worked out the way Godot 3 names it, so the watch below can
        // look for it before it exists.
        const QString imported =
            GodotImportFiles::onDisk(root, GodotImportFiles::importedFile("art/asset0.png", 3));
        const QString marker = EngineManager::base() + QStringLiteral("/imported.marker");
        auto model = makeModel();
        StateTrail trail(*model);
        bool sidecarBeforeImport = false;
        bool markerBeforeImport = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            // The imported file is looked for first, so both flags speak of moments when it was
            // not there yet. They stay set once they are, whatever later samples find.
            const bool done = QFileInfo::exists(imported);
            sidecarBeforeImport |=
                !done && QFileInfo::exists(root + QStringLiteral("/art/asset0.png.import"));
            markerBeforeImport |= !done && QFileInfo::exists(marker);
        });
        watch.start(20);
        QVERIFY(playToTheEnd(*model));
        watch.stop();
        // Makes sure that the critical moment was seen at all. If the sidecar never stood alone,
        // the next check would prove nothing.
        QVERIFY(sidecarBeforeImport);
        QVERIFY(!markerBeforeImport);
        // Covers what samples 20 ms apart can miss: by the files' own times too, the marker must
        // not be older than the import.
        QVERIFY(QFileInfo(marker).lastModified() >= QFileInfo(imported).lastModified());
        QVERIFY(trail.titles.contains(QStringLiteral("Playing")));
        QCOMPARE(model->fields().state(), AppState::ready());
        QVERIFY(hasLine(model->log().lines(),
                        QStringLiteral("Import finished, closing the Godot editor.")));
    }

    // A repository that commits its sidecars: they name imported files that are not there.
    void committedSidecarsAreImportedAgain_data() {
        QTest::addColumn<bool>("editorImports");
        QTest::newRow("the editor imports them") << true;
        QTest::newRow("the editor is closed first") << false;
    }
    void committedSidecarsAreImportedAgain() {
        QFETCH(bool, editorImports);
        SetupFixture::Game game;
        game.assets = 12;
        SetupFixture::installGame(game);
        SetupFixture::installEngine(EngineManager::godot3());
        const QString root = SetupFixture::installedRoot();
        QStringList assets;
        // Sidecars only: the imported files they name are not written. Something that looked for
        // sidecars alone would take this game for imported.
        for (int i = 0; i < game.assets; ++i) {
            assets << QStringLiteral("art/asset%1.png").arg(i);
            QVERIFY(GodotImportFiles::writeSidecar(root, assets.last(), 3));
        }
        // Sorted as text, the order in which the log names them: asset0, asset1, asset10, asset11,
        // asset2 and so on.
        assets.sort();
        // An empty cache folder is added, so neither the folder nor the sidecars may count as an
        // import. The check below confirms that starting point.
        QVERIFY(QDir(root).mkpath(QStringLiteral(".import")));
        QVERIFY(!EngineManager::importIsComplete(root, EngineManager::godot3()));
        setEnv("FAKE_GODOT_PLAY_MS", "600");
        // Twelve assets in batches of four take three steps. The other row sets the batch to 0 and
        // lets the editor quit after 300 ms.
        setEnv("FAKE_GODOT_EDITOR_BATCH", "4");
        if (!editorImports) {
            setEnv("FAKE_GODOT_EDITOR_BATCH", "0");
            setEnv("FAKE_GODOT_EDITOR_EXIT_MS", "300");
        }
        auto model = makeModel();
        QVERIFY(playToTheEnd(*model));
        const QStringList lines = model->log().lines();
        if (editorImports) {
            QCOMPARE(model->fields().state(), AppState::ready());
            QVERIFY(EngineManager::importIsComplete(root, EngineManager::godot3()));
            return;
        }
        QCOMPARE(model->fields().state(), AppState::needs(notFinished(12, 12)));
        QVERIFY(!QFileInfo::exists(EngineManager::base() + QStringLiteral("/imported.marker")));
        // Ten of them are named, and the rest counted.
        const qsizetype named =
            indexOfLine(lines, QStringLiteral("Files Godot has not imported (12 of 12):"));
        QVERIFY2(named >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
        // The first ten in sorted order run from asset0 to asset7, with asset10 and asset11 among
        // them. asset8 and asset9 are the two left for the final line.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(lines.value(named + 1 + i), QStringLiteral("  ") + assets.at(i));
        QCOMPARE(lines.value(named + 11), QStringLiteral("  and 2 more"));
    }

    // Every ending is told in the same words by the report, the window's sentence and the log.
    void gameEnds_data() {
        QTest::addColumn<int>("runMs");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("signal");
        // True keeps the 400 ms of quickTimings(). False raises the limit to 10 seconds, so that
        // the game ends too early in the row.
        QTest::addColumn<bool>("shortThreshold");
        QTest::addColumn<QString>("words"); // empty: no report, ends ready
        QTest::addColumn<QString>("cause");
        // Exit code 0 does not help here: 3 seconds are less than 10, so the ending counts as a
        // failure, and the sentence explains the rule.
        QTest::newRow("exit 0 after 3 s")
            << 3000 << 0 << 0 << false << "exited with code 0"
            << "The game exited with code 0 after 3 seconds; a game that closes within its first "
               "10 seconds counts as a failure.";
        // Whole seconds, cut and not rounded: 1.7 seconds read as "1 second", in the singular.
        QTest::newRow("exit 1 after 1.7 s") << 1700 << 1 << 0 << false << "exited with code 1"
                                            << "The game exited with code 1 after 1 second.";
        // 800 ms are more than the 400 ms limit and the exit code is 0, so this is the one row
        // with a normal ending.
        QTest::newRow("long run, exit 0") << 800 << 0 << 0 << true << ""
                                          << "";
        // Well inside its first second even on a busy machine: the report counts whole seconds.
        QTest::newRow("long run, then a crash")
            << 600 << 0 << 11 << true << "ended by signal 11 (segmentation fault)"
            << "The game ended by signal 11 (segmentation fault) after 0 seconds.";
        QTest::newRow("abort") << 100 << 0 << 6 << false << "ended by signal 6 (aborted)"
                               << "The game ended by signal 6 (aborted) after 0 seconds.";
        QTest::newRow("kill") << 100 << 0 << 9 << false << "ended by signal 9 (killed)"
                              << "The game ended by signal 9 (killed) after 0 seconds.";
        QTest::newRow("terminated") << 100 << 0 << 15 << false << "ended by signal 15 (terminated)"
                                    << "The game ended by signal 15 (terminated) after 0 seconds.";
    }

    // Follows one ending through the places where it is told: the recorded ending, the state, the
    // last log line and the failure report.
    void gameEnds() {
        QFETCH(int, runMs);
        QFETCH(int, exitCode);
        QFETCH(int, signal);
        QFETCH(bool, shortThreshold);
        QFETCH(QString, words);
        QFETCH(QString, cause);
        SetupFixture::installReady(EngineManager::godot3());
        setEnv("FAKE_GODOT_PLAY_MS", QByteArray::number(runMs));
        setEnv("FAKE_GODOT_PLAY_EXIT", QByteArray::number(exitCode));
        setEnv("FAKE_GODOT_PLAY_SIGNAL", QByteArray::number(signal));
        AppModel::Timings timings = quickTimings();
        // The watch is raised along with the limit. It keeps "Playing" from being shown before the
        // game has ended, which is checked at the end of the test.
        if (!shortThreshold) {
            timings.shortestNormalRun = std::chrono::milliseconds(10'000);
            timings.playWatch = std::chrono::milliseconds(10'000);
        }
        auto model = makeModel(timings);
        StateTrail trail(*model);
        QVERIFY(playToTheEnd(*model));
        const QStringList lines = model->log().lines();
        // Empty words mark the normal ending. There must be no trace of a failure then, but the
        // log still says how the game ended.
        if (words.isEmpty()) {
            QCOMPARE(model->fields().state(), AppState::ready());
            QVERIFY(!model->fields().failureReport());
            QVERIFY(!model->fields().gameEnding());
            QVERIFY(trail.titles.contains(QStringLiteral("Playing")));
            QVERIFY2(lines.last().startsWith(QStringLiteral("The game exited with code 0 after ")),
                     qPrintable(lines.last()));
            return;
        }
        QVERIFY(model->fields().gameEnding());
        QCOMPARE(FailureRules::causeSentence(*model->fields().gameEnding()), cause);
        QCOMPARE(model->fields().state(),
                 AppState::needs(QStringLiteral("the game closed unexpectedly")));
        QCOMPARE(model->fields().state().title(),
                 QStringLiteral("Needs something: the game closed unexpectedly"));
        // The log's last line and the report's first sentence are the window's, to the word.
        const QString head = QStringLiteral("The game ") + words + QStringLiteral(" after ");
        QVERIFY2(cause.startsWith(head), qPrintable(cause));
        QVERIFY2(lines.last().startsWith(head) && lines.last().endsWith(QLatin1Char('.')),
                 qPrintable(lines.last()));
        QVERIFY(model->fields().failureReport());
        const QString report = *model->fields().failureReport();
        // The log of such a run is short enough to be quoted whole, so the report can be rebuilt
        // exactly from it. The test below covers a log that has to be cut.
        QCOMPARE(report, lines.last() + QStringLiteral(" Last lines of the log:\n\n") +
                             lines.join(QLatin1Char('\n')));
        QVERIFY(!report.contains(QStringLiteral("exit code")));
        if (!shortThreshold)
            QVERIFY(!trail.titles.contains(QStringLiteral("Playing")));
    }

    // 1.3 seconds of play may be counted as one or two on a busy machine, so either is accepted.
    // The hundred lines printed by the game make the log longer than what a report quotes.
    void longCrashReportSaysHowLongItRan() {
        SetupFixture::installReady(EngineManager::godot3());
        setEnv("FAKE_GODOT_PLAY_MS", "1300");
        setEnv("FAKE_GODOT_PLAY_SIGNAL", "11");
        setEnv("FAKE_GODOT_PLAY_LINES", "100");
        auto model = makeModel();
        QVERIFY(playToTheEnd(*model));
        const QString report = model->fields().failureReport().value_or(QString());
        static const QRegularExpression head(QStringLiteral(
            "^The game ended by signal 11 \\(segmentation fault\\) after (1 second|2 seconds)\\. "
            "Last lines of the log:\n\n"));
        QVERIFY2(head.match(report).hasMatch(), qPrintable(report));
        // Only the last 30 entries are quoted, in order.
        const QStringList lines = model->log().lines();
        // Without more than 30 lines the next check could not tell a cut quotation from a complete
        // log.
        QVERIFY(lines.size() > 30);
        QVERIFY(report.endsWith(lines.sliced(lines.size() - 30).join(QLatin1Char('\n'))));
        // Two line ends follow the opening sentence, and 30 entries have 29 between them. Together
        // that is 31, so nothing else was quoted.
        QCOMPARE(report.count(QLatin1Char('\n')), 2 + 29);
    }

    void stoppingTheGameIsNoFailure() {
        SetupFixture::installReady(EngineManager::godot3());
        // A minute of play, longer than the waits below allow, so the run can end in time only
        // because it was stopped.
        setEnv("FAKE_GODOT_PLAY_MS", "60000");
        AppModel::Timings timings = quickTimings();
        // The stop comes long before these 10 seconds are over. Were it judged like an ending of
        // the game's own, it would count as a failure, but it must lead to ready.
        timings.shortestNormalRun = std::chrono::milliseconds(10'000);
        auto model = makeModel(timings);
        model->stopGame(); // nothing runs yet: nothing happens
        model->play();
        // The stop has to meet a running game, so the test waits until the launcher shows it as
        // playing.
        QTRY_COMPARE_WITH_TIMEOUT(model->fields().state(), AppState::playing(), 20'000);
        QVERIFY(model->fields().isGameRunning());
        model->stopGame();
        QVERIFY(waitForRun(*model));
        QCOMPARE(model->fields().state(), AppState::ready());
        QVERIFY(!model->fields().failureReport());
        checkRunLeftNoProgress(*model);
    }

    void playArguments_data() {
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QString>("tail");
        QTest::newRow("fullscreen ignores the size") << true << "1600x900"
                                                     << "--fullscreen";
        QTest::newRow("windowed with a size") << false << "1920x1080"
                                              << "--windowed --resolution 1920x1080";
        QTest::newRow("windowed, default size") << false << "Default"
                                                << "--windowed";
    }

    // The fake engine writes its arguments to a file, which shows what really reached the program
    // and not what the log claims.
    void playArguments() {
        QFETCH(bool, fullscreen);
        QFETCH(QString, resolution);
        QFETCH(QString, tail);
        SetupFixture::installReady(EngineManager::godot3());
        const QString calls = QDir::tempPath() + QStringLiteral("/calls.txt");
        // init() clears folders only, so a file left by the row before would still be here.
        QFile::remove(calls);
        setEnv("FAKE_GODOT_CALLS", QFile::encodeName(calls));
        // Shorter than the limit for a normal run, so the launcher reports a failure. That does
        // not matter here, as only the arguments are compared.
        setEnv("FAKE_GODOT_PLAY_MS", "100");
        auto model = makeModel();
        model->settings().setFullscreen(fullscreen);
        model->settings().setResolution(resolution);
        QVERIFY(playToTheEnd(*model));
        QFile file(calls);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The whole file is compared, so a second call of the engine would fail the test too. The
        // second row expects "--windowed --resolution 1920x1080" after the path.
        QCOMPARE(QString::fromUtf8(file.readAll()).trimmed(), QStringLiteral("--path ") +
                                                                  SetupFixture::installedRoot() +
                                                                  QLatin1Char(' ') + tail);
    }

    void engineThatCannotBeStartedIsReported() {
        SetupFixture::installReady(EngineManager::godot3());
        auto model = makeModel();
        QCOMPARE(model->fields().state(), AppState::ready());
        // The program is found but cannot be executed.
        const QString program = *EngineManager::executable(EngineManager::godot3());
        // Done after the model was built, so the model still believes in a working engine and
        // finds the problem only when Play is pressed.
        QFile::remove(program);
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/nonexistent/interpreter\n");
        script.close();
        // The file has to stay executable, or the launcher would have a different reason to refuse
        // it than the missing interpreter.
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        QVERIFY(playToTheEnd(*model));
        // Said before any start is tried, with the cause.
        QCOMPARE(model->fields().state(),
                 AppState::needs(QStringLiteral("The Godot engine at %1 cannot start: the program "
                                                "that runs it, /nonexistent/interpreter, is "
                                                "missing. Install it, then try again.")
                                     .arg(program)));
        // No game ran, so there is no ending to describe and no report to offer. The state's
        // sentence is all that the user gets.
        QVERIFY(!model->fields().failureReport());
        QVERIFY(!model->fields().gameEnding());
        QVERIFY(!hasLine(model->log().lines(), QStringLiteral("Starting: ")));
    }

    void pressingPlayWhileBusyChangesNothing() {
        serveSlowGame();
        auto model = makeModel();
        model->play();
        QTRY_VERIFY_WITH_TIMEOUT(model->fields().progress().value_or(0) > 0, 20'000);
        QCOMPARE(model->fields().state(), AppState::downloading(QStringLiteral("the game")));
        // Lines still queued have to arrive before the snapshot, or they would look like something
        // the second press had added.
        settleLog();
        const QStringList before = model->log().lines();
        // The press under test. The state and the log have to stay as they were, and the request
        // count at the end shows that no second download was begun.
        model->play();
        settleLog();
        QCOMPARE(model->log().lines(), before);
        QCOMPARE(model->fields().state(), AppState::downloading(QStringLiteral("the game")));
        model->cancel();
        QVERIFY(waitForRun(*model));
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath()), 1);
    }
};

ZINDLE_TEST_MAIN(PipelineTest)
#include "tst_pipeline.moc"
