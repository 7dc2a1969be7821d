/*
 * Lays out small project trees in temporary folders and checks what EngineManager answers about
 * them: which extensions count as assets, whether the assets have their ".import" sidecars, and
 * how many entries the .import folder holds. The table-driven tests take their item lists from the
 * method of the same name ending in _data, build them with create() and compare the answers, for a
 * Godot 3 and a Godot 4 spec where completeness is asked. The later tests need links, a path that
 * is no folder, or a second answer after a change to the same tree. Trees are not shared between
 * test methods.
 */
#include "engine/EngineManager.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace EngineManager = zindle::EngineManager;
using zindle::EngineSpec;

namespace {

// Creates each item below `root`: a name ending in "/" is a folder, any other a small file.
void create(const QString& root, const QStringList& items) {
    // Calling this again on the same root adds to the tree, which the tests use to slip in a
    // missing sidecar between two checks.
    for (const QString& item : items) {
        const QString path = root + QLatin1Char('/') + item;
        // mkpath makes missing parents and accepts a folder that already exists, so "sub/.import/"
        // works alone and in any order.
        if (item.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
            continue;
        }
        // Opening a file does not make its folder, so "docs/img/a.png" first needs docs/img.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        // A failed check returns from this helper only: the test is marked as failed, but its
        // remaining lines still run.
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
        file.write("x");
    }
}

// Both specs are built once, before the test methods run, and only read afterwards.
const EngineSpec godot3 = EngineManager::godot3();
const EngineSpec godot4 = EngineManager::godot4();

} // namespace

class ImportCompletenessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Majors 2 and 5 show that fonts depend on a threshold, below 4 or from 4 up, and not on an
    // exact match with 3 or 4.
    void importableDependsOnTheEngine_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<bool>("fonts");
        QTest::newRow("Godot 2") << 2 << false;
        QTest::newRow("Godot 3") << 3 << false;
        QTest::newRow("Godot 4") << 4 << true;
        QTest::newRow("Godot 5") << 5 << true;
    }
    void importableDependsOnTheEngine() {
        QFETCH(int, major);
        QFETCH(bool, fonts);
        QSet<QString> expected{"png", "jpg", "jpeg", "svg", "webp", "tga",  "bmp", "hdr", "exr",
                               "mp3", "ogg", "wav",  "obj", "glb",  "gltf", "dae", "fbx"};
        if (fonts)
            expected += QSet<QString>{"ttf", "otf"};
        QCOMPARE(EngineManager::importable(major), expected);
        // The set comparison already implies the size. The fixed numbers, 17 and 17 + 2 = 19, also
        // catch an edit that changes the code and the expected set together.
        QCOMPARE(EngineManager::importable(major).size(), fonts ? 19 : 17);
    }

    void completeness_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("complete");

        // Without a cache folder the answer is false, even when there is no asset that could lack
        // a sidecar.
        QTest::newRow("no cache folder, no assets") << QStringList{"project.godot"} << false;
        QTest::newRow("no cache folder, every asset imported")
            << QStringList{"project.godot", "icon.png", "icon.png.import"} << false;
        QTest::newRow("an empty project") << QStringList{} << false;
        // Each row is checked with both engines, so a .godot folder also satisfies Godot 3 and a
        // .import folder also satisfies Godot 4.
        QTest::newRow(".godot, no assets")
            << QStringList{".godot/", "project.godot", "main.gd"} << true;
        QTest::newRow(".import, no assets") << QStringList{".import/", "project.godot"} << true;
        // For completeness the cache item only has to exist. The entry count below is stricter and
        // gives 0 for the same tree.
        QTest::newRow(".import as a file") << QStringList{".import"} << true;
        QTest::newRow("icon.png with its sidecar")
            << QStringList{".import/", "icon.png", "icon.png.import"} << true;
        QTest::newRow("icon.png without its sidecar")
            << QStringList{".import/", "icon.png"} << false;
        QTest::newRow("ICON.PNG with its sidecar")
            << QStringList{".import/", "ICON.PNG", "ICON.PNG.import"} << true;
        // The extension is matched without regard to case, but the sidecar is not: ICON.PNG needs
        // ICON.PNG.import, the full name with the suffix added.
        QTest::newRow("ICON.PNG with a lower-case sidecar")
            << QStringList{".import/", "ICON.PNG", "icon.png.import"} << false;
        QTest::newRow("mixed-case extension without a sidecar")
            << QStringList{".godot/", "song.Ogg"} << false;
        // Neither logo.png nor a.wav has a sidecar, so the answer can be true only if folders
        // starting with a dot are skipped.
        QTest::newRow("asset in a hidden folder")
            << QStringList{".import/", ".git/objects/logo.png", ".hidden/deep/a.wav"} << true;
        // Files starting with a dot are skipped as well, including ".png", where nothing stands
        // before the extension.
        QTest::newRow("hidden asset") << QStringList{".import/", ".secret.png", ".png"} << true;
        // The last extension decides, which here is "import" and not "png". Otherwise each sidecar
        // would need a sidecar of its own.
        QTest::newRow("the sidecar alone is no asset")
            << QStringList{".import/", "icon.png.import"} << true;
        // Items are judged by name alone, so a folder called textures.png needs
        // textures.png.import beside it, as the next row confirms.
        QTest::newRow("a folder named like an asset")
            << QStringList{".import/", "textures.png/"} << false;
        QTest::newRow("a folder named like an asset, with a sidecar")
            << QStringList{".import/", "textures.png/", "textures.png.import"} << true;
        QTest::newRow("a folder sidecar counts as an item")
            << QStringList{".import/", "icon.png", "icon.png.import/"} << true;
        // Near misses: "photo.jpe" is close to jpg and jpeg, "README" and "pngfile" have no dot,
        // "trailing." has an empty extension, and "archive.png.zip" counts as zip.
        QTest::newRow("unknown extensions")
            << QStringList{".godot/", "main.gd",   "level.tscn",      "photo.jpe",
                           "README",  "trailing.", "archive.png.zip", "pngfile"}
            << true;
        QTest::newRow("deep asset imported")
            << QStringList{".import/", "assets/cars/red/body.glb",
                           "assets/cars/red/body.glb.import", "assets/music/theme.ogg",
                           "assets/music/theme.ogg.import"}
            << true;
        // One missing sidecar is enough: body.glb is imported, theme.ogg is not, and the whole
        // project is incomplete.
        QTest::newRow("deep asset missing its sidecar")
            << QStringList{".import/", "assets/cars/red/body.glb",
                           "assets/cars/red/body.glb.import", "assets/music/theme.ogg"}
            << false;
        QTest::newRow("sidecar in another folder")
            << QStringList{".import/", "assets/icon.png", "icon.png.import"} << false;
        // The cache folder must lie directly in the root, so these two under sub leave the project
        // without one.
        QTest::newRow("a cache folder deeper down does not count")
            << QStringList{"sub/.import/", "sub/.godot/"} << false;
    }

    void completeness() {
        QFETCH(QStringList, items);
        QFETCH(bool, complete);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // Both engines are asked about the same tree, so a difference between them can come only
        // from their specs.
        create(root.path(), items);
        // None of these trees holds a font or an ignored folder: both engines agree.
        QCOMPARE(EngineManager::importIsComplete(root.path(), godot3), complete);
        QCOMPARE(EngineManager::importIsComplete(root.path(), godot4), complete);
    }

    // Trees on which the engines' own rules matter: folders the engine ignores, and fonts,
    // which only Godot 4 imports.
    void engineRules_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("completeForGodot3");
        QTest::addColumn<bool>("completeForGodot4");

        // Most of these trees hold a cache folder and assets without sidecars, so a true answer
        // shows that the asset was left out of the check and a false one that it was found.
        QTest::newRow("ignored screenshots folder")
            << QStringList{".import/", ".godot/", "screenshots/.gdignore", "screenshots/shot.png"}
            << true << true;
        QTest::newRow("the same folder, not ignored")
            << QStringList{".import/", ".godot/", "screenshots/shot.png"} << false << false;
        // The mark cuts off the whole subtree: docs/img has no .gdignore of its own, yet its a.png
        // is not missed.
        QTest::newRow("the ignored folder's own subfolders are not entered")
            << QStringList{".godot/", "docs/.gdignore", "docs/img/a.png", "docs/b.wav"} << true
            << true;
        // The mark takes precedence over the folder's name. Without it, gallery.png would need
        // gallery.png.import, like textures.png above.
        QTest::newRow("an ignored folder named like an asset needs no sidecar")
            << QStringList{".godot/", "gallery.png/.gdignore", "gallery.png/shot.png"} << true
            << true;
        QTest::newRow("a folder holding .gdignore as a folder is ignored too")
            << QStringList{".godot/", "shots/.gdignore/", "shots/a.png"} << true << true;
        // The mark hides red.png but not logo.png one level up. The next row adds only the logo's
        // sidecar and turns the answer to true, so the logo alone was at fault here.
        QTest::newRow(".gdignore two levels down ignores only its own folder")
            << QStringList{".godot/", "art/cars/.gdignore", "art/cars/red.png", "art/logo.png"}
            << false << false;
        QTest::newRow(".gdignore two levels down, the rest imported")
            << QStringList{".godot/", "art/cars/.gdignore", "art/cars/red.png", "art/logo.png",
                           "art/logo.png.import"}
            << true << true;
        QTest::newRow("a sibling of an ignored folder is still walked")
            << QStringList{".godot/", "a/.gdignore", "a/x.png", "b/y.png"} << false << false;
        // A mark takes effect on a folder met during the walk, not on the root the walk starts
        // from, so icon.png still needs its sidecar.
        QTest::newRow(".gdignore in the root's own listing ignores no asset beside it")
            << QStringList{".godot/", ".gdignore", "icon.png"} << false << false;
        QTest::newRow("a name that only ends in .gdignore is no mark")
            << QStringList{".godot/", "shots/notes.gdignore", "shots/a.png"} << false << false;
        // Godot 3 does not count fonts as assets, so the missing sidecars matter only to Godot 4.
        // Body.OTF covers the upper-case form too.
        QTest::newRow("font without sidecar")
            << QStringList{".import/", ".godot/", "fonts/title.ttf", "fonts/Body.OTF"} << true
            << false;
        QTest::newRow("font with its sidecar")
            << QStringList{".import/", ".godot/", "fonts/title.ttf", "fonts/title.ttf.import"}
            << true << true;
        QTest::newRow("font in an ignored folder")
            << QStringList{".godot/", "raw/.gdignore", "raw/title.otf"} << true << true;
    }
    void engineRules() {
        QFETCH(QStringList, items);
        QFETCH(bool, completeForGodot3);
        QFETCH(bool, completeForGodot4);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        create(root.path(), items);
        QCOMPARE(EngineManager::importIsComplete(root.path(), godot3), completeForGodot3);
        QCOMPARE(EngineManager::importIsComplete(root.path(), godot4), completeForGodot4);
    }

    void everyImportableExtensionNeedsItsSidecar() {
        for (const EngineSpec& engine : {godot3, godot4}) {
            for (const QString& extension : EngineManager::importable(engine.major)) {
                // Each extension is tried in lower and upper case, which makes 34 trees for Godot
                // 3 and 38 for Godot 4.
                for (const QString& name : {"asset." + extension, "ASSET." + extension.toUpper()}) {
                    QTemporaryDir root;
                    QVERIFY(root.isValid());
                    // Asking before and after adding the sidecar to the same tree leaves the
                    // sidecar as the only thing that can change the answer.
                    create(root.path(), {".godot/", "sub/" + name});
                    QVERIFY2(!EngineManager::importIsComplete(root.path(), engine),
                             qPrintable(name));
                    create(root.path(), {"sub/" + name + ".import"});
                    QVERIFY2(EngineManager::importIsComplete(root.path(), engine),
                             qPrintable(name));
                }
            }
        }
    }

    void aLinkNamedLikeTheMarkIgnoresItsFolder() {
        // The mark is any item of that name, even a link to nothing.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        create(root.path(), {".godot/", "shots/a.png"});
        // Without the mark a.png makes the project incomplete, so the later true answer is owed to
        // the link.
        QVERIFY(!EngineManager::importIsComplete(root.path(), godot4));
        // The target does not exist. A test that follows links, as QFile::exists does, would
        // report the mark as missing, so the item itself has to be looked for.
        QVERIFY(QFile::link(root.filePath(QStringLiteral("nowhere")),
                            root.filePath(QStringLiteral("shots/.gdignore"))));
        QVERIFY(EngineManager::importIsComplete(root.path(), godot4));
    }

    void missingOrFileRootIsNotComplete() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A path that leads nowhere and, below, one that leads to a plain file both give false
        // instead of an error.
        QVERIFY(!EngineManager::importIsComplete(dir.filePath(QStringLiteral("missing")), godot4));
        create(dir.path(), {"file"});
        QVERIFY(!EngineManager::importIsComplete(dir.filePath(QStringLiteral("file")), godot4));
    }

    void symbolicLinkLoopInsideTheProjectEndsTheWalk() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // The only asset has its sidecar, so once the walk ends the answer must be true.
        create(root.path(), {".import/", "levels/track.obj", "levels/track.obj.import"});
        // Links back up the tree, to itself and to a sibling: followed, each would loop.
        QVERIFY(QFile::link(root.path(), root.filePath(QStringLiteral("levels/up"))));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("levels")),
                            root.filePath(QStringLiteral("levels/again"))));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("self")),
                            root.filePath(QStringLiteral("self"))));
        QVERIFY(EngineManager::importIsComplete(root.path(), godot3));
    }

    void linkedFolderIsNotEntered() {
        QTemporaryDir outside;
        QTemporaryDir root;
        QVERIFY(outside.isValid() && root.isValid());
        // This asset has no sidecar, so entering the linked folder would turn the answer to false.
        create(outside.path(), {"unimported.png"});
        create(root.path(), {".godot/"});
        QVERIFY(QFile::link(outside.path(), root.filePath(QStringLiteral("shared"))));
        QVERIFY(EngineManager::importIsComplete(root.path(), godot3));
        // The same folder inside the project is walked.
        create(root.path(), {"copy/unimported.png"});
        QVERIFY(!EngineManager::importIsComplete(root.path(), godot3));
    }

    void rootGivenThroughALinkIsWalked() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        create(dir.path(), {"real/.godot/", "real/icon.svg"});
        const QString link = dir.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("real")), link));
        // False could also mean that no cache folder was found through the link. The true answer
        // after the sidecar is added rules that out: unlike links inside the project, a link given
        // as the root is followed.
        QVERIFY(!EngineManager::importIsComplete(link, godot3));
        create(dir.path(), {"real/icon.svg.import"});
        QVERIFY(EngineManager::importIsComplete(link, godot3));
    }

    void entryCount_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<qint64>("count");
        // Only .import is counted, so a project with just a .godot folder gives 0.
        QTest::newRow("no .import folder") << QStringList{".godot/", "icon.png"} << qint64(0);
        QTest::newRow(".import is a file") << QStringList{".import"} << qint64(0);
        QTest::newRow("empty .import") << QStringList{".import/"} << qint64(0);
        // The four are a.stex, b.md5, .hidden and sub. The two files inside sub are not counted,
        // nor is the sidecar beside .import.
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
