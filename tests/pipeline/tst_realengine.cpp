/*
 * Plays one small game from start to finish with the real Godot 3 binary: the fixture serves the
 * game and the engine, AppModel::play() drives the run, and the results are read from the model's
 * fields, its log and the files on disk. A second stage asks the same model to verify the
 * installation that the run left behind, so it has to follow the first. Where the engine, a
 * display or the font is absent, the test is skipped and does not fail.
 */
#include "engine/EngineManager.h"
#include "model/AppModel.h"

#include "SetupFixture.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace zindle;
using zindle::test::SetupFixture;

namespace {

// Debian's Godot 3 build, packed as the official Linux 3.5.3 archive.
const QString realEngine = QStringLiteral("/usr/bin/godot3");
// A font that Debian ships (fonts-dejavu-core), so the game has a font of its own.
const QString systemFont = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// A main scene whose script writes into the game's user-data folder and quits after about
// twelve seconds, so the run counts as a normal end.
const QByteArray mainScene = "[gd_scene load_steps=2 format=2]\n"
                             "\n"
                             "[ext_resource path=\"res://Main.gd\" type=\"Script\" id=1]\n"
                             "\n"
                             "[node name=\"Main\" type=\"Node\"]\n"
                             "script = ExtResource( 1 )\n";

// The printed lines are the probes that the test later looks for in the model's log, so their text
// has to match there exactly. The font line is printed only if the resource loads, which shows
// that the game can use the font although no .import file stands beside it.
const QByteArray mainScript = "extends Node\n"
                              "\n"
                              "var elapsed = 0.0\n"
                              "\n"
                              "func _ready():\n"
                              "\tvar f = File.new()\n"
                              "\tf.open(\"user://lap.txt\", File.WRITE)\n"
                              "\tf.store_line(\"lap 1\")\n"
                              "\tf.close()\n"
                              "\tif load(\"res://fonts/DejaVuSans.ttf\") != null:\n"
                              "\t\tprint(\"zindle probe font loaded\")\n"
                              "\tprint(\"zindle probe ready\")\n"
                              "\n"
                              "func _process(delta):\n"
                              "\telapsed += delta\n"
                              "\tif elapsed > 12.0:\n"
                              "\t\tprint(\"zindle probe done\")\n"
                              "\t\tget_tree().quit()\n";

// One action with one key event: the test expects it back from the model as a single control whose
// inputs read "Up arrow".
const QByteArray inputMap =
    "\n"
    "[input]\n"
    "\n"
    "ui_up={\n"
    "\"deadzone\": 0.5,\n"
    "\"events\": [ "
    "Object(InputEventKey,\"resource_local_to_scene\":false,\"resource_name\":\"\",\"device\":0,"
    "\"alt\":false,\"shift\":false,\"control\":false,\"meta\":false,\"command\":false,\"pressed\":"
    "false,\"scancode\":16777232,\"physical_scancode\":0,\"unicode\":0,\"echo\":false,\"script\":"
    "null)\n"
    " ]\n"
    "}\n";

} // namespace

class RealEngineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wholePipelineDrivesTheRealGodot3() {
        if (!QFileInfo(realEngine).isExecutable())
            QSKIP("Debian's godot3 is not installed");
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("the real engine needs a display (./dev test starts Xvfb)");

        QFile font(systemFont);
        if (!font.open(QIODevice::ReadOnly))
            QSKIP("fonts-dejavu-core is not installed");

        SetupFixture fixture;
        SetupFixture::Game game;
        game.name = QStringLiteral("Zindle Real Probe");
        // The one generated picture, art/asset0.png, is the only file expected to count as an
        // import. The totals of 1 compared further down depend on this number.
        game.assets = 1;
        game.extraProjectText = QString::fromUtf8(inputMap);
        // The two pictures hold plain text, not image data, so they could not be imported as PNG
        // files. They serve to show that their folders are passed over, by the .gdignore in one
        // and the nested project.godot in the other.
        game.files = {{QStringLiteral("Main.tscn"), mainScene},
                      {QStringLiteral("Main.gd"), mainScript},
                      {QStringLiteral("fonts/DejaVuSans.ttf"), font.readAll()},
                      // Pictures beside the README that the engine is told to leave alone.
                      {QStringLiteral("screenshots/.gdignore"), QByteArray()},
                      {QStringLiteral("screenshots/title.png"), QByteArray("not imported")},
                      // A demo project inside the game's, which the engine leaves alone too.
                      {QStringLiteral("demo/project.godot"), QByteArray("config_version=4\n")},
                      {QStringLiteral("demo/icon.png"), QByteArray("not imported")}};
        fixture.serveGame(game);
        fixture.serveEngine(EngineManager::godot3(), true, realEngine);

        AppModel::Options options;
        options.estimateDownloadSize = false;
        // An empty handler in place of the real one, so that a request to show a folder has no
        // effect on the desktop running the test.
        options.showFolder = [](const QString&, const DesktopOpener::Failure&) {};
        // Three minutes, which stays below the 240 seconds that the test waits for the whole run.
        options.timings.closerDeadline = std::chrono::minutes(3);
        AppModel model(options);
        // The run ends in the ready state, so a passing state such as "Playing" can be proved only
        // by collecting the titles as they change.
        QStringList titles;
        connect(&model.fields(), &ModelFields::stateChanged, this,
                [&] { titles << model.fields().state().title(); });
        // Created before play(), since a spy records only what is emitted after it exists.
        QSignalSpy finished(&model, &AppModel::runFinished);
        model.play();
        QVERIFY(finished.wait(240'000));
        // Handles events still queued when the signal arrived, so that the log and the fields are
        // read after those have taken effect.
        QCoreApplication::processEvents();
        const QStringList lines = model.log().lines();
        // On failure the message carries the state's title and the whole log, as the state alone
        // would not tell which stage went wrong.
        QVERIFY2(model.fields().state() == AppState::ready(),
                 qPrintable(model.fields().state().title() + QLatin1Char('\n') +
                            lines.join(QLatin1Char('\n'))));
        // QStringList::contains compares whole entries, so each of these texts must make up a log
        // line by itself.
        QVERIFY(lines.contains(QStringLiteral("Import finished, closing the Godot editor.")));
        QVERIFY(lines.contains(QStringLiteral("zindle probe ready")));
        QVERIFY(lines.contains(QStringLiteral("zindle probe font loaded")));
        // The engine itself wrote no sidecar for either, and the import still counted as done.
        const QString root = SetupFixture::installedRoot();
        QVERIFY(!QFile::exists(root + QStringLiteral("/fonts/DejaVuSans.ttf.import")));
        QVERIFY(!QFile::exists(root + QStringLiteral("/screenshots/title.png.import")));
        QVERIFY(!QFile::exists(root + QStringLiteral("/demo/icon.png.import")));
        // The counterpart to the three checks above: an import did take place, so the absent
        // .import files are not merely the result of nothing having run.
        QVERIFY(QFile::exists(root + QStringLiteral("/art/asset0.png.import")));
        // What the engine wrote passes the check that its own files are there and current.
        const ImportProgress progress =
            EngineManager::importProgress(root, EngineManager::godot3());
        // Of the four resource files in the project, namely the font, title.png, icon.png and
        // asset0.png, only the last is counted: total 1, imported 1.
        QCOMPARE(progress.total, 1);
        QCOMPARE(progress.imported, 1);
        QVERIFY(progress.complete);
        QVERIFY(titles.contains(QStringLiteral("Playing")));
        QVERIFY(QFile::exists(EngineManager::base() + QStringLiteral("/imported.marker")));
        QVERIFY(model.fields().savesFolderExists());
        QVERIFY(QFile::exists(model.savesURL() + QStringLiteral("/lap.txt")));
        QVERIFY(model.fields().info());
        QCOMPARE(model.fields().info()->controls.size(), 1);
        QCOMPARE(model.fields().info()->controls.first().inputs, QStringLiteral("Up arrow"));

        // What the real editor and game wrote into the project is no damage to what was
        // installed.
        model.verifyInstallation(false);
        // The same spy serves again, because wait() returns on the next emission and not on the
        // earlier one. The check therefore has to report its end through runFinished from the
        // event loop.
        QVERIFY(finished.wait(60'000));
        // Both parts are optional and are dereferenced below, so their presence is established
        // first.
        QVERIFY(model.fields().installCheck() && model.fields().installCheck()->game &&
                model.fields().installCheck()->engine);
        const InstallCheck::Part& installed = *model.fields().installCheck()->game;
        QVERIFY(installed.recorded);
        // The message lists the changed and missing game files and the engine's changed and
        // unexpected ones, so a failure names the paths involved.
        QVERIFY2(!model.fields().installCheck()->isDamaged(),
                 (installed.changed + installed.missing +
                  model.fields().installCheck()->engine->changed +
                  model.fields().installCheck()->engine->unexpected)
                     .join(' ')
                     .constData());
    }
};

ZINDLE_TEST_MAIN(RealEngineTest)
#include "tst_realengine.moc"
