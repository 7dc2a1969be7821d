#include "engine/EngineManager.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace EngineManager = zindle::EngineManager;

namespace {

// Creates each item below `root`: a name ending in "/" is a folder, any other a small file.
void create(const QString& root, const QStringList& items) {
    for (const QString& item : items) {
        const QString path = root + QLatin1Char('/') + item;
        if (item.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
            continue;
        }
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
        file.write("x");
    }
}

} // namespace

class ImportCompletenessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void importableHoldsTheNineteenExtensions() {
        const QSet<QString> expected{"png",  "jpg", "jpeg", "svg", "webp", "tga", "bmp",
                                     "hdr",  "exr", "mp3",  "ogg", "wav",  "obj", "glb",
                                     "gltf", "dae", "fbx",  "ttf", "otf"};
        QCOMPARE(EngineManager::importable(), expected);
        QCOMPARE(EngineManager::importable().size(), 19);
    }

    void completeness_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("complete");

        QTest::newRow("no cache folder, no assets") << QStringList{"project.godot"} << false;
        QTest::newRow("no cache folder, every asset imported")
            << QStringList{"project.godot", "icon.png", "icon.png.import"} << false;
        QTest::newRow("an empty project") << QStringList{} << false;
        QTest::newRow(".godot, no assets")
            << QStringList{".godot/", "project.godot", "main.gd"} << true;
        QTest::newRow(".import, no assets") << QStringList{".import/", "project.godot"} << true;
        QTest::newRow(".import as a file") << QStringList{".import"} << true;
        QTest::newRow("icon.png with its sidecar")
            << QStringList{".import/", "icon.png", "icon.png.import"} << true;
        QTest::newRow("icon.png without its sidecar")
            << QStringList{".import/", "icon.png"} << false;
        QTest::newRow("ICON.PNG with its sidecar")
            << QStringList{".import/", "ICON.PNG", "ICON.PNG.import"} << true;
        QTest::newRow("ICON.PNG with a lower-case sidecar")
            << QStringList{".import/", "ICON.PNG", "icon.png.import"} << false;
        QTest::newRow("mixed-case extension without a sidecar")
            << QStringList{".godot/", "song.Ogg"} << false;
        QTest::newRow("asset in a hidden folder")
            << QStringList{".import/", ".git/objects/logo.png", ".hidden/deep/a.wav"} << true;
        QTest::newRow("hidden asset") << QStringList{".import/", ".secret.png", ".png"} << true;
        QTest::newRow("the sidecar alone is no asset")
            << QStringList{".import/", "icon.png.import"} << true;
        QTest::newRow("a folder named like an asset")
            << QStringList{".import/", "textures.png/"} << false;
        QTest::newRow("a folder named like an asset, with a sidecar")
            << QStringList{".import/", "textures.png/", "textures.png.import"} << true;
        QTest::newRow("a folder sidecar counts as an item")
            << QStringList{".import/", "icon.png", "icon.png.import/"} << true;
        QTest::newRow("unknown extensions")
            << QStringList{".godot/", "main.gd",   "level.tscn",      "photo.jpe",
                           "README",  "trailing.", "archive.png.zip", "pngfile"}
            << true;
        QTest::newRow("deep asset imported")
            << QStringList{".import/", "assets/cars/red/body.glb",
                           "assets/cars/red/body.glb.import", "assets/music/theme.ogg",
                           "assets/music/theme.ogg.import"}
            << true;
        QTest::newRow("deep asset missing its sidecar")
            << QStringList{".import/", "assets/cars/red/body.glb",
                           "assets/cars/red/body.glb.import", "assets/music/theme.ogg"}
            << false;
        QTest::newRow("sidecar in another folder")
            << QStringList{".import/", "assets/icon.png", "icon.png.import"} << false;
        QTest::newRow("a cache folder deeper down does not count")
            << QStringList{"sub/.import/", "sub/.godot/"} << false;
    }

    void completeness() {
        QFETCH(QStringList, items);
        QFETCH(bool, complete);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        create(root.path(), items);
        QCOMPARE(EngineManager::importIsComplete(root.path()), complete);
    }

    void everyImportableExtensionNeedsItsSidecar() {
        for (const QString& extension : EngineManager::importable()) {
            for (const QString& name : {"asset." + extension, "ASSET." + extension.toUpper()}) {
                QTemporaryDir root;
                QVERIFY(root.isValid());
                create(root.path(), {".godot/", "sub/" + name});
                QVERIFY2(!EngineManager::importIsComplete(root.path()), qPrintable(name));
                create(root.path(), {"sub/" + name + ".import"});
                QVERIFY2(EngineManager::importIsComplete(root.path()), qPrintable(name));
            }
        }
    }

    void missingOrFileRootIsNotComplete() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(!EngineManager::importIsComplete(dir.filePath(QStringLiteral("missing"))));
        create(dir.path(), {"file"});
        QVERIFY(!EngineManager::importIsComplete(dir.filePath(QStringLiteral("file"))));
    }

    void symbolicLinkLoopInsideTheProjectEndsTheWalk() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        create(root.path(), {".import/", "levels/track.obj", "levels/track.obj.import"});
        // Links back up the tree, to itself and to a sibling: followed, each would loop.
        QVERIFY(QFile::link(root.path(), root.filePath(QStringLiteral("levels/up"))));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("levels")),
                            root.filePath(QStringLiteral("levels/again"))));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("self")),
                            root.filePath(QStringLiteral("self"))));
        QVERIFY(EngineManager::importIsComplete(root.path()));
    }

    void linkedFolderIsNotEntered() {
        QTemporaryDir outside;
        QTemporaryDir root;
        QVERIFY(outside.isValid() && root.isValid());
        create(outside.path(), {"unimported.png"});
        create(root.path(), {".godot/"});
        QVERIFY(QFile::link(outside.path(), root.filePath(QStringLiteral("shared"))));
        QVERIFY(EngineManager::importIsComplete(root.path()));
        // The same folder inside the project is walked.
        create(root.path(), {"copy/unimported.png"});
        QVERIFY(!EngineManager::importIsComplete(root.path()));
    }

    void rootGivenThroughALinkIsWalked() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        create(dir.path(), {"real/.godot/", "real/icon.svg"});
        const QString link = dir.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("real")), link));
        QVERIFY(!EngineManager::importIsComplete(link));
        create(dir.path(), {"real/icon.svg.import"});
        QVERIFY(EngineManager::importIsComplete(link));
    }

    void entryCount_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<qint64>("count");
        QTest::newRow("no .import folder") << QStringList{".godot/", "icon.png"} << qint64(0);
        QTest::newRow(".import is a file") << QStringList{".import"} << qint64(0);
        QTest::newRow("empty .import") << QStringList{".import/"} << qint64(0);
        QTest::newRow("entries, hidden ones and folders counted, not descended")
            << QStringList{".import/a.stex",  ".import/b.md5",   ".import/.hidden",
                           ".import/sub/one", ".import/sub/two", "icon.png.import"}
            << qint64(4);
    }

    void entryCount() {
        QFETCH(QStringList, items);
        QFETCH(qint64, count);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        create(root.path(), items);
        QCOMPARE(EngineManager::importedEntryCount(root.path()), count);
    }

    void entryCountOfAMissingProjectIsZero() {
        QCOMPARE(EngineManager::importedEntryCount(QStringLiteral("/nonexistent/zindle/project")),
                 qint64(0));
    }
};

ZINDLE_TEST_MAIN(ImportCompletenessTest)
#include "tst_importcompleteness.moc"
