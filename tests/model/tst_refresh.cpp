/*
 * Checks how the application model reads its state from the disk. The tests lay out a game, an
 * engine and an import through SetupFixture, then compare the model's state, game info and saves
 * location with what the files should give. Some build the model after the files are in place and
 * look at it as constructed; others pose the fields of a living model and call refreshFromDisk.
 * They share one installation on disk, so init clears it before every test function and data row.
 */
#include "engine/EngineManager.h"
#include "model/AppModel.h"
#include "model/ImportCheck.h"
#include "model/ModelPose.h"

#include "AwaitTask.h"
#include "SetupFixture.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QtConcurrent>

using namespace zindle;
using zindle::test::SetupFixture;

namespace {

// The folder opener is replaced by a function that does nothing, so a test can't bring up a file
// manager, and the download size estimate is off.
std::unique_ptr<AppModel> makeModel() {
    AppModel::Options options;
    options.estimateDownloadSize = false;
    options.showFolder = [](const QString&, const DesktopOpener::Failure&) {};
    return std::make_unique<AppModel>(options);
}

// Reads the environment at each call. The result ends in a slash, so callers append the game's
// name directly.
QString savesRoot() {
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/godot/app_userdata/");
}

} // namespace

class RefreshTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { SetupFixture::clearInstallation(); }

    void nothingInstalled() {
        auto model = makeModel();
        QCOMPARE(model->fields().state(), AppState::notDownloaded());
        QVERIFY(!model->fields().info());
        // With no game there is no project name to read, so the folder falls back to "grix"; an
        // installed game gives its own name instead, as the next test shows.
        QCOMPARE(model->savesURL(), savesRoot() + QStringLiteral("grix"));
        QVERIFY(!model->fields().savesFolderExists());
    }

    void readinessNeedsGameEngineAndACompleteImport_data() {
        QTest::addColumn<bool>("engine");
        QTest::addColumn<bool>("marker");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("ready");
        QTest::newRow("game only") << false << false << false << false;
        QTest::newRow("no marker") << true << false << true << false;
        QTest::newRow("marker, import incomplete") << true << true << false << false;
        QTest::newRow("everything") << true << true << true << true;
    }

    void readinessNeedsGameEngineAndACompleteImport() {
        QFETCH(bool, engine);
        QFETCH(bool, marker);
        QFETCH(bool, complete);
        QFETCH(bool, ready);
        SetupFixture::installGame();
        if (engine)
            SetupFixture::installEngine(EngineManager::godot3());
        // Each row starts from a full import and then takes pieces away, so the removals must
        // follow this call. In "marker, import incomplete" the engine and marker stay and only one
        // sidecar goes, which alone must keep the state from being ready.
        SetupFixture::markImported(EngineManager::godot3());
        if (!marker)
            QFile::remove(EngineManager::base() + QStringLiteral("/imported.marker"));
        if (!complete)
            QFile::remove(SetupFixture::installedRoot() + QStringLiteral("/art/asset0.png.import"));
        auto model = makeModel();
        QCOMPARE(model->fields().state(), ready ? AppState::ready() : AppState::notDownloaded());
        // The game's facts are known as soon as a game is installed.
        QVERIFY(model->fields().info());
        QCOMPARE(model->fields().info()->name, QStringLiteral("Grix Test"));
        QCOMPARE(model->savesURL(), savesRoot() + QStringLiteral("Grix Test"));
    }

    // The import check on its own, on the main thread and off it: the marker and a complete
    // import both, and an asset added since the marker voids it.
    void importCheck_data() {
        QTest::addColumn<bool>("marker");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("added");
        QTest::addColumn<bool>("imported");
        QTest::newRow("everything") << true << true << false << true;
        QTest::newRow("no marker") << false << true << false << false;
        QTest::newRow("an asset without its import") << true << false << false << false;
        QTest::newRow("an asset added since") << true << true << true << false;
    }

    void importCheck() {
        QFETCH(bool, marker);
        QFETCH(bool, complete);
        QFETCH(bool, added);
        QFETCH(bool, imported);
        SetupFixture::installGame();
        SetupFixture::installEngine(EngineManager::godot3());
        SetupFixture::markImported(EngineManager::godot3());
        const QString root = SetupFixture::installedRoot();
        if (!marker)
            QFile::remove(EngineManager::base() + QStringLiteral("/imported.marker"));
        if (!complete)
            QFile::remove(root + QStringLiteral("/art/asset0.png.import"));
        // The new asset has no sidecar and is written after the marker. The block closes the file
        // before the checks, because the QFile destructor flushes its 64 bytes.
        if (added) {
            QFile asset(root + QStringLiteral("/art/added.png"));
            QVERIFY(asset.open(QIODevice::WriteOnly));
            asset.write(QByteArray(64, 'p'));
        }
        QCOMPARE(ImportCheck::isImported(root, EngineManager::godot3()), imported);
        QCOMPARE(test::awaitTask(ImportCheck::checkImported(root, EngineManager::godot3())),
                 imported);
    }

    // Everything else is ready here, so the C# feature alone must hold the state back. Events are
    // processed first so that a log line arriving through a queued call would be seen too.
    void csharpProjectCountsAsNotDownloadedSilently() {
        SetupFixture::Game game;
        game.features = QStringLiteral("PackedStringArray(\"C#\")");
        SetupFixture::installReady(EngineManager::godot3(), game);
        auto model = makeModel();
        QCoreApplication::processEvents();
        QCOMPARE(model->fields().state(), AppState::notDownloaded());
        QVERIFY(model->log().lines().isEmpty());
    }

    // The model is built before the game is installed, so the info can only come from
    // refreshFromDisk. Each pass clears the info and the folder flag again; otherwise values left
    // by the previous pass would satisfy the checks.
    void runStatesAreLeftAlone() {
        auto model = makeModel();
        SetupFixture::installGame();
        QDir().mkpath(savesRoot() + QStringLiteral("Grix Test"));
        for (const AppState& state : {AppState::downloading(QStringLiteral("the game")),
                                      AppState::settingUp(QStringLiteral("x")),
                                      AppState::starting(), AppState::playing()}) {
            ModelPose::fields(*model).setState(state);
            ModelPose::fields(*model).setInfo(std::nullopt);
            ModelPose::fields(*model).setSavesFolderExists(false);
            model->refreshFromDisk();
            QCOMPARE(model->fields().state(), state);
            QVERIFY(model->fields().info());
            QVERIFY(model->fields().savesFolderExists());
        }
    }

    // Covers both outcomes in turn: the posed message gives way to "not downloaded" on an empty
    // disk and to "ready" once an installation is complete.
    void needsIsReplaced() {
        auto model = makeModel();
        ModelPose::fields(*model).setState(AppState::needs(QStringLiteral("broken")));
        model->refreshFromDisk();
        QCOMPARE(model->fields().state(), AppState::notDownloaded());
        SetupFixture::installReady(EngineManager::godot3());
        ModelPose::fields(*model).setState(AppState::needs(QStringLiteral("broken")));
        model->refreshFromDisk();
        QCOMPARE(model->fields().state(), AppState::ready());
    }

    // Opening a file doesn't create its parent folders, so the saves root is made first. The empty
    // file then stands where the save folder would be.
    void saveFolderThatIsAFileCounts() {
        SetupFixture::Game game;
        game.name = QStringLiteral("My Game");
        SetupFixture::installGame(game);
        QDir().mkpath(savesRoot());
        QFile file(savesRoot() + QStringLiteral("My Game"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        auto model = makeModel();
        QVERIFY(model->savesURL().endsWith(QStringLiteral("godot/app_userdata/My Game")));
        QVERIFY(model->fields().savesFolderExists());
    }
};

ZINDLE_TEST_MAIN(RefreshTest)
#include "tst_refresh.moc"
