/*
 * Kills a launcher process with SIGKILL in the middle of its work and checks what the following
 * run makes of the files left behind. A local HTTP server held by the fixture hands out the game,
 * the checksum list and the engine archive slowly, so that the kill lands inside a stage. The
 * launcher to be killed is a separate process, while the following run is an AppModel inside the
 * test, whose state, log and signals can be read directly. The two meet only on disk. Variables
 * named FAKE_GODOT_ steer the fake engine, so they have to be set before the run that starts it.
 */
#include "engine/EngineManager.h"
#include "model/AppModel.h"
#include "model/InstallLock.h"
#include "platform/InstallLayout.h"
#include "platform/PlatformProfile.h"
#include "platform/RunningPrograms.h"

#include "SetupFixture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "ZindleProcess.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <memory>

using namespace zindle;
using zindle::test::fetch;
using zindle::test::HttpTestServer;
using zindle::test::SetupFixture;
using zindle::test::Zindle;

namespace {

// Config version 5 is the project format of Godot 4, so runs with this game ask for
// EngineManager::godot4(), the engine that init() serves.
SetupFixture::Game godot4Game() {
    SetupFixture::Game game;
    game.configVersion = 5;
    return game;
}

// Serves what `path` serves now in five pieces some 40 ms apart, so that the download lasts
// long enough to be interrupted.
// The run after a kill: short game timings, no size probe, no folder opened.
AppModel::Options nextRunOptions() {
    AppModel::Options options;
    options.timings.playWatch = std::chrono::milliseconds(300);
    // A game that exits sooner than this counts as a failure. The fake engine plays for 700 ms in
    // the runs that use these options, well past 300 ms, so a good run ends in ready.
    options.timings.shortestNormalRun = std::chrono::milliseconds(300);
    options.timings.judgePause = std::chrono::milliseconds(20);
    // The update test demands that the server saw no request at all, so nothing may ask it for
    // sizes in the background.
    options.estimateDownloadSize = false;
    options.showFolder = [](const QString&, const DesktopOpener::Failure&) {};
    return options;
}

// Replaces a route with a slow copy of itself. The body is fetched through the route that exists
// now, so the file has to be served before this is called. A failed check returns from this helper
// alone, not from its caller.
void slowDown(HttpTestServer& server, const QString& path) {
    const QByteArray body = fetch(server.url(path));
    QVERIFY(!body.isEmpty());
    auto slow = HttpTestServer::Response::ok(body);
    // The added byte keeps a remainder from becoming a sixth piece: 1004 bytes give pieces of 201,
    // four full ones and a last one of 200, where pieces of 200 would leave 4 bytes over.
    slow.chunkSize = body.size() / 5 + 1;
    slow.chunkDelay = std::chrono::milliseconds(40);
    server.setRoute(path, slow);
}

// Process ids of programs started from the installation folder. Engines are found by where their
// program lies, so this also sees one whose launcher is already dead.
QList<qint64> enginesRunning() {
    return RunningPrograms::startedFrom(InstallLayout::installFolder(), PlatformProfile::current());
}

// A file that cannot be opened yields the digest of empty input, not an error. The result is in
// hex so that it can be compared with the digests the fake engine writes down.
QByteArray sha256Of(const QString& path) {
    QFile file(path);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    if (file.open(QIODevice::ReadOnly))
        digest.addData(&file);
    return digest.result().toHex();
}

// A missing file gives an empty list, so a caller that loops over the lines has to check first
// that there are some.
QList<QByteArray> linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    // Text that ends in a newline splits into one empty piece too many: "a\nb\n" gives a, b and an
    // empty entry, which is dropped here.
    lines.removeAll(QByteArray());
    return lines;
}

} // namespace

// A first setup cut short by SIGKILL at many moments: each time, the next run must still end
// playing and ready, no engine that was not verified is ever started, nothing the killed
// launcher started keeps running, and its lock is taken over.
class CrashConsistencyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SetupFixture> fixture;
    QString starts; // every start of the stand-in engine, with the digest of its program

private Q_SLOTS:
    // The order matters: slowDown() copies what a route serves at that moment, so the game and the
    // engine have to be served before their routes are slowed.
    void init() {
        SetupFixture::clearInstallation();
        fixture = std::make_unique<SetupFixture>();
        fixture->serveGame(godot4Game());
        fixture->serveEngine(EngineManager::godot4());
        slowDown(fixture->server(), SetupFixture::gamePath());
        slowDown(fixture->server(), SetupFixture::checksumsPath(EngineManager::godot4()));
        slowDown(fixture->server(), SetupFixture::archivePath(EngineManager::godot4()));
        starts = QDir::tempPath() + QStringLiteral("/engine-starts");
        // Digests left by an earlier row would otherwise be read as starts of this one.
        QFile::remove(starts);
    }

    // A failed check leaves a test early, possibly with an engine that was told to play for two
    // minutes. It is killed here so that it cannot show up in the next test's enginesRunning().
    void cleanup() {
        for (const qint64 pid : enginesRunning())
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        fixture.reset();
    }

    // Kills the launcher once more than half of the game has been sent, then lets a second run
    // finish. The Range header of the second run tells where it resumed, and the server's byte
    // count tells that it fetched just the rest.
    void killedDownloadIsTakenUpWhereItStopped() {
        // The game arrives slowly, ranges honoured; the launcher is killed in the middle.
        const QByteArray body = fetch(fixture->server().url(SetupFixture::gamePath()));
        QVERIFY(!body.isEmpty());
        auto slow = HttpTestServer::Response::ok(body);
        slow.ranges = true;
        // Both responses carry the same etag, the server's sign that the file is unchanged between
        // the runs, so the bytes already on disk and the requested range belong together.
        slow.etag = "\"game-1\"";
        // About forty pieces 50 ms apart make the download last some two seconds. A body of
        // 100,000 bytes goes out in pieces of 2,500. The floor of 16 keeps the piece size from
        // becoming 0 for a body under 40 bytes.
        slow.chunkSize = std::max<qint64>(body.size() / 40, 16);
        slow.chunkDelay = std::chrono::milliseconds(50);
        fixture->server().setRoute(SetupFixture::gamePath(), slow);
        // The fetch above has already sent the whole body once. Unless the count starts again from
        // zero, the wait below is over before the launcher has received anything.
        fixture->server().resetRequestCounts();
        {
            Zindle killed({QStringLiteral("play")});
            QVERIFY(killed.started());
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             return fixture->server().bodyBytesSent(SetupFixture::gamePath()) >
                                    body.size() / 2;
                         },
                         60'000),
                     qPrintable(killed.report()));
            // A few more pieces, so that what arrived is surely written.
            QTest::qWait(100);
            // SIGKILL cannot be caught, so the launcher gets no chance to tidy up or to release
            // its lock. A result of 0 means the signal could be sent, and finish() has to report
            // that the process did not end well.
            QCOMPARE(::kill(static_cast<pid_t>(killed.pid()), SIGKILL), 0);
            QVERIFY(!killed.finish(10'000));
        }
        // Read before the counts are reset below. It is the upper limit for the resume position,
        // as the launcher cannot have written more than the server sent.
        const qint64 sentBeforeKill = fixture->server().bodyBytesSent(SetupFixture::gamePath());

        auto quick = HttpTestServer::Response::ok(body);
        quick.ranges = true;
        quick.etag = "\"game-1\"";
        fixture->server().setRoute(SetupFixture::gamePath(), quick);
        fixture->server().resetRequestCounts();
        qputenv("FAKE_GODOT_PLAY_MS", "700");
        AppModel::Options options;
        options.timings.playWatch = std::chrono::milliseconds(300);
        options.timings.shortestNormalRun = std::chrono::milliseconds(300);
        options.estimateDownloadSize = false;
        options.showFolder = [](const QString&, const DesktopOpener::Failure&) {};
        AppModel model(options);
        // The spy has to exist before play(), or a signal sent early would be missed and the wait
        // would run into its timeout.
        QSignalSpy finished(&model, &AppModel::runFinished);
        model.play();
        QVERIFY(finished.wait(60'000));
        qunsetenv("FAKE_GODOT_PLAY_MS");
        QCOMPARE(model.fields().state(), AppState::ready());
        const QList<QByteArray> ranges =
            fixture->server().requestHeaders(SetupFixture::gamePath(), "Range");
        QVERIFY(!ranges.isEmpty());
        QVERIFY2(ranges.last().startsWith("bytes="), ranges.last().constData());
        // The bytes the killed launcher had written count; only a few in flight are sent again.
        const qint64 resumedAt = ranges.last().mid(6).chopped(1).toLongLong();
        // The lower limit shows that the killed launcher's bytes were used, since more than half
        // had been sent before the kill. The upper limit shows that no byte was skipped.
        QVERIFY2(resumedAt > body.size() / 2 && resumedAt <= sentBeforeKill,
                 qPrintable(QStringLiteral("%1 of %2, %3 sent")
                                .arg(resumedAt)
                                .arg(body.size())
                                .arg(sentBeforeKill)));
        // With a body of 100,000 bytes resumed at 55,000, exactly 45,000 may be sent. A larger
        // number would mean that the second run fetched kept bytes again.
        QCOMPARE(fixture->server().bodyBytesSent(SetupFixture::gamePath()),
                 body.size() - resumedAt);
    }

    // An update killed between moving the old game aside and moving the new one in leaves no
    // game in place, the old one beside it and the new one staged. The next start puts the old
    // game back with its import, and it plays without any download; a start that finds another
    // launcher at work leaves that to the next run.
    void updateKilledBetweenItsMovesGetsTheOldGameBack_data() {
        // Says who makes the first start after the cut: a separate status process, a model in this
        // process, or a model that finds the lock taken.
        QTest::addColumn<QString>("start");
        QTest::newRow("zindle status") << QStringLiteral("status");
        QTest::newRow("the next launcher") << QStringLiteral("model");
        QTest::newRow("the next run, the start having found the installation held")
            << QStringLiteral("held");
    }

    // The state after the kill is built by hand instead of by timing a real one: the installed
    // game is renamed to the replaced folder and a newer one is written to staging.
    void updateKilledBetweenItsMovesGetsTheOldGameBack() {
        QFETCH(QString, start);
        SetupFixture::installReady(EngineManager::godot4(), godot4Game());
        QVERIFY(QDir().rename(InstallLayout::gameFolder(), InstallLayout::replacedGameFolder()));
        SetupFixture::Game newer = godot4Game();
        // The two games differ in name, so the name shown after the run tells which of them was
        // put in place.
        newer.name = QStringLiteral("Grix Newer");
        SetupFixture::writeProject(InstallLayout::stagingFolder() + QStringLiteral("/grix-master"),
                                   newer);
        fixture->server().resetRequestCounts();
        if (start == QStringLiteral("status")) {
            Zindle zindle({QStringLiteral("status")});
            QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
            QCOMPARE(zindle.out().value(0), QStringLiteral("State: Ready"));
            QCOMPARE(zindle.out().value(1), QStringLiteral("Game: Grix Test"));
            // What status asks of the hosts is no download.
            fixture->server().resetRequestCounts();
        }
        // In the held case the test plays the other launcher. The lock has to be taken before the
        // model is built, because building it is the start that would put the old game back.
        QLockFile other(InstallLock::path());
        if (start == QStringLiteral("held"))
            QVERIFY(other.tryLock(0));

        qputenv("FAKE_GODOT_PLAY_MS", "700");
        AppModel model(nextRunOptions());
        if (start == QStringLiteral("held")) {
            // With the lock taken the start may only report it. The old game still lies in the
            // replaced folder, untouched.
            QCOMPARE(model.fields().state(), AppState::needs(InstallLock::heldElsewhereMessage()));
            QVERIFY(QFileInfo::exists(InstallLayout::replacedGameFolder()));
            // Released before play(), so that the run itself can take the lock and do what the
            // start left undone.
            other.unlock();
        } else {
            QCOMPARE(model.fields().state(), AppState::ready());
        }
        QSignalSpy finished(&model, &AppModel::runFinished);
        model.play();
        QVERIFY(finished.wait(60'000));
        qunsetenv("FAKE_GODOT_PLAY_MS");
        QCOMPARE(model.fields().state(), AppState::ready());
        QCOMPARE(model.fields().info().value().name, QStringLiteral("Grix Test"));
        QVERIFY(!QFileInfo::exists(InstallLayout::replacedGameFolder()));
        const QStringList lines = model.log().lines();
        // One start line stands for the game itself. Together with the absence of download lines
        // and of requests it shows that the old game was played as it was.
        QVERIFY2(lines.filter(QStringLiteral("Starting: ")).size() == 1,
                 qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(lines.filter(QStringLiteral("Downloading ")).isEmpty());
        QCOMPARE(fixture->server().totalRequestCount(), 0);
    }

    void killedFirstSetupIsFinishedByTheNextRun_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("delayMs");
        const QString godot4 = QStringLiteral("Godot 4.3-stable");
        const QStringList lines = {
            QStringLiteral("Downloading: the game"),
            QStringLiteral("Setting up: unpacking the game"),
            QStringLiteral("Downloading: checksum for ") + godot4,
            QStringLiteral("Downloading: ") + godot4,
            QStringLiteral("Setting up: checking the engine download"),
            QStringLiteral("Setting up: unpacking the engine"),
            QStringLiteral("Setting up: First-time setup, this can take a minute or more"),
            QStringLiteral("Starting the game\u2026"),
        };
        // An empty line means that no output is awaited: the kill comes 40 ms after the process
        // has started, before a particular stage is known to be reached.
        QTest::newRow("40 ms after the start") << QString() << 40;
        // Eight lines with three delays give 24 rows, 25 with the one above. The delays move the
        // kill from the beginning of a stage into its middle or into the next one.
        for (const QString& line : lines)
            for (const int delay : {0, 60, 150})
                QTest::addRow("%d ms after \"%s\"", delay, qPrintable(line)) << line << delay;
    }

    // Each row kills a first setup at one moment and then plays in this process. The starts file
    // is shared by both runs, so the digests checked at the end cover engines started by either of
    // them.
    void killedFirstSetupIsFinishedByTheNextRun() {
        QFETCH(QString, line);
        QFETCH(int, delayMs);
        {
            // Two minutes of play keep an engine that outlives its launcher alive long enough to
            // be noticed below. The import is stretched to 300 ms so that the delays of up to 150
            // ms can fall inside it.
            Zindle killed({QStringLiteral("play")},
                          {QStringLiteral("FAKE_GODOT_PLAY_MS=120000"),
                           QStringLiteral("FAKE_GODOT_IMPORT_MS=300"),
                           QStringLiteral("FAKE_GODOT_STARTS=") + starts});
            QVERIFY(killed.started());
            if (!line.isEmpty())
                QVERIFY2(killed.waitForOutputLine(line), qPrintable(killed.report()));
            QTest::qSleep(delayMs);
            QCOMPARE(::kill(static_cast<pid_t>(killed.pid()), SIGKILL), 0);
            QVERIFY(!killed.finish(10'000));
        }
        QVERIFY2(QTest::qWaitFor([] { return enginesRunning().isEmpty(); }, 2'000),
                 "the engine outlived the killed launcher");

        // Set in this process, because the engines that the model starts inherit its environment.
        // The killed launcher got its own values as extra variables instead.
        qputenv("FAKE_GODOT_PLAY_MS", "700");
        qputenv("FAKE_GODOT_STARTS", QFile::encodeName(starts));
        AppModel model(nextRunOptions());
        QStringList titles;
        // "Playing" is gone by the time the run has ended, so the titles are recorded as they
        // pass. The connection has to be made before play().
        connect(&model.fields(), &ModelFields::stateChanged, this,
                [&] { titles << model.fields().state().title(); });
        QSignalSpy finished(&model, &AppModel::runFinished);
        model.play();
        // Shows at once that the press was accepted despite what the killed launcher left. A
        // refused press would otherwise be noticed only when the wait times out.
        QVERIFY(model.isRunInProgress());
        QVERIFY(finished.wait(60'000));
        qunsetenv("FAKE_GODOT_PLAY_MS");
        qunsetenv("FAKE_GODOT_STARTS");
        QVERIFY2(model.fields().state() == AppState::ready(),
                 qPrintable(titles.join(QLatin1Char('\n'))));
        QVERIFY2(titles.contains(QStringLiteral("Playing")),
                 qPrintable(titles.join(QLatin1Char('\n'))));

        // The program that the served archive is meant to contain. A start from a half-unpacked or
        // otherwise different file leaves another digest and fails the comparison.
        const QByteArray verified = sha256Of(test::testProgram(QStringLiteral("fake_godot")));
        const QList<QByteArray> started = linesOf(starts);
        QVERIFY(!started.isEmpty());
        for (const QByteArray& digest : started)
            QCOMPARE(digest, verified);
        QVERIFY(enginesRunning().isEmpty());
    }

    void killedRepairIsFollowedByANormalRun_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("delayMs");
        const QString godot4 = QStringLiteral("Godot 4.3-stable");
        const QStringList lines = {
            QStringLiteral("Setting up: verifying the files"),
            QStringLiteral("Downloading: the game"),
            QStringLiteral("Setting up: restoring the game's files"),
            QStringLiteral("Downloading: ") + godot4,
            QStringLiteral("Setting up: repairing the engine\u2026"),
        };
        // Five lines with two delays give ten rows, spread over the repair of the game and that of
        // the engine.
        for (const QString& line : lines)
            for (const int delay : {0, 100})
                QTest::addRow("%d ms after \"%s\"", delay, qPrintable(line)) << line << delay;
    }

    // A repair of the game and the engine killed at any moment: the next run plays (repairing
    // the engine first where the kill left it damaged), and a repair then mends the rest.
    void killedRepairIsFollowedByANormalRun() {
        QFETCH(QString, line);
        QFETCH(int, delayMs);
        {
            // A complete setup comes first, in a scope of its own, so that its model is gone
            // before the files are damaged and the next launcher starts.
            AppModel first(nextRunOptions());
            QSignalSpy finished(&first, &AppModel::runFinished);
            qputenv("FAKE_GODOT_PLAY_MS", "700");
            first.play();
            QVERIFY(finished.wait(60'000));
            qunsetenv("FAKE_GODOT_PLAY_MS");
            QCOMPARE(first.fields().state(), AppState::ready());
        }
        const QString readme = SetupFixture::installedRoot() + QStringLiteral("/README.md");
        const QByteArray readmeText = test::readFile(readme);
        QVERIFY(test::writeFile(readme, "damaged"));
        QString program = EngineManager::godot4().zipName;
        // The program inside the archive is named like the archive without ".zip", which is the
        // four characters cut off here.
        program.chop(4);
        QFile engine(EngineManager::engineFolder(EngineManager::godot4()) + QLatin1Char('/') +
                     program);
        // Half the program stays in place under its usual name, so its presence alone does not
        // reveal the damage.
        QVERIFY(engine.resize(engine.size() / 2));
        {
            Zindle killed({QStringLiteral("verify"), QStringLiteral("--repair")});
            QVERIFY(killed.started());
            QVERIFY2(killed.waitForOutputLine(line), qPrintable(killed.report()));
            QTest::qSleep(delayMs);
            QCOMPARE(::kill(static_cast<pid_t>(killed.pid()), SIGKILL), 0);
            QVERIFY(!killed.finish(10'000));
        }

        qputenv("FAKE_GODOT_PLAY_MS", "700");
        AppModel model(nextRunOptions());
        // Checked before play(): building the model is enough to remove what the killed repair had
        // gathered.
        QVERIFY(!QFile::exists(InstallLayout::repairFolder()));
        QSignalSpy finished(&model, &AppModel::runFinished);
        model.play();
        QVERIFY(finished.wait(60'000));
        qunsetenv("FAKE_GODOT_PLAY_MS");
        QVERIFY2(model.fields().state() == AppState::ready(),
                 qPrintable(model.log().lines().join(u'\n')));
        // The run above had to leave the game playable, not mended. This second pass has to
        // restore the README too, and its end is caught by the same spy.
        model.verifyInstallation(true);
        QVERIFY(finished.wait(60'000));
        QVERIFY2(model.fields().installCheck() && !model.fields().installCheck()->isDamaged(),
                 qPrintable(model.log().lines().join(u'\n')));
        QCOMPARE(test::readFile(readme), readmeText);
    }
};

ZINDLE_TEST_MAIN(CrashConsistencyTest)
#include "tst_crashconsistency.moc"
