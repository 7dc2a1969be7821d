/*
 * Runs the model's updates, reinstalls, removals and lock handling on a real folder, with a local
 * HTTP server and a fake engine in place of the network and Godot. Usually SetupFixture lays out
 * an installation and the server's answers, a Harness builds the model on top, one operation is
 * started, and waitForRun or removeAndWait keeps the event loop going until it ends. The outcome
 * is then read from the model's fields, its log, the disk and the server's request counts. The
 * install folder and the environment are shared, so init clears the installation before each test
 * and each row.
 */
#include "download/DownloadHosts.h"
#include "engine/EngineManager.h"
#include "model/AppModel.h"
#include "model/InstallLock.h"
#include "model/InstallRecord.h"
#include "model/ModelPose.h"
#include "platform/FileOperations.h"
#include "platform/InstallLayout.h"
#include "process/GameRunner.h"

#include "SetupFixture.h"
#include "SmallFilesystem.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <QTimeZone>
#include <unistd.h>

using namespace zindle;
using zindle::test::HttpTestServer;
using zindle::test::SetupFixture;

namespace {

// Holds a model with short timings and notes the folders it wants to show. The callback keeps a
// pointer to this object, so a Harness must not be moved. The model is declared after the list and
// so is destroyed first, which means the callback cannot write to a list that is gone.
struct Harness {
    QStringList shown; // folders the model asked to show
    std::unique_ptr<AppModel> model;

    // The estimate is off unless asked for, so the server's counts hold the requests of the tested
    // operation and no others.
    explicit Harness(bool estimate = false) {
        AppModel::Options options;
        options.estimateDownloadSize = estimate;
        // init lets the fake game play for 400 ms, which is longer than both 300 ms limits here. A
        // change to one side has to keep that order, or an ordinary run could be taken for one
        // that ended too early.
        options.timings.playWatch = std::chrono::milliseconds(300);
        options.timings.shortestNormalRun = std::chrono::milliseconds(300);
        options.timings.judgePause = std::chrono::milliseconds(20);
        // Takes the place of opening a file manager. The failure callback is ignored, so no
        // showing is reported as failed.
        options.showFolder = [this](const QString& path, const DesktopOpener::Failure&) {
            shown << path;
        };
        model = std::make_unique<AppModel>(options);
    }
};

// Creates the folders above the file and fills it with the given number of bytes. A failed open is
// recorded as a test failure but returns from this helper only; the calling test goes on.
void writeFile(const QString& path, qint64 size) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
}

// The saves lie beside the install folder in the same data folder and not inside it, which is why
// an update or a removal can leave them alone.
QString savesFolder(const QString& name) {
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/godot/app_userdata/") + name;
}

// Removes everything and waits until the worker is done; whether it ran at all.
bool removeAndWait(AppModel& model) {
    // The spy is set up before the call, because the removal may already be over when
    // removeEverything returns. Waiting would then miss the signal and run out its 20 seconds, so
    // the count is looked at first.
    QSignalSpy finished(&model, &AppModel::removalFinished);
    model.removeEverything();
    return finished.count() > 0 || finished.wait(20'000);
}

// Writes the record an earlier download would have left.
InstallRecord recordEarlierInstall() {
    // A fixed time, so that tests can compare it exactly. It is one hour after the Last-Modified
    // time in the record and serves as both times the record is given.
    const QDateTime installed(QDate(2026, 11, 1), QTime(9, 0), QTimeZone::utc());
    return SetupFixture::recordInstall({"\"grix-old\"", "Sun, 01 Nov 2026 08:00:00 GMT", 1234},
                                       installed, installed);
}

// Returns true at once if no run is in progress, which also covers an operation that was refused
// or never began. A test that needs to know that work really started has to check that itself,
// through isRunInProgress or the request counts.
bool waitForRun(AppModel& model) {
    if (!model.isRunInProgress())
        return true;
    // No events are handled between the check above and this spy, so the end of the run cannot
    // slip through unseen.
    QSignalSpy finished(&model, &AppModel::runFinished);
    return finished.wait(60'000);
}

} // namespace

class MaintenanceTest : public QObject {
    Q_OBJECT

private:
    // Made anew for each test and each row, so the routes and request counts of one never reach
    // the next. Qt Test calls cleanup after a failed test as well.
    std::unique_ptr<SetupFixture> fixture;

private Q_SLOTS:
    void init() {
        SetupFixture::clearInstallation();
        // The fake engine inherits this from the environment. It is set here each time because
        // some tests below give it another value or remove it.
        qputenv("FAKE_GODOT_PLAY_MS", "400");
        fixture = std::make_unique<SetupFixture>();
    }

    void cleanup() { fixture.reset(); }

    void updateKeepsTheEngineAndTheSaves() {
        SetupFixture::installReady(EngineManager::godot3());
        writeFile(savesFolder(QStringLiteral("Grix Test")) + QStringLiteral("/save.txt"), 10);
        // The new game has another name than the installed "Grix Test", so the name in the model's
        // info tells which of the two is in place after the update.
        SetupFixture::Game newer;
        newer.name = QStringLiteral("Grix Newer");
        fixture->serveGame(newer);
        Harness harness;
        QCOMPARE(harness.model->fields().state(), AppState::ready());
        harness.model->updateGame();
        // Nothing installed is touched before the new game has arrived.
        QVERIFY(QFileInfo::exists(EngineManager::base() + QStringLiteral("/imported.marker")));
        // Checked straight after updateGame returns, before any events are handled: the old game
        // and its import marker must both still be there.
        QVERIFY(
            QFileInfo::exists(SetupFixture::installedRoot() + QStringLiteral("/project.godot")));
        QVERIFY(waitForRun(*harness.model));
        // Lets events that are still queued when the run ends be handled before the log and the
        // fields are read.
        QCoreApplication::processEvents();
        const QStringList lines = harness.model->log().lines();
        QCOMPARE(lines.first(),
                 QStringLiteral("Updating the game. Save files are kept (Godot stores "
                                "them outside this app's folder)."));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("Downloading ")));
        QVERIFY(lines.contains(QStringLiteral("Game unpacked.")));
        // One request for the game and none for the engine's checksums, so the engine on disk was
        // used again and not fetched a second time.
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath()), 1);
        QCOMPARE(
            fixture->server().requestCount(SetupFixture::checksumsPath(EngineManager::godot3())),
            0);
        // The new game replaced the old one, was imported afresh and played.
        QCOMPARE(harness.model->fields().info().value().name, QStringLiteral("Grix Newer"));
        QVERIFY(QFileInfo::exists(EngineManager::base() + QStringLiteral("/imported.marker")));
        // The old game is moved to one of these folders and the new one is unpacked in the other.
        // Neither may be left behind once the update is done.
        QVERIFY(!QFileInfo::exists(EngineManager::base() + QStringLiteral("/GameReplaced")));
        QVERIFY(!QFileInfo::exists(EngineManager::base() + QStringLiteral("/GameStaging")));
        // Exactly one import and one start: the old marker must not pass for an import of the new
        // game, and one update must not play twice.
        QCOMPARE(lines.filter(QStringLiteral("Godot 3 prepares the game in its editor")).size(), 1);
        QVERIFY(lines.filter(QStringLiteral("Starting: ")).size() == 1);
        QVERIFY(
            QFile::exists(savesFolder(QStringLiteral("Grix Test")) + QStringLiteral("/save.txt")));
        QCOMPARE(harness.model->fields().state(), AppState::ready());
        QVERIFY(!harness.model->fields().failureReport());
    }

    // An update for the same engine keeps the engine's records of the old import (its cache
    // folder and the sidecars the new archive lacks), so the engine imports only what is new;
    // another engine, or an old import that is not complete, starts clean.
    void anUpdateKeepsTheImportOfTheSameEngine_data() {
        QTest::addColumn<int>("oldConfig");
        QTest::addColumn<int>("newConfig");
        QTest::addColumn<bool>("oldComplete");
        QTest::addColumn<bool>("kept");
        // The numbers are the config versions of the two games, where 5 stands for a Godot 4
        // project and 4 for a Godot 3 one. The import is kept only if both ask for the same engine
        // and the old import is complete; each of the last two rows breaks one of these
        // conditions.
        QTest::newRow("Godot 4, the same engine") << 5 << 5 << true << true;
        QTest::newRow("Godot 3, the same engine") << 4 << 4 << true << true;
        QTest::newRow("Godot 3 to Godot 4") << 4 << 5 << true << false;
        QTest::newRow("Godot 4, the old import incomplete") << 5 << 5 << false << false;
    }

    void anUpdateKeepsTheImportOfTheSameEngine() {
        QFETCH(int, oldConfig);
        QFETCH(int, newConfig);
        QFETCH(bool, oldComplete);
        QFETCH(bool, kept);
        const EngineSpec oldEngine =
            oldConfig >= 5 ? EngineManager::godot4() : EngineManager::godot3();
        const EngineSpec newEngine =
            newConfig >= 5 ? EngineManager::godot4() : EngineManager::godot3();
        SetupFixture::Game old;
        old.configVersion = oldConfig;
        // The old game goes in with its own engine and a finished import. The rows differ in what
        // is changed from there.
        SetupFixture::installReady(oldEngine, old);
        const QString root = SetupFixture::installedRoot();
        // A record that only the old import holds.
        const QString record =
            root + (oldEngine.major >= 4 ? QStringLiteral("/.godot") : QStringLiteral("/.import")) +
            QStringLiteral("/old-record");
        // The new archive does not bring this file, so finding it after the update proves that the
        // old cache folder was carried over and not built afresh.
        writeFile(record, 3);
        // One missing sidecar is enough for the old import to count as incomplete.
        if (!oldComplete)
            QVERIFY(QFile::remove(root + QStringLiteral("/art/asset0.png.import")));
        SetupFixture::Game newer;
        newer.configVersion = newConfig;
        // The old game has asset0 to asset2, so a fourth asset is the one thing left to import
        // when the old records are kept.
        newer.assets = 4;
        fixture->serveGame(newer);
        // When the engine stays the same, no route is set for it here; the update has to manage
        // with the one on disk.
        if (newEngine != oldEngine)
            fixture->serveEngine(newEngine);

        Harness harness;
        harness.model->updateGame();
        QVERIFY(waitForRun(*harness.model));
        QCoreApplication::processEvents();
        QCOMPARE(harness.model->fields().state(), AppState::ready());
        QVERIFY(!harness.model->fields().failureReport());
        const QStringList lines = harness.model->log().lines();
        // The file on disk and the sentence in the log must agree: the launcher may claim a
        // partial import only when it really kept the records.
        QCOMPARE(QFileInfo::exists(record), kept);
        QCOMPARE(lines.contains(QStringLiteral("The same engine as before: Godot imports again "
                                               "only the files that changed.")),
                 kept);
        // Kept or not, every asset of the new game must have its sidecar in the end.
        for (int i = 0; i < newer.assets; ++i)
            QVERIFY(QFileInfo::exists(root + QStringLiteral("/art/asset%1.png.import").arg(i)));
        // The stand-in for Godot 4 names each asset it imports.
        if (newEngine.major >= 4) {
            QStringList imported = lines.filter(QRegularExpression(QStringLiteral("^import: ")));
            // The order in which the engine imports is not part of the check, so the names are
            // sorted before they are compared. With the records kept, asset3.png stands alone;
            // without them, all four names appear.
            imported.sort();
            const QStringList expected = kept ? QStringList{QStringLiteral("import: asset3.png")}
                                              : QStringList{QStringLiteral("import: asset0.png"),
                                                            QStringLiteral("import: asset1.png"),
                                                            QStringLiteral("import: asset2.png"),
                                                            QStringLiteral("import: asset3.png")};
            QCOMPARE(imported, expected);
        }
    }

    // What the host said about the archive is kept beside the game exactly as it said it, for
    // the update check; a first setup and an update both write it.
    void theInstalledArchiveIsRecorded_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QByteArray>("etag");
        QTest::addColumn<QByteArray>("lastModified");
        // The rows cover a host that sends both validators, one that sends a weak tag alone, and
        // one that sends neither. The quotes and the W/ belong to the tag and have to come back
        // byte for byte.
        QTest::newRow("first setup, both validators")
            << false << QByteArray("\"grix-1\"") << QByteArray("Tue, 01 Dec 2026 10:00:00 GMT");
        QTest::newRow("update, a weak tag") << true << QByteArray("W/\"grix-2\"") << QByteArray();
        QTest::newRow("update, no validator") << true << QByteArray() << QByteArray();
    }

    void theInstalledArchiveIsRecorded() {
        QFETCH(bool, update);
        QFETCH(QByteArray, etag);
        QFETCH(QByteArray, lastModified);
        // An update starts from an installation that already has a record; a first setup starts
        // from an empty disk and needs the engine served as well. The check after the harness is
        // built confirms that a record is there in the first case only.
        if (update) {
            SetupFixture::installReady(EngineManager::godot3());
            recordEarlierInstall();
        } else {
            fixture->serveEngine(EngineManager::godot3());
        }
        fixture->serveGame();
        // The route made by serveGame is replaced by one for the same archive with the row's
        // headers added.
        auto archive = HttpTestServer::Response::fromFile(fixture->gameArchive());
        archive.etag = etag;
        archive.lastModified = lastModified;
        fixture->server().setRoute(SetupFixture::gamePath(), archive);
        Harness harness;
        QCOMPARE(harness.model->fields().installRecord().has_value(), update);
        // The clock is read before and after the run, so the recorded time can be checked against
        // a range without being known exactly.
        const QDateTime before = QDateTime::currentDateTimeUtc();
        if (update)
            harness.model->updateGame();
        else
            harness.model->play();
        QVERIFY(waitForRun(*harness.model));
        const QDateTime after = QDateTime::currentDateTimeUtc();
        QCOMPARE(harness.model->fields().state(), AppState::ready());

        QCOMPARE(InstallLayout::installRecord(),
                 EngineManager::base() + QStringLiteral("/installed-game.json"));
        const std::optional<InstallRecord> record = InstallRecord::read();
        QVERIFY(record);
        // The record also keeps the address, and its length must be the true size of the archive
        // that was served.
        QCOMPARE(record->url, DownloadHosts::gameArchiveUrl());
        QCOMPARE(record->archive.etag, etag);
        QCOMPARE(record->archive.lastModified, lastModified);
        QCOMPARE(record->archive.length, QFileInfo(fixture->gameArchive()).size());
        QVERIFY(record->installedAt >= before && record->installedAt <= after);
        // The download was itself the host's latest answer, so both times are the same and nothing
        // can have changed since.
        QCOMPARE(record->answeredAt, record->installedAt);
        QVERIFY(!record->changed);
        // The model must hold the new record as soon as the run is over, without a refresh or a
        // restart.
        QVERIFY(harness.model->fields().installRecord());
        QCOMPARE(harness.model->fields().installRecord()->installedAt, record->installedAt);
    }

    void aRecordThatIsNotOursIsNoRecord_data() {
        QTest::addColumn<QByteArray>("contents");
        // Each row fails in one way: no text, no JSON, no address, or no time. The last has a
        // proper address and time but more than 100'000 bytes of filler, so its length is what is
        // left to refuse it.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("url=http://127.0.0.1/");
        QTest::newRow("no address") << QByteArray(R"({"installed":"2026-11-01T09:00:00.000Z"})");
        QTest::newRow("no time") << QByteArray(R"({"url":"http://127.0.0.1/game.zip"})");
        QTest::newRow("huge") << QByteArray(R"({"url":"http://127.0.0.1/game.zip",)"
                                            R"("installed":"2026-11-01T09:00:00.000Z","x":")") +
                                     QByteArray(100'000, 'x') + QByteArray("\"}");
    }

    void aRecordThatIsNotOursIsNoRecord() {
        QFETCH(QByteArray, contents);
        SetupFixture::installReady(EngineManager::godot3());
        QFile file(InstallLayout::installRecord());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        QVERIFY(!InstallRecord::read());
        Harness harness;
        // A broken record costs the launcher its knowledge of the archive and nothing more; the
        // game stays ready to play.
        QCOMPARE(harness.model->fields().state(), AppState::ready());
        QVERIFY(!harness.model->fields().installRecord());

        // The same with what it lacked is read back whole.
        const InstallRecord earlier = recordEarlierInstall();
        // recordEarlierInstall has just written over the broken file, so a second read must
        // succeed where the first one found nothing.
        const std::optional<InstallRecord> record = InstallRecord::read();
        QVERIFY(record);
        QCOMPARE(record->url, earlier.url);
        QCOMPARE(record->archive.etag, earlier.archive.etag);
        QCOMPARE(record->archive.lastModified, earlier.archive.lastModified);
        QCOMPARE(record->archive.length, qint64(1234));
        QCOMPARE(record->installedAt, earlier.installedAt);
    }

    void aFailedUpdateKeepsTheInstalledGame_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("report"); // the start of the failure report; empty: none
        // The reports share this opening. The rows for a cut and a refused download compare no
        // further, as the rest depends on the kind of error.
        const QString lead = QStringLiteral("The update could not be downloaded: ");
        QTest::newRow("cut") << "cut" << lead;
        QTest::newRow("refused") << "404" << lead;
        // A cancel is no failure.
        QTest::newRow("cancelled") << "cancel" << QString();
        QTest::newRow("no project")
            << "empty"
            << lead + QStringLiteral("The downloaded game has no project.godot file at most 3 "
                                     "folders down in its archive; the launcher looks no deeper.");
    }

    void aFailedUpdateKeepsTheInstalledGame() {
        QFETCH(QString, failure);
        QFETCH(QString, report);
        SetupFixture::installReady(EngineManager::godot3());
        const QString marker = EngineManager::base() + QStringLiteral("/imported.marker");
        const QString project = SetupFixture::installedRoot() + QStringLiteral("/project.godot");
        QFile original(project);
        QVERIFY(original.open(QIODevice::ReadOnly));
        // The project file and the record are read before the update, so that they can be compared
        // byte for byte with what is there after the failure.
        const QByteArray projectText = original.readAll();
        original.close();
        recordEarlierInstall();
        const QByteArray recordText = test::readFile(InstallLayout::installRecord());
        // The connection ends after 50'000 of 200'000 bytes, so the download starts well and
        // breaks off in the middle.
        if (failure == QStringLiteral("cut")) {
            auto cut = HttpTestServer::Response::ok(QByteArray(200'000, 'x'));
            cut.cutAfter = 50'000;
            fixture->server().setRoute(SetupFixture::gamePath(), cut);
        } else if (failure == QStringLiteral("404")) {
            fixture->server().setRoute(SetupFixture::gamePath(),
                                       HttpTestServer::Response::error(404));
        } else if (failure == QStringLiteral("cancel")) {
            // About 245 pieces of 16 KiB with 50 ms between them take some 12 seconds, which
            // leaves time to cancel while the download is still going.
            auto slow = HttpTestServer::Response::ok(QByteArray(4'000'000, 'x'));
            slow.chunkSize = 16 * 1024;
            slow.chunkDelay = std::chrono::milliseconds(50);
            fixture->server().setRoute(SetupFixture::gamePath(), slow);
        } else {
            // This archive arrives whole and unpacks, but has no project in it, so the update
            // fails at a later step than in the other rows.
            SetupFixture::Game empty;
            empty.withProject = false;
            fixture->serveGame(empty);
        }
        Harness harness;
        harness.model->updateGame();
        if (failure == QStringLiteral("cancel")) {
            // Cancels only after some bytes have arrived, so that a download under way is stopped
            // and not one that has yet to begin.
            QTRY_VERIFY_WITH_TIMEOUT(harness.model->fields().progress().value_or(0) > 0, 20'000);
            harness.model->cancel();
        }
        QVERIFY(waitForRun(*harness.model));
        QCoreApplication::processEvents();
        // Whatever went wrong, the state returns to ready because the old game still works. The
        // failure is told in the report, and a cancel leaves no report.
        QCOMPARE(harness.model->fields().state(), AppState::ready());
        if (report.isEmpty())
            QVERIFY(!harness.model->fields().failureReport());
        else
            QVERIFY(harness.model->fields().failureReport().value_or(QString()).startsWith(report));
        if (failure == QStringLiteral("404"))
            QVERIFY(harness.model->fields().failureReport()->contains(QStringLiteral("error 404")));
        QVERIFY(QFileInfo::exists(marker));
        QFile kept(project);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), projectText);
        // The record must go on describing the game that is installed and not the archive that
        // failed to replace it.
        QCOMPARE(test::readFile(InstallLayout::installRecord()), recordText);
        QVERIFY(harness.model->fields().installRecord());
        QVERIFY(!QFileInfo::exists(EngineManager::base() + QStringLiteral("/GameStaging")));
        QCOMPARE(harness.model->fields().info().value().name, QStringLiteral("Grix Test"));

        // The kept game plays as before, with no new download and no import.
        harness.model->play();
        QVERIFY(waitForRun(*harness.model));
        QCoreApplication::processEvents();
        QCOMPARE(harness.model->fields().state(), AppState::ready());
        QVERIFY(!harness.model->fields().failureReport());
        QCOMPARE(harness.model->log().lines().filter(QStringLiteral("Downloading ")).size(), 0);
        QCOMPARE(harness.model->log().lines().filter(QStringLiteral("Starting: ")).size(), 1);
    }

    // The installation lives on a disk with about 3 MiB to spare. A game that announces more
    // is refused before a byte is written; one of many tiny files announces little but takes a
    // page per file, and fills the disk half-way. Either way the update fails with one sentence
    // and the old game plays on.
    void anUpdateThatDoesNotFitKeepsTheInstalledGame_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<qint64>("fileSize");
        // One file of 10'000'000 bytes is larger than the whole disk of 4 MiB, so the announced
        // size is enough to refuse it. 1500 files of one byte announce 1500 bytes, but at 4 KiB a
        // page they would need about 6 MB, so the disk runs full on the way.
        QTest::newRow("refused before unpacking") << 1 << qint64(10'000'000);
        QTest::newRow("the disk fills while unpacking") << 1500 << qint64(1);
    }

    void anUpdateThatDoesNotFitKeepsTheInstalledGame() {
        QFETCH(int, files);
        QFETCH(qint64, fileSize);
        SetupFixture::Game game;
        for (int i = 0; i < files; ++i)
            game.files.append({QStringLiteral("levels/l%1.tres").arg(i), QByteArray(fileSize, 0)});
        test::SmallFilesystem disk(4 * 1024 * 1024);
        // Where the small disk cannot be mounted, the test is skipped with the reason and does not
        // fail.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.skipReason()));
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        // Declared after the disk and so run before the disk is taken down: the variable points
        // back to the usual folder while both still exist.
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dataHome); });
        qputenv("XDG_DATA_HOME", QFile::encodeName(disk.path()));
        // Has to come after the variable is changed, because the install paths are worked out from
        // it at each call. Done earlier, the game would land on the ordinary disk.
        SetupFixture::installReady(EngineManager::godot3());
        recordEarlierInstall();
        const QByteArray recordText = test::readFile(InstallLayout::installRecord());
        const QString project = SetupFixture::installedRoot() + QStringLiteral("/project.godot");
        const QByteArray projectText = test::readFile(project);
        fixture->serveGame(game);

        Harness harness;
        harness.model->updateGame();
        QVERIFY(waitForRun(*harness.model));
        QCoreApplication::processEvents();
        const QString report = harness.model->fields().failureReport().value_or(QString());
        const QString start =
            QStringLiteral("The update could not be downloaded: There is not enough free space "
                           "in %1: ")
                .arg(InstallLayout::stagingFolder());
        // Both rows end in the same kind of sentence. Its start and end are compared, since the
        // sizes in between depend on the disk.
        QVERIFY2(report.startsWith(start) && report.endsWith(QStringLiteral(" are free.")),
                 qPrintable(report));
        QCOMPARE(harness.model->fields().state(), AppState::ready());
        QCOMPARE(test::readFile(project), projectText);
        QCOMPARE(test::readFile(InstallLayout::installRecord()), recordText);
        QVERIFY(QFileInfo::exists(InstallLayout::importMarker()));
        // The half-unpacked files must be gone, or they would go on filling the little space there
        // is.
        QVERIFY(!FileOperations::somethingAt(InstallLayout::stagingFolder()));

        // The old game has to start on the nearly full disk as well.
        harness.model->play();
        QVERIFY(waitForRun(*harness.model));
        QCOMPARE(harness.model->fields().state(), AppState::ready());
        QCOMPARE(harness.model->log().lines().filter(QStringLiteral("Starting: ")).size(), 1);
    }

    void aFailedReinstallKeepsTheOldInstallation() {
        SetupFixture::installReady(EngineManager::godot3());
        fixture->serveGame();
        // The engine download does not match its checksum, so the reinstall cannot finish.
        fixture->serveEngine(EngineManager::godot3(), false);
        const QString marker = EngineManager::base() + QStringLiteral("/imported.marker");
        Harness harness;
        harness.model->reinstall();
        QVERIFY(waitForRun(*harness.model));
        QCoreApplication::processEvents();
        // Each archive was fetched once, so the failure came after the downloads, at the checksum,
        // and not because something could not be reached.
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath()), 1);
        QCOMPARE(fixture->server().requestCount(SetupFixture::archivePath(EngineManager::godot3())),
                 1);
        QCOMPARE(harness.model->fields().state(), AppState::ready());
        QVERIFY(harness.model->fields().failureReport().value_or(QString()).startsWith(
            QStringLiteral("The reinstall could not be completed: The engine download did not "
                           "match its official checksum")));
        // The marker, the engine and the game are checked one by one, as a reinstall replaces all
        // of them and none may be missing after a failed one.
        QVERIFY(QFileInfo::exists(marker));
        QVERIFY(EngineManager::executable(EngineManager::godot3()));
        QVERIFY(
            QFileInfo::exists(SetupFixture::installedRoot() + QStringLiteral("/project.godot")));
        harness.model->play();
        QVERIFY(waitForRun(*harness.model));
        QCOMPARE(harness.model->fields().state(), AppState::ready());
        QCOMPARE(harness.model->log().lines().filter(QStringLiteral("Starting: ")).size(), 1);
    }

    void maintenanceDoesNothingWhileBusy() {
        SetupFixture::installReady(EngineManager::godot3());
        // The game would play for a minute, far longer than the calls below need, so it is still
        // running while they are made. stopGame ends it early.
        qputenv("FAKE_GODOT_PLAY_MS", "60000");
        Harness harness;
        harness.model->play();
        QTRY_VERIFY_WITH_TIMEOUT(harness.model->runner().isRunning(), 20'000);
        QCoreApplication::processEvents();
        // The log is compared as a whole: an operation that does nothing must not even write a
        // line.
        const QStringList before = harness.model->log().lines();
        harness.model->updateGame();
        harness.model->reinstall();
        // None of the three calls may ask the game to stop or touch its files; the checks below
        // look at the files first and then at the running game.
        harness.model->removeEverything();
        QCoreApplication::processEvents();
        QCOMPARE(harness.model->log().lines(), before);
        QVERIFY(
            QFileInfo::exists(SetupFixture::installedRoot() + QStringLiteral("/project.godot")));
        QVERIFY(QFileInfo::exists(EngineManager::base() + QStringLiteral("/imported.marker")));
        QVERIFY(harness.model->fields().isGameRunning());
        // Ends the long play so that the run is over before the harness is destroyed.
        harness.model->stopGame();
        QVERIFY(waitForRun(*harness.model));
    }

    void reinstallWithoutAnEngineStillStartsOver() {
        SetupFixture::installGame();
        // The marker is put there by hand, although no engine is installed. The reinstall has to
        // cope with an installation that is only partly there.
        QFile marker(EngineManager::base() + QStringLiteral("/imported.marker"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        fixture->serveGame();
        fixture->serveEngine(EngineManager::godot3());
        Harness harness;
        harness.model->reinstall();
        QVERIFY(harness.model->isRunInProgress());
        QVERIFY(waitForRun(*harness.model));
        QCOMPARE(harness.model->fields().state(), AppState::ready());
        // The game is fetched again although a copy is on disk, which sets a reinstall apart from
        // merely adding the missing engine.
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath()), 1);
        QCOMPARE(fixture->server().requestCount(SetupFixture::archivePath(EngineManager::godot3())),
                 1);
        // The new game was imported afresh, so the marker is back.
        QVERIFY(marker.exists());
    }

    void removeOnAMissingInstallation() {
        Harness harness;
        // The state and the report are posed by hand, so the removal has something to clear
        // although no folder exists.
        ModelPose::fields(*harness.model).setState(AppState::needs(QStringLiteral("x")));
        ModelPose::fields(*harness.model).setFailureReport(QStringLiteral("report"));
        QVERIFY(removeAndWait(*harness.model));
        QCOMPARE(harness.model->fields().state(), AppState::notDownloaded());
        QVERIFY(!harness.model->fields().failureReport());
        QVERIFY(!harness.model->fields().info());
    }

    void removeNeverFollowsALinkOutOfTheInstallFolder() {
        SetupFixture::installReady(EngineManager::godot3());
        const QString outside = QDir::tempPath() + QStringLiteral("/outside");
        writeFile(outside + QStringLiteral("/keep.txt"), 100);
        // One link lies deep in the game and one directly in the install folder. Both must be
        // deleted as links, without going through them to keep.txt.
        QVERIFY(QFile::link(outside, EngineManager::base() + QStringLiteral("/Game/link")));
        QVERIFY(QFile::link(outside, EngineManager::base() + QStringLiteral("/toplink")));
        Harness harness;
        QVERIFY(removeAndWait(*harness.model));
        QVERIFY(!QFileInfo::exists(EngineManager::base()));
        QVERIFY(QFile::exists(outside + QStringLiteral("/keep.txt")));
        QCOMPARE(harness.model->fields().state(), AppState::notDownloaded());
    }

    // The deletion runs on a worker: the window stays responsive and shows the busy state,
    // which no Cancel can leave half-way; a count of what went keeps moving.
    void removalRunsOffTheMainThreadShowingTheBusyState() {
        SetupFixture::installReady(EngineManager::godot3());
        // These 3000 small files give the worker something to count while the event loop goes on.
        for (int i = 0; i < 3000; ++i)
            writeFile(SetupFixture::installedRoot() + QStringLiteral("/many/f%1").arg(i), 1);
        Harness harness;
        QSignalSpy finished(harness.model.get(), &AppModel::removalFinished);
        QStringList texts;
        connect(&harness.model->fields(), &ModelFields::progressTextChanged, this,
                [&] { texts << harness.model->fields().progressText(); });
        harness.model->removeEverything();
        // No events have been handled since the call, so removeEverything must set the busy state
        // itself before it returns, and not leave that to the worker.
        QCOMPARE(harness.model->fields().state(),
                 AppState::settingUp(QStringLiteral("removing the installation")));
        QVERIFY(harness.model->fields().isBusy());
        QVERIFY(!harness.model->canCancel());
        QVERIFY(finished.wait(20'000));
        QCOMPARE(harness.model->fields().state(), AppState::notDownloaded());
        QVERIFY(!QFileInfo::exists(EngineManager::base()));
        // The text is emptied at the end. That change is noted in the list too, which is why the
        // loop accepts empty texts beside the counts.
        QVERIFY(harness.model->fields().progressText().isEmpty());
        for (const QString& text : texts)
            QVERIFY2(text.isEmpty() || text.endsWith(QStringLiteral(" items removed")),
                     qPrintable(text));
    }

    // What resists deletion is a failure that names it, never a success; an update does not
    // start over on top of what is left.
    void aDeletionThatLeavesSomethingSaysWhatResisted_data() {
        QTest::addColumn<bool>("update");
        QTest::newRow("remove everything") << false;
        QTest::newRow("update") << true;
    }
    void aDeletionThatLeavesSomethingSaysWhatResisted() {
        QFETCH(bool, update);
        SetupFixture::installReady(EngineManager::godot3());
        const QString locked = SetupFixture::installedRoot() + QStringLiteral("/locked");
        QVERIFY(QDir().mkpath(locked));
        // Mounting needs root; for any other user the test is skipped.
        if (::geteuid() != 0)
            QSKIP("needs root to mount a read-only file system inside the installation");
        // A small file system is mounted writable, given one file and then made read-only. Even
        // root cannot delete that file, which plain permissions would not achieve.
        QCOMPARE(
            QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=1m"), QStringLiteral("tmpfs"), locked}),
            0);
        // Unmounts on each way out of the test, failed checks included. A mount left in place
        // would hinder init when it clears the installation for the next test.
        const auto unmount =
            qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {locked}); });
        writeFile(locked + QStringLiteral("/kept"), 10);
        QCOMPARE(QProcess::execute(QStringLiteral("mount"),
                                   {QStringLiteral("-o"), QStringLiteral("remount,ro"), locked}),
                 0);
        fixture->serveGame();
        Harness harness;
        // The message has to name the file that resisted and the system's reason, not just the
        // folder that is still there.
        const QString problem =
            QStringLiteral("%1/kept could not be deleted: Read-only file system.").arg(locked);
        if (update) {
            // The new game goes in all the same; what the old one left is named in the log.
            harness.model->updateGame();
            QVERIFY(waitForRun(*harness.model));
            QCOMPARE(harness.model->fields().state(), AppState::ready());
            // The old game is moved aside as a whole and the mount inside it moves along, so both
            // the expected message and the unmounting need the new path.
            const QString moved =
                EngineManager::base() + QStringLiteral("/GameReplaced/grix-master/locked");
            // The first guard names the old path, where nothing of the old game is mounted any
            // more, so this one does the real unmounting.
            const auto unmountMoved =
                qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {moved}); });
            QVERIFY(harness.model->log().lines().contains(
                QStringLiteral("Note: the old game was not deleted completely. %1/kept could not "
                               "be deleted: Read-only file system.")
                    .arg(moved)));
            return;
        }
        QVERIFY(removeAndWait(*harness.model));
        // The text of the state is the problem itself, and the log has the same sentence behind
        // "Problem: ".
        QCOMPARE(harness.model->fields().state(), AppState::needs(problem));
        QVERIFY(!harness.model->isRunInProgress());
        QTRY_VERIFY(harness.model->log().lines().contains(QStringLiteral("Problem: ") + problem));
        // A removal that failed must not lead on to a download, although the server has a game
        // ready.
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath(), "GET"), 0);
    }

    void installedSizeCountsWhatIsThere() {
        Harness harness;
        // waitFor keeps the event loop going until the coroutine has its result. A missing install
        // folder counts as 0 and not as an error.
        QCOMPARE(QCoro::waitFor(harness.model->installedSize()), qint64(0));

        writeFile(EngineManager::base() + QStringLiteral("/Game/a.bin"), 100'000);
        // A hidden file, to show that names starting with a dot are counted too.
        writeFile(EngineManager::base() + QStringLiteral("/Engine/4.3-stable/.hidden"), 50'000);
        // A link to a large file outside counts as the link only.
        const QString outside = QDir::tempPath() + QStringLiteral("/big.bin");
        writeFile(outside, 5'000'000);
        QVERIFY(QFile::link(outside, EngineManager::base() + QStringLiteral("/Game/big-link")));
        const qint64 size = QCoro::waitFor(harness.model->installedSize());
        // The two files make 150'000 bytes, the least that may come out. Following the link would
        // add 5'000'000 and break the upper limit; the room between the two is for the link and
        // the folders themselves.
        QVERIFY2(size >= 150'000, qPrintable(QString::number(size)));
        QVERIFY2(size < 1'000'000, qPrintable(QString::number(size)));
    }

    void showSavesOnlyShowsAnExistingFolder() {
        SetupFixture::installGame();
        Harness harness;
        // The field says true while the disk has no such folder. showSaves has to look again,
        // correct the field and show nothing.
        ModelPose::fields(*harness.model).setSavesFolderExists(true); // stale
        harness.model->showSaves();
        QVERIFY(harness.shown.isEmpty());
        QVERIFY(!harness.model->fields().savesFolderExists());

        QDir().mkpath(savesFolder(QStringLiteral("Grix Test")));
        harness.model->showSaves();
        QCOMPARE(harness.shown, QStringList{savesFolder(QStringLiteral("Grix Test"))});
        QVERIFY(harness.model->fields().savesFolderExists());
    }

    void anotherLauncherHoldingTheLockKeepsEverythingUntouched() {
        SetupFixture::installReady(EngineManager::godot3());
        // A second QLockFile on the same path takes the part of the other launcher. With 0,
        // tryLock gives its answer at once and does not wait.
        QLockFile other(InstallLock::path());
        QVERIFY(other.tryLock(0));
        fixture->serveGame();
        Harness harness;
        QVERIFY(harness.model->installLock().isLockedElsewhere());
        const AppState refused = AppState::needs(
            QStringLiteral("Another 3D Zindle is already working on the installation."));
        // The four operations go through the same loop as pointers to members. The state is set
        // back to ready in each pass, so the refusal that is seen comes from the call just made.
        for (auto operation : {&AppModel::play, &AppModel::updateGame, &AppModel::reinstall,
                               &AppModel::removeEverything}) {
            ModelPose::fields(*harness.model).setState(AppState::ready());
            (harness.model.get()->*operation)();
            QCOMPARE(harness.model->fields().state(), refused);
            QVERIFY(!harness.model->isRunInProgress());
        }
        QVERIFY(
            QFileInfo::exists(SetupFixture::installedRoot() + QStringLiteral("/project.godot")));
        QVERIFY(QFileInfo::exists(EngineManager::base() + QStringLiteral("/imported.marker")));
        // The server has a game to give, but a refused operation must not even ask for it.
        QCOMPARE(fixture->server().totalRequestCount(), 0);

        // Once the other launcher is gone, the button works again.
        other.unlock();
        QVERIFY(!harness.model->installLock().isLockedElsewhere());
        // The state still holds the last refusal, so it is read afresh now that the lock is free.
        harness.model->refreshFromDisk();
        QCOMPARE(harness.model->fields().state(), AppState::ready());
        harness.model->play();
        QVERIFY(harness.model->isRunInProgress());
        QVERIFY(waitForRun(*harness.model));
        QCOMPARE(harness.model->fields().state(), AppState::ready());
    }

    // What a launcher asks its lock before it works on the installation: held here, nothing
    // refuses its own work; held by another, both kinds of work are refused with the same
    // sentence; and a program started from the install folder holds back only a deletion.
    void theLockAnswersWhetherWorkMayStart() {
        const QString anotherLauncher =
            QStringLiteral("Another 3D Zindle is already working on the installation.");
        InstallLock own;
        QVERIFY(!own.isLockedElsewhere());
        QVERIFY(!own.workRefusal());
        QVERIFY(!own.deletionRefusal());
        {
            // The lock is let go when this block ends, because QLockFile unlocks in its
            // destructor. own.acquire below depends on that.
            QLockFile other(InstallLock::path());
            QVERIFY(other.tryLock(0));
            QVERIFY(own.isLockedElsewhere());
            QCOMPARE(own.workRefusal().value_or(QString()), anotherLauncher);
            QCOMPARE(own.deletionRefusal().value_or(QString()), anotherLauncher);
            // Asking for a refusal only reports. Taking the lock must fail too while another holds
            // it.
            QVERIFY(!own.acquire());
        }
        QVERIFY(own.acquire());
        QVERIFY(!own.isLockedElsewhere());
        QVERIFY(!own.workRefusal());
        QVERIFY(!own.deletionRefusal());

        const QString program = InstallLayout::installFolder() + QStringLiteral("/sleep");
        QDir().mkpath(InstallLayout::installFolder());
        // A real program is copied into the install folder and started from there, as a game or
        // engine left running would be.
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), program));
        QProcess left;
        left.start(program, {QStringLiteral("60")});
        QVERIFY(left.waitForStarted());
        // Runs on a failed check as well, so that the process does not live on in the install
        // folder during the next tests. It is killed and waited for before the lock is given back.
        const auto cleanUp = qScopeGuard([&] {
            left.kill();
            left.waitForFinished();
            own.release();
        });
        const QString pid = QString::number(left.processId());
        // The refusal must contain the process id, so that the user can find the program. The
        // check polls for up to 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(own.deletionRefusal().value_or(QString()).contains(pid), 10'000);
        QVERIFY(!own.workRefusal());
    }

    // What another launcher does, as it says beside the lock, is this one's state line, at the
    // start and at every refresh, until it is done.
    void anotherLaunchersWorkIsToldAsWhatItDoes_data() {
        QTest::addColumn<QByteArray>("word"); // empty: none written
        QTest::addColumn<QString>("sentence");
        // The word ends in a newline, just as a run writes it. No word at all, or 1000 bytes that
        // are no known word, lead to the general sentence.
        QTest::newRow("playing") << QByteArray("playing\n")
                                 << "Another 3D Zindle is playing the game.";
        QTest::newRow("downloading")
            << QByteArray("downloading\n") << "Another 3D Zindle is downloading the game.";
        QTest::newRow("setting up")
            << QByteArray("settingUp\n") << "Another 3D Zindle is setting up the game.";
        QTest::newRow("verifying")
            << QByteArray("verifying\n") << "Another 3D Zindle is checking the installed files.";
        QTest::newRow("removing") << QByteArray("removing\n")
                                  << "Another 3D Zindle is removing the installation.";
        QTest::newRow("nothing said")
            << QByteArray() << "Another 3D Zindle is already working on the installation.";
        QTest::newRow("not ours") << QByteArray(1000, 'x')
                                  << "Another 3D Zindle is already working on the installation.";
    }

    void anotherLaunchersWorkIsToldAsWhatItDoes() {
        QFETCH(QByteArray, word);
        QFETCH(QString, sentence);
        SetupFixture::installReady(EngineManager::godot3());
        QLockFile other(InstallLock::path());
        QVERIFY(other.tryLock(0));
        // Without this, a word left from before could answer in the row where nothing is said.
        QFile::remove(InstallLock::activityPath());
        if (!word.isEmpty())
            QVERIFY(test::writeFile(InstallLock::activityPath(), word));
        Harness harness;
        const AppState told = AppState::needs(sentence);
        QCOMPARE(harness.model->fields().state(), told);
        // The state is posed as ready so that the refresh has to bring the other launcher's
        // sentence back by itself.
        ModelPose::fields(*harness.model).setState(AppState::ready());
        harness.model->refreshFromDisk();
        QCOMPARE(harness.model->fields().state(), told);
        // A refusal says the same.
        harness.model->play();
        QCOMPARE(harness.model->fields().state(), told);
        other.unlock();
        harness.model->refreshFromDisk();
        QCOMPARE(harness.model->fields().state(), AppState::ready());
    }

    // A run says what it does beside the lock while it holds it, and nothing once it is over.
    void aRunSaysWhatItDoesBesideTheLock() {
        SetupFixture::installReady(EngineManager::godot3());
        qputenv("FAKE_GODOT_PLAY_MS", "60000");
        const auto unset = qScopeGuard([] { qunsetenv("FAKE_GODOT_PLAY_MS"); });
        Harness harness;
        harness.model->play();
        // The file is looked at only once the model says it is playing, since the word follows
        // what the run is doing.
        QTRY_COMPARE_WITH_TIMEOUT(harness.model->fields().state(), AppState::playing(), 20'000);
        QCOMPARE(test::readFile(InstallLock::activityPath()), QByteArray("playing\n"));
        // The sentence is made from the word beside the lock, so it can be asked for here although
        // this process is the one playing.
        QCOMPARE(InstallLock::heldElsewhereMessage(),
                 QStringLiteral("Another 3D Zindle is playing the game."));
        harness.model->stopGame();
        QVERIFY(waitForRun(*harness.model));
        // The file goes with the run, so that a launcher started later is not told of a game that
        // has ended.
        QVERIFY(!QFileInfo::exists(InstallLock::activityPath()));
    }

    void programsRunningMessageNamesEveryProcess_data() {
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QString>("sentence");
        // The number of processes changes the wording: "process" and "it" for one, "processes" and
        // "them" for more. In the sentence the ids are joined by commas and a last "and", but in
        // the kill command by spaces, so that it can be typed as it stands.
        QTest::newRow("one") << QList<qint64>{4321}
                             << "The game or its engine is still running from the install folder "
                                "(process 4321). Quit it, or end it with \"kill 4321\", then try "
                                "again.";
        QTest::newRow("three") << QList<qint64>{10, 20, 30}
                               << "The game or its engine is still running from the install "
                                  "folder (processes 10, 20 and 30). Quit them, or end them with "
                                  "\"kill 10 20 30\", then try again.";
    }

    void programsRunningMessageNamesEveryProcess() {
        QFETCH(QList<qint64>, ids);
        QFETCH(QString, sentence);
        QCOMPARE(InstallLock::programsRunningMessage(ids), sentence);
    }

    // A failure stays through refreshes until the disk answers it: a crash of a game that is
    // still installed stays; a setup failure ends once another launcher has finished the setup.
    void aFailureStaysUntilTheDiskAnswersIt() {
        SetupFixture::installReady(EngineManager::godot3());
        qputenv("FAKE_GODOT_PLAY_MS", "100");
        // The game ends by signal 9 after 100 ms, which the model has to report as a crash and not
        // as a normal end.
        qputenv("FAKE_GODOT_PLAY_SIGNAL", "9");
        const auto unset = qScopeGuard([] {
            qunsetenv("FAKE_GODOT_PLAY_MS");
            qunsetenv("FAKE_GODOT_PLAY_SIGNAL");
        });
        Harness harness;
        harness.model->play();
        QVERIFY(waitForRun(*harness.model));
        const AppState crashed = AppState::needs(QStringLiteral("the game closed unexpectedly"));
        QCOMPARE(harness.model->fields().state(), crashed);
        const std::optional<QString> report = harness.model->fields().failureReport();
        QVERIFY(report);
        // Refreshes twice, so that a failure which survived one refresh but was worn out by the
        // next would be noticed.
        for (int i = 0; i < 2; ++i) {
            harness.model->refreshFromDisk();
            QCOMPARE(harness.model->fields().state(), crashed);
            QCOMPARE(harness.model->fields().failureReport(), report);
            QVERIFY(harness.model->fields().gameEnding());
        }
        // The game was removed meanwhile (by a terminal's remove, say): the report is over.
        QVERIFY(QDir(EngineManager::base()).removeRecursively());
        harness.model->refreshFromDisk();
        QCOMPARE(harness.model->fields().state(), AppState::notDownloaded());
        QVERIFY(!harness.model->fields().failureReport());
        QVERIFY(!harness.model->fields().gameEnding());

        // A setup that failed, then finished by another launcher.
        SetupFixture::installGame();
        // The game is installed but its engine is not, so the setup needs the engine's checksums.
        // The 404 stops it there.
        fixture->server().setRoute(SetupFixture::checksumsPath(EngineManager::godot3()),
                                   HttpTestServer::Response::error(404));
        harness.model->play();
        QVERIFY(waitForRun(*harness.model));
        const AppState failed = harness.model->fields().state();
        // The kind is checked but not the text; what matters is that the same state is still there
        // after a refresh that finds nothing new on disk.
        QCOMPARE(failed.kind(), AppState::Kind::Needs);
        harness.model->refreshFromDisk();
        QCOMPARE(harness.model->fields().state(), failed);
        // Puts the engine and the import marker straight on disk, as another launcher's finished
        // setup would leave them. The next refresh finds the installation complete and drops the
        // failure.
        SetupFixture::installEngine(EngineManager::godot3());
        SetupFixture::markImported(EngineManager::godot3());
        harness.model->refreshFromDisk();
        QCOMPARE(harness.model->fields().state(), AppState::ready());
    }

    void aLockLeftByADeadLauncherIsTakenOver() {
        SetupFixture::installReady(EngineManager::godot3());
        QDir().mkpath(QFileInfo(InstallLock::path()).path());
        // The host name written below has to be this machine's, since QLockFile can look up a
        // process id on its own host only and would otherwise not take the lock for stale.
        QFile stale(InstallLock::path());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // QLockFile's own format: the holder's process id, application and host; this process
        // has long gone.
        stale.write("2147483000\nzindle\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();
        Harness harness;
        // Asked before play, so a left-over file must not count as another launcher even before
        // the lock is taken over.
        QVERIFY(!harness.model->installLock().isLockedElsewhere());
        harness.model->play();
        QVERIFY(harness.model->isRunInProgress());
        QVERIFY(waitForRun(*harness.model));
        QCOMPARE(harness.model->fields().state(), AppState::ready());
    }

    void revealCreatesTheInstallFolder() {
        Harness harness;
        // Nothing is installed, so the folder is missing at first. The call has to create it
        // before it hands over the path, as there would be nothing to show otherwise.
        QVERIFY(!QFileInfo::exists(EngineManager::base()));
        harness.model->revealInFinder();
        QVERIFY(QFileInfo(EngineManager::base()).isDir());
        QCOMPARE(harness.shown, QStringList{EngineManager::base()});
    }
};

ZINDLE_TEST_MAIN(MaintenanceTest)
#include "tst_maintenance.moc"
