/*
 * Drives setup, verification, repair and play through a real AppModel and checks the files, the
 * records and the downloads that result. A typical test installs by playing once, damages a file,
 * and then builds a second model that knows only what is on disk. Digests taken with snapshot
 * before and after show what changed, and the loopback server's request counts show what was
 * fetched. waitForRun and verify turn the model's asynchronous runs into blocking calls, so the
 * tests read from top to bottom.
 */
#include "engine/EngineManager.h"
#include "model/AppModel.h"
#include "model/Manifest.h"
#include "model/Verification.h"
#include "platform/InstallLayout.h"
#include "platform/PlatformProfile.h"
#include "view/MainWindowRules.h"

#include "SetupFixture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace zindle;
using zindle::test::fetch;
using zindle::test::HttpTestServer;
using zindle::test::SetupFixture;

namespace {

std::unique_ptr<AppModel> makeModel() {
    AppModel::Options options;
    options.estimateDownloadSize = false;
    options.timings.playWatch = std::chrono::milliseconds(300);
    // The fake engine plays for 400 ms by default, which is above this limit, and the failing-run
    // test sets 20 ms, which is below it. Keep 20 < 300 < 400 when changing any of the three.
    options.timings.shortestNormalRun = std::chrono::milliseconds(300);
    options.timings.judgePause = std::chrono::milliseconds(20);
    options.timings.closerPoll = std::chrono::milliseconds(50);
    options.showFolder = [](const QString&, const DesktopOpener::Failure&) {};
    return std::make_unique<AppModel>(options);
}

bool waitForRun(AppModel& model) {
    // A run that is already over won't emit runFinished again, so waiting for it would use up the
    // full 60 seconds and then report failure.
    if (!model.isRunInProgress())
        return true;
    QSignalSpy finished(&model, &AppModel::runFinished);
    return finished.wait(60'000);
}

// An empty result means either that the run didn't end in time or that it ended without a check,
// as a cancelled one does. The cancel tests therefore look for the log line as well.
std::optional<InstallCheck> verify(AppModel& model, bool repair) {
    model.verifyInstallation(repair);
    if (!waitForRun(model))
        return std::nullopt;
    return model.fields().installCheck();
}

// "Grix Test" is the name of the fixture's default game. A test that installs a game under another
// name would need its own path here, and snapshot would miss its saves.
QString savesFolder() {
    return PlatformProfile::current().savesFolder(QStringLiteral("Grix Test"));
}

// Every file below the game, engine and save folders with its content's digest, to show what a
// repair or a cancel changed.
QMap<QString, QByteArray> snapshot() {
    // Keys are full paths, so comparing two snapshots finds added and deleted files as well as
    // altered ones. Times, permissions and empty folders are not covered.
    QMap<QString, QByteArray> files;
    for (const QString& folder :
         {InstallLayout::gameFolder(), InstallLayout::engineFolder(), savesFolder()}) {
        // Without the Hidden flag, names that start with a dot would be skipped and a change to
        // them would go unnoticed.
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(
                path, QCryptographicHash::hash(test::readFile(path), QCryptographicHash::Sha256));
        }
    }
    return files;
}

// The program is named like its archive without the ending: four characters go, the length of
// ".zip".
QString engineProgram() {
    QString name = EngineManager::godot3().zipName;
    name.chop(4);
    return name;
}

// Anything but "game" means the engine, and then the folder is that of this one engine, not the
// engine root that snapshot walks.
QString partFolder(const QString& part) {
    return part == QLatin1String("game") ? InstallLayout::gameFolder()
                                         : EngineManager::engineFolder(EngineManager::godot3());
}

enum class Damage { changeByte, truncate, remove, add, replaceProgram };

// A failed check in here marks the test as failed but returns only from this helper; the calling
// test goes on.
void inflict(Damage damage, const QString& path) {
    QFile file(path);
    switch (damage) {
    case Damage::changeByte: {
        QByteArray bytes = test::readFile(path);
        QVERIFY(!bytes.isEmpty());
        // Flipping one bit always gives a different byte and keeps the length: 'a' (0x61) becomes
        // 'A' (0x41). In a file of 5 bytes the one at index 2 changes.
        bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x20);
        QVERIFY(test::writeFile(path, bytes));
        break;
    }
    case Damage::truncate:
        // An empty file would stay as it is, so a row that truncates has to name a file with
        // content.
        QVERIFY(file.resize(file.size() / 2));
        break;
    case Damage::remove:
        QVERIFY(file.remove());
        break;
    case Damage::add:
        QVERIFY(test::writeFile(path, "a pack the engine would load"));
        break;
    case Damage::replaceProgram:
        // QFile::copy refuses to overwrite, so the old program has to go first.
        QVERIFY(file.remove());
        QVERIFY(QFile::copy(test::testProgram(QStringLiteral("zindle_writer")), path));
        break;
    }
}

// Records keep paths as raw bytes; they are decoded here to compare with the QString paths of the
// data rows.
QStringList names(const QList<QByteArray>& paths) {
    QStringList list;
    for (const QByteArray& path : paths)
        list.append(QFile::decodeName(path));
    return list;
}

// Serves what `path` serves now in ten pieces some 100 ms apart, so that a cancel reaches the
// download.
void slowDown(HttpTestServer& server, const QString& path) {
    // The route must already be served, since its present body is fetched first. That fetch is
    // counted as a request, so callers reset the counts afterwards.
    const QByteArray body = fetch(server.url(path));
    QVERIFY(!body.isEmpty());
    auto slow = HttpTestServer::Response::ok(body);
    // Adding 1 rounds the piece size up: 1005 bytes give pieces of 101, nine full ones and a last
    // one of 96. Plain division would give 100 and an eleventh piece, and a size of 0 for bodies
    // under ten bytes.
    slow.chunkSize = body.size() / 10 + 1;
    slow.chunkDelay = std::chrono::milliseconds(100);
    server.setRoute(path, slow);
}

} // namespace

class RepairTest : public QObject {
    Q_OBJECT

private:
    // Made anew in init and dropped in cleanup, so routes and request counts don't carry over from
    // one data row to the next.
    std::unique_ptr<SetupFixture> fixture;

    // A first setup through the model against the loopback hosts, as a player's first Play
    // leaves it, with a save file the game wrote.
    void setUpThroughPlay(const SetupFixture::Game& game = SetupFixture::Game()) {
        // Both parts have to be served before play is called, because it downloads them.
        fixture->serveGame(game);
        fixture->serveEngine(EngineManager::godot3());
        // This model ends with the helper, so a test that builds its own starts as a restarted
        // launcher would, with nothing remembered.
        const auto model = makeModel();
        model->play();
        QVERIFY(waitForRun(*model));
        QCOMPARE(model->fields().state(), AppState::ready());
        // With a save file present, every later snapshot comparison also shows whether the saves
        // were left alone.
        QVERIFY(test::writeFile(savesFolder() + QStringLiteral("/save.dat"), "lap 3, 1:02.5"));
        // From here on the counts cover only what the test itself causes.
        fixture->server().resetRequestCounts();
    }

private Q_SLOTS:
    void init() {
        SetupFixture::clearInstallation();
        // Set again before every row, because the failing-run test changes it and could end early
        // without putting it back.
        qputenv("FAKE_GODOT_PLAY_MS", "400");
        fixture = std::make_unique<SetupFixture>();
    }

    void cleanup() { fixture.reset(); }

    void manifestKeepsAnyNameAndRefusesDamage_data() {
        QTest::addColumn<QByteArray>("text");
        const QByteArray digest(64, 'a');
        // One record per line: the digest as 64 hexadecimal digits, the size, the time and the
        // path. Each damaged row below changes a single aspect of this text.
        const QByteArray good = "zindle-manifest 1\n" + digest + " 5 1700000000000 a/b.txt\n";
        QTest::newRow("whole") << good;
        QTest::newRow("other version") << QByteArray(good).replace("manifest 1", "manifest 2");
        // 62 digits still decode to 31 whole bytes, so the length itself has to be checked; a
        // decoding error wouldn't give this row away.
        QTest::newRow("short digest") << QByteArray(good).replace(digest, digest.left(62));
        QTest::newRow("not hexadecimal") << QByteArray(good).replace(digest, QByteArray(64, 'z'));
        QTest::newRow("negative size") << QByteArray(good).replace(" 5 ", " -5 ");
        // This path enters "a", goes back to the root and then one level above it, so a check for
        // a leading ".." alone would let it through.
        QTest::newRow("parent folder") << QByteArray(good).replace("a/b.txt", "a/../../b.txt");
        QTest::newRow("absolute") << QByteArray(good).replace("a/b.txt", "/etc/passwd");
        // Dropping three characters leaves a record ending in "a/b.t". It still looks complete,
        // and only the missing line end shows the cut.
        QTest::newRow("cut short") << good.left(good.size() - 3);
        QTest::newRow("too large") << good + QByteArray(65 * 1024 * 1024, '\n');
    }

    // A manifest holds names of any bytes; one that is damaged or not ours is no manifest.
    void manifestKeepsAnyNameAndRefusesDamage() {
        QFETCH(QByteArray, text);
        const QString path = QDir::tempPath() + QStringLiteral("/test.manifest");
        Manifest written;
        // The name holds a space, a percent sign, a line break and a byte that isn't valid UTF-8.
        // It must come back unchanged although the format is made of lines and spaces.
        written.files.append({QByteArray("odd name %20 \xff\n.txt"), 3, 1234, QByteArray(32, 1)});
        // 32 bytes of 0xaa are written as 64 times the letter a, so this is the same record as the
        // one in the data rows.
        written.files.append({QByteArray("a/b.txt"), 5, 1700000000000, QByteArray(32, '\xaa')});
        written.write(path);
        const std::optional<Manifest> read = Manifest::read(path);
        QVERIFY(read);
        QCOMPARE(read->files.size(), 2);
        QCOMPARE(read->files.at(0).path, written.files.at(0).path);
        QCOMPARE(read->files.at(0).sha256, written.files.at(0).sha256);
        QCOMPARE(read->files.at(1).modified, written.files.at(1).modified);

        // Overwrites the good manifest just read, so the second read depends on the row's text
        // alone.
        QVERIFY(test::writeFile(path, text));
        // The QByteArray on the right makes this a comparison of text; two plain C strings would
        // be compared by address.
        const bool whole = QTest::currentDataTag() == QByteArrayLiteral("whole");
        QCOMPARE(Manifest::read(path).has_value(), whole);
    }

    // A first setup records both parts as unpacked, without what the engine writes, and a
    // later launcher proves them from those records.
    void installWritesManifestsThatSurviveARestart() {
        setUpThroughPlay();
        const std::optional<Manifest> game = Manifest::read(InstallLayout::gameManifest());
        const std::optional<Manifest> engine =
            Manifest::read(InstallLayout::engineManifest(EngineManager::godot3().version));
        QVERIFY(game);
        QVERIFY(engine);
        QVERIFY(game->find("grix-master/README.md"));
        QVERIFY(!game->find("grix-master/project.godot"));
        QVERIFY(game->find("grix-master/art/asset0.png"));
        // The engine's import made sidecars and its cache; none of them is recorded.
        QVERIFY(QFile::exists(SetupFixture::installedRoot() +
                              QStringLiteral("/art/asset0.png.import")));
        for (const Manifest::File& file : game->files)
            QVERIFY2(!Verification::isWrittenByEngine(file.path), file.path.constData());
        QCOMPARE(engine->files.size(), 1);
        QCOMPARE(engine->files.at(0).path, engineProgram().toUtf8());

        const auto restarted = makeModel();
        // The text is replaced as the run goes on, so each value is collected when it changes and
        // searched afterwards.
        QStringList progress;
        QObject::connect(&restarted->fields(), &ModelFields::progressTextChanged, restarted.get(),
                         [&] { progress.append(restarted->fields().progressText()); });
        const std::optional<InstallCheck> check = verify(*restarted, false);
        // The hashing shows files and bytes done of all, and the speed.
        const QRegularExpression line(
            QStringLiteral("^\\d+ of %1 files \u00b7 .+ of .+ \u00b7 .+/s")
                .arg(game->files.size() + engine->files.size()));
        QVERIFY2(std::any_of(progress.cbegin(), progress.cend(),
                             [&](const QString& text) { return line.match(text).hasMatch(); }),
                 qPrintable(progress.join(u'\n')));
        QVERIFY(check);
        QVERIFY(check->game && check->engine);
        QVERIFY(check->game->recorded && check->engine->recorded);
        QCOMPARE(check->game->checkedFiles, game->files.size());
        QVERIFY(!check->isDamaged());
        QCOMPARE(restarted->fields().state(), AppState::ready());
        // Verifying without repair works from the local records and makes no request at all.
        QCOMPARE(fixture->server().totalRequestCount(), 0);
    }

    void damageIsFoundAndRepaired_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QString>("found"); // changed, missing or unexpected
        QTest::addColumn<bool>("reimport");
        // The only row that expects a new import: a restored asset voids the import marker, while
        // a restored README or scene leaves it in place.
        QTest::newRow("a changed byte in an asset")
            << "game"
            << "grix-master/art/asset1.png" << Damage::changeByte << "changed" << true;
        QTest::newRow("a truncated file")
            << "game"
            << "grix-master/README.md" << Damage::truncate << "changed" << false;
        QTest::newRow("a deleted file")
            << "game"
            << "grix-master/Main.tscn" << Damage::remove << "missing" << false;
        // Godot loads a pack named after its executable, so an extra file can alter what runs even
        // though every recorded file is intact.
        QTest::newRow("an extra file beside the engine")
            << "engine" << engineProgram() + QStringLiteral(".pck") << Damage::add << "unexpected"
            << false;
        QTest::newRow("a replaced engine program")
            << "engine" << engineProgram() << Damage::replaceProgram << "changed" << false;
        QTest::newRow("a changed byte in the engine")
            << "engine" << engineProgram() << Damage::changeByte << "changed" << false;
    }

    // Verify names the damage and nothing else; repair fetches only the archive of the damaged
    // part, puts back exactly what was installed and keeps the import cache and the saves.
    void damageIsFoundAndRepaired() {
        QFETCH(QString, part);
        QFETCH(QString, path);
        QFETCH(Damage, damage);
        QFETCH(QString, found);
        QFETCH(bool, reimport);
        setUpThroughPlay();
        // Taken before the damage, so the comparison after the repair proves that the files came
        // back exactly as installed.
        const QMap<QString, QByteArray> before = snapshot();
        inflict(damage, partFolder(part) + QLatin1Char('/') + path);

        const auto model = makeModel();
        const std::optional<InstallCheck> check = verify(*model, false);
        QVERIFY(check && check->game && check->engine);
        QVERIFY(check->isDamaged());
        // These references point into check, which verify returned by value, so the later repair
        // run doesn't change them.
        const InstallCheck::Part& damaged =
            part == QLatin1String("game") ? *check->game : *check->engine;
        const InstallCheck::Part& other =
            part == QLatin1String("game") ? *check->engine : *check->game;
        QCOMPARE(names(found == QLatin1String("changed")   ? damaged.changed
                       : found == QLatin1String("missing") ? damaged.missing
                                                           : damaged.unexpected),
                 QStringList{path});
        // Together with the comparison above, a total of 1 proves that the other two lists are
        // empty.
        QCOMPARE(damaged.changed.size() + damaged.missing.size() + damaged.unexpected.size(), 1);
        QVERIFY(!other.isDamaged());
        QCOMPARE(fixture->server().totalRequestCount(), 0);

        const std::optional<InstallCheck> repaired = verify(*model, true);
        QVERIFY(repaired);
        QVERIFY2(!repaired->isDamaged(), qPrintable(model->log().lines().join(u'\n')));
        QVERIFY(repaired->afterRepair);
        const InstallCheck::Part& mended =
            part == QLatin1String("game") ? *repaired->game : *repaired->engine;
        // A repair deletes a file that isn't recorded and puts back one that is, so the path turns
        // up in a different list.
        QCOMPARE(names(found == QLatin1String("unexpected") ? mended.removed : mended.restored),
                 QStringList{path});
        QCOMPARE(snapshot(), before);
        // The marker may be gone although the snapshots are equal, because it lies outside the
        // folders that snapshot reads.
        QCOMPARE(QFile::exists(InstallLayout::importMarker()), !reimport);
        QVERIFY(!QFile::exists(InstallLayout::repairFolder()));

        const SetupFixture::Game game;
        const EngineSpec spec = EngineManager::godot3();
        const bool gamePart = part == QLatin1String("game");
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath(), "GET"), gamePart ? 1 : 0);
        // Any damage in the engine's folder costs one archive download, even the extra file that
        // only has to be deleted.
        QCOMPARE(fixture->server().requestCount(SetupFixture::archivePath(spec), "GET"),
                 gamePart ? 0 : 1);
        QCOMPARE(fixture->server().requestCount(SetupFixture::checksumsPath(spec), "GET"),
                 gamePart ? 0 : 1);
        // The total rules out requests to other routes: one for the game, or the archive and its
        // checksums for the engine.
        QCOMPARE(fixture->server().totalRequestCount(), gamePart ? 1 : 2);
        QCOMPARE(model->fields().state(), reimport ? AppState::notDownloaded() : AppState::ready());
    }

    // A game archive that changed on its host since the install cannot mend the installed
    // game: mixing two versions would be worse than the damage, so nothing is touched.
    void repairRefusesAGameThatChangedOnItsHost() {
        setUpThroughPlay();
        inflict(Damage::changeByte,
                InstallLayout::gameFolder() + QStringLiteral("/grix-master/README.md"));
        const QMap<QString, QByteArray> damaged = snapshot();
        SetupFixture::Game newer;
        // Served only after the setup, so the README on the host no longer has the recorded
        // digest.
        newer.files = {{QStringLiteral("README.md"), "# Grix 2\n\nA faster game.\n"}};
        fixture->serveGame(newer);
        const auto model = makeModel();
        // Called directly instead of through verify, as the outcome to look at is the state with
        // its message and not a check result.
        model->verifyInstallation(true);
        QVERIFY(waitForRun(*model));
        QCOMPARE(model->fields().state().kind(), AppState::Kind::Needs);
        QVERIFY(
            model->fields().state().payload().contains(QStringLiteral("Update the game instead")));
        QCOMPARE(snapshot(), damaged);
    }

    // An installation from before manifests: the game is only not recorded, never damaged;
    // a repair records the engine from its official archive and downloads nothing else.
    void installationWithoutManifestsIsNotRecorded() {
        const EngineSpec spec = EngineManager::godot3();
        SetupFixture::installReady(spec);
        // Both parts are served so that an unwanted download of the game would succeed and be
        // counted, not just fail.
        fixture->serveGame();
        fixture->serveEngine(spec);
        const auto model = makeModel();
        const std::optional<InstallCheck> check = verify(*model, false);
        QVERIFY(check && check->game && check->engine);
        QVERIFY(!check->game->recorded && !check->engine->recorded);
        QVERIFY(!check->isDamaged());
        QCOMPARE(fixture->server().totalRequestCount(), 0);

        const QMap<QString, QByteArray> before = snapshot();
        const std::optional<InstallCheck> repaired = verify(*model, true);
        QVERIFY(repaired && repaired->engine && repaired->game);
        QVERIFY(repaired->engine->recorded);
        QVERIFY(!repaired->game->recorded);
        QVERIFY(!repaired->isDamaged());
        // The engine's manifest is new at this point, yet the snapshots match: recording adds no
        // file to the folders compared.
        QCOMPARE(snapshot(), before);
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath()), 0);
        QCOMPARE(fixture->server().requestCount(SetupFixture::archivePath(spec), "GET"), 1);
        QVERIFY(Manifest::read(InstallLayout::engineManifest(spec.version)));
    }

    // A cancel while the files are hashed ends the run with nothing found and nothing changed.
    void cancelDuringVerifyLeavesTheInstallation() {
        setUpThroughPlay();
        inflict(Damage::truncate,
                InstallLayout::gameFolder() + QStringLiteral("/grix-master/LICENSE"));
        const QMap<QString, QByteArray> before = snapshot();
        const auto model = makeModel();
        // Cancels from inside the signal, the moment hashing begins. The text must equal the
        // model's exactly; otherwise cancel is never called and verify returns a result.
        QObject::connect(&model->fields(), &ModelFields::stateChanged, model.get(), [&model] {
            if (model->fields().state() ==
                AppState::settingUp(QStringLiteral("verifying the files")))
                model->cancel();
        });
        QVERIFY(!verify(*model, false));
        // Retried for a while, since the line may reach the log only after the run has ended.
        QTRY_VERIFY(model->log().lines().contains(QStringLiteral("Cancelled.")));
        // The state is ready although LICENSE is still cut in half: a cancelled check passes no
        // judgement on the files.
        QCOMPARE(model->fields().state(), AppState::ready());
        QCOMPARE(snapshot(), before);
    }

    void cancelDuringRepairLeavesTheInstallation_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("path");
        QTest::newRow("the game's download") << "game"
                                             << "grix-master/README.md";
        QTest::newRow("the engine's download") << "engine" << engineProgram();
    }

    // A repair cancelled while it downloads puts nothing in place and leaves nothing behind.
    void cancelDuringRepairLeavesTheInstallation() {
        QFETCH(QString, part);
        QFETCH(QString, path);
        setUpThroughPlay();
        inflict(Damage::changeByte, partFolder(part) + QLatin1Char('/') + path);
        const QMap<QString, QByteArray> damaged = snapshot();
        const QString route = part == QLatin1String("game")
                                  ? SetupFixture::gamePath()
                                  : SetupFixture::archivePath(EngineManager::godot3());
        // This must come before the reset below, because slowing the route down fetches it once;
        // the count of 1 at the end would otherwise be 2.
        slowDown(fixture->server(), route);
        fixture->server().resetRequestCounts();
        const auto model = makeModel();
        // Waits for progress above zero, so the cancel falls in the middle of the transfer. The
        // ten pieces spread it over about a second, which leaves time for that.
        QObject::connect(&model->fields(), &ModelFields::progressChanged, model.get(), [&model] {
            if (model->fields().state().kind() == AppState::Kind::Downloading &&
                model->fields().progress() && *model->fields().progress() > 0)
                model->cancel();
        });
        QVERIFY(!verify(*model, true));
        QTRY_VERIFY(model->log().lines().contains(QStringLiteral("Cancelled.")));
        QCOMPARE(snapshot(), damaged);
        QVERIFY(!QFile::exists(InstallLayout::repairFolder()));
        QCOMPARE(fixture->server().requestCount(route, "GET"), 1);
    }

    void aFailedRunWithFilesMissingOffersTheRepair_data() {
        QTest::addColumn<bool>("fileDeleted");
        QTest::newRow("a game file deleted") << true;
        QTest::newRow("nothing missing") << false;
    }

    // A game that ends at once with a recorded file gone offers "Verify and repair", which
    // puts the file back; one that fails with everything in place does not.
    void aFailedRunWithFilesMissingOffersTheRepair() {
        QFETCH(bool, fileDeleted);
        setUpThroughPlay();
        const QString scene = SetupFixture::installedRoot() + QStringLiteral("/Main.tscn");
        const QByteArray sceneText = test::readFile(scene);
        if (fileDeleted)
            QVERIFY(QFile::remove(scene));
        // Far below the 300 ms that makeModel sets as the shortest normal run, so the game counts
        // as having failed in both rows.
        qputenv("FAKE_GODOT_PLAY_MS", "20");
        const auto model = makeModel();
        model->play();
        QVERIFY(waitForRun(*model));
        qputenv("FAKE_GODOT_PLAY_MS", "400");
        QCOMPARE(model->fields().state().kind(), AppState::Kind::Needs);
        QVERIFY(model->fields().gameEnding());
        QCOMPARE(model->fields().gameEnding()->filesMissing, fileDeleted);
        // The window's content is worked out from the model's facts by plain rules, so the offer
        // can be checked without creating a window.
        const std::optional<QString> offer =
            MainWindowRules::content(WindowFacts::of(*model), PlatformProfile::current())
                .verifyRepairText;
        QCOMPARE(offer,
                 fileDeleted ? std::optional(QStringLiteral("Verify and repair")) : std::nullopt);
        if (!fileDeleted)
            return;
        const std::optional<InstallCheck> repaired = verify(*model, true);
        QVERIFY(repaired && !repaired->isDamaged());
        // Compared with the text read before the deletion, so an empty or different scene file
        // wouldn't pass.
        QCOMPARE(test::readFile(scene), sceneText);
    }

    void playRepairsADamagedEngineFirst_data() {
        QTest::addColumn<Damage>("damage");
        QTest::newRow("replaced program") << Damage::replaceProgram;
        QTest::newRow("deleted program") << Damage::remove;
    }

    // Play notices a changed or missing engine program by its size and time and repairs the
    // engine instead of failing or starting something else.
    void playRepairsADamagedEngineFirst() {
        QFETCH(Damage, damage);
        setUpThroughPlay();
        const QMap<QString, QByteArray> before = snapshot();
        const EngineSpec spec = EngineManager::godot3();
        inflict(damage, EngineManager::engineFolder(spec) + QLatin1Char('/') + engineProgram());
        const auto model = makeModel();
        // The run ends in the ready state whichever way it went, so the states in between are
        // recorded to show that it repaired first and then played.
        QList<AppState> states;
        QObject::connect(&model->fields(), &ModelFields::stateChanged, model.get(),
                         [&] { states.append(model->fields().state()); });
        model->play();
        QVERIFY(waitForRun(*model));
        QCOMPARE(model->fields().state(), AppState::ready());
        QVERIFY(states.contains(AppState::settingUp(QStringLiteral("repairing the engine\u2026"))));
        QVERIFY(states.contains(AppState::playing()));
        QCOMPARE(fixture->server().requestCount(SetupFixture::archivePath(spec), "GET"), 1);
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath()), 0);
        // Only the program is compared here, not everything installed. If it were missing, value
        // would return an empty array, which can't equal the digest from before.
        QCOMPARE(
            snapshot().value(EngineManager::engineFolder(spec) + QLatin1Char('/') +
                             engineProgram()),
            before.value(EngineManager::engineFolder(spec) + QLatin1Char('/') + engineProgram()));
    }
};

ZINDLE_TEST_MAIN(RepairTest)

#include "tst_repair.moc"
