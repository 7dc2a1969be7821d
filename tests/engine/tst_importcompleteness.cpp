/*
 * Checks when a project folder counts as imported by a Godot engine, and the progress figures and
 * cache folder times read from such folders. The tests build small trees in temporary folders with
 * create(), use writeFile() or writeSidecarText() where one file has to differ, and then ask
 * EngineManager. The tables of trees go through completeFor(), which also holds the quick check
 * against the full walk. The tests about proofs and import starts depend on order: files are
 * written, a moment is noted between two waits, and only then are the files of interest changed.
 */
#include "engine/EngineManager.h"

#include "GodotImportFiles.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace EngineManager = zindle::EngineManager;
namespace GodotImportFiles = zindle::test::GodotImportFiles;
using zindle::EngineSpec;
using zindle::ImportProgress;

namespace {

const EngineSpec godot3 = EngineManager::godot3();
const EngineSpec godot4 = EngineManager::godot4();

const QString committedSidecar = QStringLiteral(".import (committed)");

// Creates each item below `root`: a name ending in "/" is a folder; "name.import" the engine's
// whole import of the asset "name", as `engine` writes it (sidecar, imported file and its record
// of the source); "name.import (committed)" the sidecar alone, as a repository that commits its
// sidecars holds it; any other name a small file. Assets are written before their imports.
void create(const QString& root, const QStringList& items, const EngineSpec& engine = godot4) {
    // Imports are put off to a second loop because the record holds the MD5 of the asset's
    // contents, so the asset has to be on disk first, wherever it stands in `items`.
    QStringList imports;
    for (const QString& item : items) {
        const QString path = root + QLatin1Char('/') + item;
        if (item.endsWith(QLatin1Char('/'))) {
            // A failing QVERIFY in this helper marks the running test as failed, but it returns
            // from create() only, so the caller carries on.
            QVERIFY(QDir().mkpath(path));
            continue;
        }
        // A plain file named exactly ".import" takes the cache folder's name and is no sidecar.
        // Treated as an import it would lose its seven characters and leave an asset without a
        // name.
        const bool cacheFolder = QFileInfo(item).fileName() == QLatin1String(".import");
        if ((item.endsWith(QStringLiteral(".import")) && !cacheFolder) ||
            item.endsWith(committedSidecar)) {
            imports << item;
            continue;
        }
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
        file.write("x");
    }
    for (const QString& item : imports) {
        if (item.endsWith(committedSidecar)) {
            // "art/a.png.import (committed)" loses the 19 characters of the mark and leaves
            // "art/a.png", the asset's own name; the other branch cuts the seven characters of
            // ".import" to the same end.
            QVERIFY(GodotImportFiles::writeSidecar(root, item.chopped(committedSidecar.size()),
                                                   engine.major));
        } else {
            QVERIFY(GodotImportFiles::writeImport(root, item.chopped(int(qstrlen(".import"))),
                                                  engine.major));
        }
    }
}

// Whether the tree of `items` counts as imported by the rules of `engine`; the full walk and the
// one that stops early agree.
bool completeFor(const QStringList& items, const EngineSpec& engine) {
    QTemporaryDir root;
    if (!root.isValid())
        return false;
    create(root.path(), items, engine);
    const bool complete = EngineManager::importIsComplete(root.path(), engine);
    // An asset found by the walk is either imported or missing, so the two figures have to add up
    // to the total: 2 imported and 3 missing make 5.
    const ImportProgress progress = EngineManager::importProgress(root.path(), engine);
    if (progress.complete != complete ||
        progress.imported + progress.missing.size() != progress.total) {
        qWarning() << "the full walk disagrees:" << progress.imported << progress.total
                   << progress.missing << progress.complete;
        return !complete;
    }
    return complete;
}

// The sidecar as the editor writes it in its own words, for cases the shared writer does not
// make.
void writeSidecarText(const QString& root, const QString& asset, const QByteArray& text) {
    // open() makes no folders, so the asset's folder has to exist already; sidecarForms() runs
    // create() first for that reason.
    QFile file(root + QLatin1Char('/') + asset + QStringLiteral(".import"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Makes the folders above the file where needed and replaces any earlier contents. Writing the
// same bytes again still gives the file a new modification time, which the tests on proofs and
// import starts build on.
void writeFile(const QString& path, const QByteArray& contents) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

} // namespace

// Keeps each table beside the test that reads it: QTest pairs a test with the function of the same
// name plus "_data", and QFETCH looks a column up by its name, so both sides have to be renamed
// together. Trees live in QTemporaryDir objects local to a test or helper and are deleted with
// them, so no tree carries over to the next row.
class ImportCompletenessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void importableDependsOnTheEngine_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<bool>("fonts");
        // Majors 2 and 5 show that the rule is a threshold and not a list of two engines: fonts
        // join from 4 upwards and are left out below.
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
        // Nine picture, three sound and five model extensions make 17; the two fonts make 19.
        QCOMPARE(EngineManager::importable(major).size(), fonts ? 19 : 17);
    }

    void completeness_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("complete");

        // Without a cache folder at the root a project does not count as imported, even when no
        // asset is waiting. With the folder and no assets the answer turns to true, as the
        // ".godot, no assets" row shows.
        QTest::newRow("no cache folder, no assets") << QStringList{"project.godot"} << false;
        QTest::newRow("no cache folder, the sidecar committed")
            << QStringList{"project.godot", "icon.png", "icon.png" + committedSidecar} << false;
        QTest::newRow("an empty project") << QStringList{} << false;
        QTest::newRow(".godot, no assets")
            << QStringList{".godot/", "project.godot", "main.gd"} << true;
        QTest::newRow(".import, no assets") << QStringList{".import/", "project.godot"} << true;
        // Only the name is asked for: ".import" or ".godot" at the root will do for either engine,
        // and a plain file passes as well. importCacheChangedAt() is stricter, as
        // noCacheFolderHasNoChange() shows.
        QTest::newRow(".import as a file") << QStringList{".import"} << true;
        QTest::newRow("icon.png with its sidecar")
            << QStringList{".import/", "icon.png", "icon.png.import"} << true;
        QTest::newRow("icon.png without its sidecar")
            << QStringList{".import/", "icon.png"} << false;
        QTest::newRow("ICON.PNG with its sidecar")
            << QStringList{".import/", "ICON.PNG", "ICON.PNG.import"} << true;
        // The extension is matched without regard to case, but the sidecar has to carry the
        // asset's name exactly as it is spelled.
        QTest::newRow("ICON.PNG with a lower-case sidecar")
            << QStringList{".import/", "ICON.PNG", "icon.png.import"} << false;
        QTest::newRow("mixed-case extension without a sidecar")
            << QStringList{".godot/", "song.Ogg"} << false;
        QTest::newRow("asset in a hidden folder")
            << QStringList{".import/", ".git/objects/logo.png", ".hidden/deep/a.wav"} << true;
        // ".png" is a hidden file with nothing before the dot, though its suffix reads "png". The
        // leading dot rules files out just as it does folders.
        QTest::newRow("hidden asset") << QStringList{".import/", ".secret.png", ".png"} << true;
        QTest::newRow("the sidecar alone is no asset")
            << QStringList{".import/", "icon.png.import"} << true;
        // The engine imports files only: a folder waiting for a sidecar would wait forever.
        QTest::newRow("a folder named like an asset is no asset")
            << QStringList{".import/", "textures.png/"} << true;
        QTest::newRow("a folder named like an asset is walked")
            << QStringList{".import/", "textures.png/", "textures.png/a.png"} << false;
        QTest::newRow("a folder named like an asset, with a sidecar")
            << QStringList{".import/", "textures.png/", "textures.png.import"} << true;
        QTest::newRow("a folder named like the sidecar is no sidecar")
            << QStringList{".import/", "icon.png", "icon.png.import/"} << false;
        // Sidecars alone make a fresh checkout look finished. The imported file and the record,
        // which belong in the engine's cache folder, are not there, so the asset still has to
        // count as waiting.
        QTest::newRow("committed sidecars without their imported files")
            << QStringList{".import/", ".godot/", "icon.png", "icon.png" + committedSidecar}
            << false;
        QTest::newRow("one imported, one only committed")
            << QStringList{".import/", "a.png", "a.png.import", "b.ogg", "b.ogg" + committedSidecar}
            << false;
        // Near misses: "photo.jpe" is one letter short of jpeg, "trailing." has an empty
        // extension, "archive.png.zip" counts by its last extension and "pngfile" has none.
        QTest::newRow("unknown extensions")
            << QStringList{".godot/", "main.gd",   "level.tscn",      "photo.jpe",
                           "README",  "trailing.", "archive.png.zip", "pngfile"}
            << true;
        QTest::newRow("deep asset imported")
            << QStringList{".import/", "assets/cars/red/body.glb",
                           "assets/cars/red/body.glb.import", "assets/music/theme.ogg",
                           "assets/music/theme.ogg.import"}
            << true;
        // The engine names its files after the MD5 of the resource path's UTF-8.
        QTest::newRow("a name outside ASCII imported")
            << QStringList{".import/", QStringLiteral("art/Café ñ 車.png"),
                           QStringLiteral("art/Café ñ 車.png.import")}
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
        // None of these trees holds a font or an ignored folder: both engines agree.
        QCOMPARE(completeFor(items, godot3), complete);
        QCOMPARE(completeFor(items, godot4), complete);
    }

    // Trees on which the engines' own rules matter: folders the engine ignores, and fonts,
    // which only Godot 4 imports.
    void engineRules_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("completeForGodot3");
        QTest::addColumn<bool>("completeForGodot4");

        QTest::newRow("ignored screenshots folder")
            << QStringList{".import/", ".godot/", "screenshots/.gdignore", "screenshots/shot.png"}
            << true << true;
        QTest::newRow("the same folder, not ignored")
            << QStringList{".import/", ".godot/", "screenshots/shot.png"} << false << false;
        QTest::newRow("the ignored folder's own subfolders are not entered")
            << QStringList{".godot/", "docs/.gdignore", "docs/img/a.png", "docs/b.wav"} << true
            << true;
        // Two rules meet here: the folder's name ends like an asset, but folders need no sidecar,
        // and the mark inside keeps shot.png out of the count.
        QTest::newRow("an ignored folder named like an asset needs no sidecar")
            << QStringList{".godot/", "gallery.png/.gdignore", "gallery.png/shot.png"} << true
            << true;
        QTest::newRow("a folder holding .gdignore as a folder is ignored too")
            << QStringList{".godot/", "shots/.gdignore/", "shots/a.png"} << true << true;
        // The mark covers art/cars and nothing above it, so art/logo.png is still counted and has
        // no sidecar. The next row adds that import, and the tree passes while red.png stays
        // without one.
        QTest::newRow(".gdignore two levels down ignores only its own folder")
            << QStringList{".godot/", "art/cars/.gdignore", "art/cars/red.png", "art/logo.png"}
            << false << false;
        QTest::newRow(".gdignore two levels down, the rest imported")
            << QStringList{".godot/", "art/cars/.gdignore", "art/cars/red.png", "art/logo.png",
                           "art/logo.png.import"}
            << true << true;
        QTest::newRow("a sibling of an ignored folder is still walked")
            << QStringList{".godot/", "a/.gdignore", "a/x.png", "b/y.png"} << false << false;
        // The root is walked whatever it holds: neither a mark there nor the root's own
        // project.godot, further down, ends the walk before it begins. Otherwise an ordinary
        // project, with project.godot in its root, would seem to have no assets at all.
        QTest::newRow(".gdignore in the root's own listing ignores no asset beside it")
            << QStringList{".godot/", ".gdignore", "icon.png"} << false << false;
        QTest::newRow("a name that only ends in .gdignore is no mark")
            << QStringList{".godot/", "shots/notes.gdignore", "shots/a.png"} << false << false;
        // Godot 3 passes because importable(3) holds no font extension, so these files are no
        // assets to it. Godot 4 counts them and finds no sidecar.
        QTest::newRow("font without sidecar")
            << QStringList{".import/", ".godot/", "fonts/title.ttf", "fonts/Body.OTF"} << true
            << false;
        QTest::newRow("font with its sidecar")
            << QStringList{".import/", ".godot/", "fonts/title.ttf", "fonts/title.ttf.import"}
            << true << true;
        QTest::newRow("font in an ignored folder")
            << QStringList{".godot/", "raw/.gdignore", "raw/title.otf"} << true << true;
        // Both engines leave a project inside the project to itself.
        QTest::newRow("a folder holding its own project")
            << QStringList{".import/", ".godot/", "demo/project.godot", "demo/icon.png",
                           "demo/deeper/sound.wav"}
            << true << true;
        QTest::newRow("a project two levels down, the rest walked")
            << QStringList{".godot/", "addons/demo/project.godot", "addons/demo/icon.png",
                           "addons/logo.png"}
            << false << false;
        QTest::newRow("a folder named project.godot marks its folder too")
            << QStringList{".godot/", "demo/project.godot/", "demo/icon.png"} << true << true;
        QTest::newRow("the root's own project file skips nothing")
            << QStringList{".godot/", "project.godot", "icon.png"} << false << false;
        QTest::newRow("a name that only ends in project.godot is no project")
            << QStringList{".godot/", "demo/old.project.godot", "demo/icon.png"} << false << false;
    }
    void engineRules() {
        QFETCH(QStringList, items);
        QFETCH(bool, completeForGodot3);
        QFETCH(bool, completeForGodot4);
        QCOMPARE(completeFor(items, godot3), completeForGodot3);
        QCOMPARE(completeFor(items, godot4), completeForGodot4);
    }

    void everyImportableExtensionNeedsItsSidecar() {
        // The 17 extensions of Godot 3 and the 19 of Godot 4, each in two spellings, make 72
        // trees. Each tree is asked twice: it must first be incomplete, which shows that the walk
        // sees the extension, and then complete once the import is added.
        for (const EngineSpec& engine : {godot3, godot4}) {
            for (const QString& extension : EngineManager::importable(engine.major)) {
                for (const QString& name : {"asset." + extension, "ASSET." + extension.toUpper()}) {
                    QTemporaryDir root;
                    QVERIFY(root.isValid());
                    create(root.path(), {".godot/", "sub/" + name}, engine);
                    QVERIFY2(!EngineManager::importIsComplete(root.path(), engine),
                             qPrintable(name));
                    // Works on the same tree: the item ends in ".import", so create() adds the
                    // engine's files and leaves the asset as it was written.
                    create(root.path(), {"sub/" + name + ".import"}, engine);
                    QVERIFY2(EngineManager::importIsComplete(root.path(), engine),
                             qPrintable(name));
                }
            }
        }
    }

    // A whole import, then one change: the asset counts as imported only while the engine's
    // files exist and its record matches the asset as it is now.
    void importHoldsOnlyWhileTheEngineFilesMatch_data() {
        // The text in this column picks the branch in the test below. A text without a branch
        // changes nothing, just as "none" does, so a new row needs its branch too.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("complete");
        QTest::newRow("nothing changed") << "none" << true;
        QTest::newRow("the asset changed since") << "asset changed" << false;
        QTest::newRow("the asset rewritten with the same bytes") << "asset rewritten" << true;
        QTest::newRow("the imported file removed") << "imported file removed" << false;
        QTest::newRow("the record removed") << "record removed" << false;
        QTest::newRow("the record of other contents") << "record of other contents" << false;
        QTest::newRow("the sidecar removed") << "sidecar removed" << false;
        // Complete although the sidecar, the imported file and the record stay behind: a folder is
        // no asset, so the tree has one asset fewer, and music.ogg still holds.
        QTest::newRow("the asset replaced by a folder") << "asset is a folder" << true;
    }
    void importHoldsOnlyWhileTheEngineFilesMatch() {
        QFETCH(QString, change);
        QFETCH(bool, complete);
        for (const EngineSpec& engine : {godot3, godot4}) {
            QTemporaryDir dir;
            QVERIFY(dir.isValid());
            const QString root = dir.path();
            const QString asset = QStringLiteral("art/cars/red.png");
            // music.ogg is left alone in every row, so the list of missing assets has to name the
            // changed one and nothing else.
            create(root,
                   {"art/cars/red.png", "art/cars/red.png.import", "music.ogg", "music.ogg.import"},
                   engine);
            QVERIFY(EngineManager::importIsComplete(root, engine));
            const QString base =
                GodotImportFiles::onDisk(root, GodotImportFiles::basePath(asset, engine.major));
            const QString assetPath = root + QLatin1Char('/') + asset;
            // create() puts "x" into each asset, so writing "x" again leaves the MD5 as recorded
            // and moves only the file's time, while "a new picture" changes both.
            if (change == QLatin1String("asset changed"))
                writeFile(assetPath, "a new picture");
            else if (change == QLatin1String("asset rewritten"))
                writeFile(assetPath, "x");
            else if (change == QLatin1String("imported file removed"))
                QVERIFY(QFile::remove(GodotImportFiles::onDisk(
                    root, GodotImportFiles::importedFile(asset, engine.major))));
            else if (change == QLatin1String("record removed"))
                QVERIFY(QFile::remove(base + QStringLiteral(".md5")));
            else if (change == QLatin1String("record of other contents"))
                writeFile(base + QStringLiteral(".md5"),
                          "source_md5=\"0123456789abcdef0123456789abcdef\"\n");
            else if (change == QLatin1String("sidecar removed"))
                QVERIFY(QFile::remove(assetPath + QStringLiteral(".import")));
            else if (change == QLatin1String("asset is a folder"))
                QVERIFY(QFile::remove(assetPath) && QDir().mkpath(assetPath));
            QCOMPARE(EngineManager::importIsComplete(root, engine), complete);
            const ImportProgress progress = EngineManager::importProgress(root, engine);
            QCOMPARE(progress.complete, complete);
            QCOMPARE(progress.missing, complete ? QStringList() : QStringList{asset});
        }
    }

    // After a whole check held, an asset untouched since is not read again: a record that no
    // longer matches it goes unnoticed, while any write to the asset, even one whose time is
    // set back afterwards, has it read and compared.
    void assetsUntouchedSinceTheProofAreNotReadAgain_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("complete");
        QTest::newRow("untouched") << "none" << true;
        QTest::newRow("rewritten since") << "rewritten" << false;
        QTest::newRow("rewritten since, its time set back") << "rewritten, time set back" << false;
    }
    void assetsUntouchedSinceTheProofAreNotReadAgain() {
        QFETCH(QString, change);
        QFETCH(bool, complete);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.path();
        const QString asset = QStringLiteral("art/red.png");
        create(root, {"art/red.png", "art/red.png.import"}, godot3);
        // The record now describes other contents; only reading the asset shows it.
        writeFile(GodotImportFiles::onDisk(root, GodotImportFiles::basePath(asset, 3)) +
                      QStringLiteral(".md5"),
                  "source_md5=\"0123456789abcdef0123456789abcdef\"\n");
        // File times come from a clock that may lag the one QDateTime reads by a tick.
        QTest::qWait(50);
        // Noted after the wrong record is in place and before the asset is touched. What create()
        // wrote is then clearly older than the proof, and a rewrite clearly newer.
        const QDateTime provenAt = QDateTime::currentDateTime();
        QTest::qWait(50);
        const QString assetPath = root + QLatin1Char('/') + asset;
        const QDateTime written = QFileInfo(assetPath).lastModified();
        if (change != QLatin1String("none"))
            writeFile(assetPath, "a new picture");
        if (change == QLatin1String("rewritten, time set back")) {
            QFile file(assetPath);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The modification time now lies before the proof again, yet the row expects the write
            // to be noticed, so that time alone cannot decide. On Unix-like systems setting it
            // also moves the file's change time, which cannot be set back the same way.
            QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
        }
        QCOMPARE(EngineManager::importIsComplete(root, godot3, provenAt), complete);
        // Without a proof the asset is read, and in no row does it match the record. A pass above
        // can therefore come only from the proof.
        QVERIFY(!EngineManager::importIsComplete(root, godot3));
    }

    // During an import and at its end, an asset untouched since before the import began whose
    // record the engine wrote after it is taken as recorded, unread; an asset written since, even
    // with its time set back, and a record older than the import are read and compared.
    void recordsWrittenDuringTheImportHold_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("complete");
        // The names are C strings because addRow() formats them with %s, as printf does, and that
        // cannot take a QString. Four cases for two engines make eight rows.
        const std::pair<const char*, bool> cases[] = {
            {"record written during the import", true},
            {"record written before the import", false},
            {"asset rewritten during the import", false},
            {"asset rewritten during the import, its time set back", false},
        };
        for (const int major : {3, 4})
            for (const auto& [change, complete] : cases)
                QTest::addRow("Godot %d, %s", major, change)
                    << major << QString(change) << complete;
    }
    void recordsWrittenDuringTheImportHold() {
        QFETCH(int, major);
        QFETCH(QString, change);
        QFETCH(bool, complete);
        const EngineSpec& engine = major <= 3 ? godot3 : godot4;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.path();
        const QString asset = QStringLiteral("art/red.png");
        create(root, {"art/red.png", "art/red.png.import"}, engine);
        const QString record =
            GodotImportFiles::onDisk(root, GodotImportFiles::basePath(asset, major)) +
            QStringLiteral(".md5");
        // A record of other contents: only reading the asset tells it from the right one.
        const QByteArray otherSource = "source_md5=\"0123456789abcdef0123456789abcdef\"\n";
        // Only this row gets the wrong record before the start is noted; the others get it
        // afterwards, at the second write of `otherSource`. The record is wrong in every row, so a
        // pass means that the asset was not read.
        if (change == QLatin1String("record written before the import"))
            writeFile(record, otherSource);
        // File times come from a clock that may lag the one QDateTime reads by a tick; the
        // check wants the asset older than the start by more than that.
        QTest::qWait(120);
        const QDateTime started = QDateTime::currentDateTimeUtc();
        QTest::qWait(20);
        const QString assetPath = root + QLatin1Char('/') + asset;
        // Has to be noted before the asset is rewritten below, because this is the time the last
        // case puts back.
        const QDateTime written = QFileInfo(assetPath).lastModified();
        if (change != QLatin1String("record written before the import"))
            writeFile(record, otherSource);
        if (change.startsWith(QLatin1String("asset rewritten")))
            writeFile(assetPath, "a new picture");
        if (change.endsWith(QLatin1String("its time set back"))) {
            QFile file(assetPath);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
        }
        const ImportProgress progress = EngineManager::importProgress(root, engine, started);
        QCOMPARE(progress.complete, complete);
        QCOMPARE(progress.missing, complete ? QStringList() : QStringList{asset});
        // Without the import's start every asset is read.
        QVERIFY(!EngineManager::importProgress(root, engine).complete);
    }

    // After a whole check held, a sidecar and a record untouched since, beside a cache folder
    // whose entries are as they were, are not read again either; any write to one of them, or
    // to the folder, has the asset checked as a whole again, even where the modification time
    // is set back afterwards.
    void changesSinceTheProofAreSeen_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("complete");
        // The test acts on these names: the beginning chooses the file to change, and the ending
        // "set back" restores its time. Rewording a case can therefore change what it does. Ten
        // cases for two engines make twenty rows.
        const std::pair<const char*, bool> cases[] = {
            {"untouched, sidecar and record wrong before the proof", true},
            {"sidecar rewritten", false},
            {"sidecar rewritten, its time set back", false},
            {"sidecar rewritten as it was", true},
            {"record rewritten", false},
            {"record rewritten, its time set back", false},
            {"asset rewritten, its time set back", false},
            {"imported file removed", false},
            {"imported file removed, the folder's time set back", false},
            {"another file in the cache folder", true},
        };
        for (const int major : {3, 4})
            for (const auto& [change, complete] : cases)
                QTest::addRow("Godot %d, %s", major, change)
                    << major << QString(change) << complete;
    }
    void changesSinceTheProofAreSeen() {
        QFETCH(int, major);
        QFETCH(QString, change);
        QFETCH(bool, complete);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.path();
        const EngineSpec engine = major <= 3 ? godot3 : godot4;
        const QString asset = QStringLiteral("art/red.png");
        // art/blue.png stays as created, but it shares the cache folder with the other asset. It
        // has to keep holding in the rows that change the folder and expect true.
        create(root, {"art/red.png", "art/red.png.import", "art/blue.png", "art/blue.png.import"},
               engine);
        const QString assetPath = root + QLatin1Char('/') + asset;
        const QString sidecar = assetPath + QStringLiteral(".import");
        const QString record =
            GodotImportFiles::onDisk(root, GodotImportFiles::basePath(asset, major)) +
            QStringLiteral(".md5");
        const QString imported =
            GodotImportFiles::onDisk(root, GodotImportFiles::importedFile(asset, major));
        const QString cacheFolder = root + QLatin1Char('/') + GodotImportFiles::cacheFolder(major);
        const QByteArray otherSource = "source_md5=\"0123456789abcdef0123456789abcdef\"\n";
        // A well-formed sidecar, but the gone.stex it names is not made by any row. Reading it
        // makes the asset count as missing, so a true result means that it was not read.
        const QByteArray sidecarNamingNothing = "[remap]\n\nimporter=\"texture\"\npath=\"res://" +
                                                GodotImportFiles::cacheFolder(major).toUtf8() +
                                                "/gone.stex\"\n";
        // Both files are made wrong before the proof is noted, so they count as untouched since.
        // The proof then stands in for reading them and the row expects true, while the last
        // check, without a proof, finds the asset missing.
        if (change.startsWith(QLatin1String("untouched"))) {
            writeFile(sidecar, sidecarNamingNothing);
            writeFile(record, otherSource);
        }
        // File times come from a clock that may lag the one QDateTime reads by a tick.
        QTest::qWait(50);
        const QDateTime provenAt = QDateTime::currentDateTime();
        QTest::qWait(50);

        // encodeName() gives the 8-bit form Qt itself uses for file names, so both libraries mean
        // the same file. std::filesystem can also set the time of a folder, which QFile cannot
        // open for writing.
        const auto path = [](const QString& file) {
            return std::filesystem::path(QFile::encodeName(file).toStdString());
        };
        std::filesystem::path changed;
        if (change.startsWith(QLatin1String("sidecar"))) {
            changed = path(sidecar);
        } else if (change.startsWith(QLatin1String("record"))) {
            changed = path(record);
        } else if (change.startsWith(QLatin1String("asset"))) {
            changed = path(assetPath);
        } else if (!change.startsWith(QLatin1String("untouched"))) {
            // Removing or adding a file alters the listing of the folder that holds it and so the
            // folder's own time. For these rows it is the folder's time that is noted and, where
            // the name says so, put back.
            changed = path(cacheFolder);
        }
        // Read before the change, since this is the time to restore. The untouched row leaves
        // `changed` empty, and last_write_time() throws for an empty path.
        const std::filesystem::file_time_type written =
            changed.empty() ? std::filesystem::file_time_type() : last_write_time(changed);
        // Has to come before the branch for "sidecar", which matches this name too and would write
        // the wrong text. The same bytes only make the file newer, so the asset is checked again
        // and still holds.
        if (change == QLatin1String("sidecar rewritten as it was")) {
            QFile file(sidecar);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            file.close();
            writeFile(sidecar, text);
        } else if (change.startsWith(QLatin1String("sidecar"))) {
            writeFile(sidecar, sidecarNamingNothing);
        } else if (change.startsWith(QLatin1String("record"))) {
            writeFile(record, otherSource);
        } else if (change.startsWith(QLatin1String("asset"))) {
            writeFile(assetPath, "a new picture");
        } else if (change.startsWith(QLatin1String("imported file removed"))) {
            QVERIFY(QFile::remove(imported));
        } else if (change.startsWith(QLatin1String("another file"))) {
            // An unrelated file makes the folder newer than the proof, so the whole check runs
            // again and both assets pass it. A change leads to a fresh look, not straight to a
            // refusal.
            writeFile(cacheFolder + QStringLiteral("/green.png-0123.md5"), otherSource);
        }
        if (change.endsWith(QLatin1String("set back")))
            last_write_time(changed, written);

        QCOMPARE(EngineManager::importIsComplete(root, engine, provenAt), complete);
        // The same files without a proof are read whole.
        QCOMPARE(EngineManager::importIsComplete(root, engine),
                 complete && !change.startsWith(QLatin1String("untouched")));
    }

    // Sidecars in the forms the engines write them; "@BASE@" stands for the asset's base path
    // in Godot 3's cache folder ("res://.import/icon.png-<md5 of its resource path>").
    void sidecarForms_data() {
        QTest::addColumn<QByteArray>("sidecar");
        QTest::addColumn<QStringList>("files"); // made in the project, "@BASE@" replaced
        QTest::addColumn<bool>("record");       // the engine's record of the source is written
        QTest::addColumn<bool>("complete");

        // Written by Debian's Godot 3.2.3 editor for a picture.
        const QByteArray texture =
            "[remap]\n\nimporter=\"texture\"\ntype=\"StreamTexture\"\npath=\"@BASE@.stex\"\n"
            "metadata={\n\"vram_texture\": false\n}\n\n[deps]\n\nsource_file=\"res://icon.png\"\n"
            "dest_files=[ \"@BASE@.stex\" ]\n\n[params]\n\ncompress/mode=0\n"
            "compress/lossy_quality=0.7\nflags/repeat=0\nflags/filter=true\nsvg/scale=1.0\n";
        QTest::newRow("Godot 3 editor, texture")
            << texture << QStringList{"@BASE@.stex"} << true << true;
        QTest::newRow("Godot 3 editor, texture not yet imported")
            << texture << QStringList{} << false << false;
        QTest::newRow("Godot 3 editor, texture without its record")
            << texture << QStringList{"@BASE@.stex"} << false << false;
        // The same editor for a mesh: "files" lists the same file again, dest_files twice.
        QTest::newRow("Godot 3 editor, mesh")
            << QByteArray("[remap]\n\nimporter=\"wavefront_obj\"\ntype=\"Mesh\"\n"
                          "path=\"@BASE@.mesh\"\n\n[deps]\n\nfiles=[ \"@BASE@.mesh\" ]\n\n"
                          "source_file=\"res://icon.png\"\n"
                          "dest_files=[ \"@BASE@.mesh\", \"@BASE@.mesh\" ]\n\n[params]\n\n"
                          "generate_tangents=true\nscale_mesh=Vector3( 1, 1, 1 )\n")
            << QStringList{"@BASE@.mesh"} << true << true;
        // A texture compressed for the graphics card: one file per format.
        const QByteArray variants =
            "[remap]\n\nimporter=\"texture\"\ntype=\"StreamTexture\"\n"
            "path.s3tc=\"@BASE@.s3tc.stex\"\npath.etc2=\"@BASE@.etc2.stex\"\n"
            "metadata={\n\"imported_formats\": [ \"s3tc\", \"etc2\" ],\n\"vram_texture\": true\n}\n"
            "\n[deps]\n\nsource_file=\"res://icon.png\"\n"
            "dest_files=[ \"@BASE@.s3tc.stex\", \"@BASE@.etc2.stex\" ]\n";
        // Two formats mean two files, and each has to exist. The next row leaves one out and fails
        // although the record is right.
        QTest::newRow("texture per format")
            << variants << QStringList{"@BASE@.s3tc.stex", "@BASE@.etc2.stex"} << true << true;
        QTest::newRow("texture per format, one missing")
            << variants << QStringList{"@BASE@.s3tc.stex"} << true << false;
        // There is no [deps] section, so the path under [remap] alone names the file. The lines
        // end in CRLF, and the carriage return must not become part of that name.
        QTest::newRow("remap paths only")
            << QByteArray("[remap]\r\n\r\nimporter=\"wav\"\r\npath=\"@BASE@.sample\"\r\n")
            << QStringList{"@BASE@.sample"} << true << true;
        QTest::newRow("remap paths only, the file missing")
            << QByteArray("[remap]\n\nimporter=\"wav\"\npath=\"@BASE@.sample\"\n") << QStringList{}
            << true << false;
        // An asset the engine could not import: it records the attempt and makes no file.
        QTest::newRow("import failed, recorded")
            << QByteArray("[remap]\n\nimporter=\"texture\"\ntype=\"StreamTexture\"\nvalid=false\n"
                          "\n[deps]\n\nsource_file=\"res://icon.png\"\n")
            << QStringList{} << true << true;
        // With this importer neither an imported file nor a record is asked for. The same goes for
        // "skip" below, which is tried under Godot 3's rules too, as sidecarForms() asks that
        // engine only.
        QTest::newRow("kept as it is")
            << QByteArray("[remap]\n\nimporter=\"keep\"\n") << QStringList{} << false << true;
        QTest::newRow("left out (Godot 4)")
            << QByteArray("[remap]\n\nimporter=\"skip\"\n") << QStringList{} << false << true;
        // The file is really made, beside the project folder, so the false comes from where the
        // path leads and not from a missing file.
        QTest::newRow("an imported file outside the project")
            << QByteArray("[remap]\n\npath=\"res://../outside.stex\"\n\n[deps]\n\n"
                          "dest_files=[ \"res://../outside.stex\" ]\n")
            << QStringList{"../outside.stex"} << true << false;
        QTest::newRow("an imported file named by an absolute path")
            << QByteArray("[remap]\n\npath=\"@ROOT@/elsewhere.stex\"\n")
            << QStringList{"elsewhere.stex"} << true << false;
        // An empty sidecar names no file to look for, so the record alone decides: this row has
        // one and passes, the next has none and fails.
        QTest::newRow("an empty sidecar") << QByteArray() << QStringList{} << true << true;
        QTest::newRow("an empty sidecar, no record")
            << QByteArray() << QStringList{} << false << false;
    }
    void sidecarForms() {
        QFETCH(QByteArray, sidecar);
        QFETCH(QStringList, files);
        QFETCH(bool, record);
        QFETCH(bool, complete);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The project sits one level below the temporary folder, so "../outside.stex" lands in
        // that folder and is deleted with it.
        const QString root = dir.filePath(QStringLiteral("project"));
        create(root, {".import/", "icon.png"}, godot3);
        const QString base = GodotImportFiles::basePath(QStringLiteral("icon.png"), 3);
        sidecar.replace("@BASE@", base.toUtf8()).replace("@ROOT@", root.toUtf8());
        writeSidecarText(root, QStringLiteral("icon.png"), sidecar);
        for (QString file : files)
            writeFile(root + QLatin1Char('/') +
                          file.replace(QStringLiteral("@BASE@"), base.mid(int(qstrlen("res://")))),
                      "imported");
        // source_md5 is computed from the icon just written, so it matches. dest_md5 is the same
        // in each row, whatever files there are, so no passing row rests on it.
        if (record)
            writeFile(GodotImportFiles::onDisk(root, base + QStringLiteral(".md5")),
                      "source_md5=\"" + GodotImportFiles::sourceMd5(root + "/icon.png") +
                          "\"\ndest_md5=\"0123456789abcdef0123456789abcdef\"\n\n");
        QCOMPARE(EngineManager::importIsComplete(root, godot3), complete);
    }

    void progressCountsAndNamesWhatIsMissing() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList items{"zeta.png",           "zeta.png.import",
                                "art/b.wav",          "art/b.wav.import",
                                "art/a.png",          "art/a.png" + committedSidecar,
                                "Title.PNG",          "levels/one/track.glb",
                                "shots/.gdignore",    "shots/shot.png",
                                "demo/project.godot", "demo/icon.png",
                                "notes.txt"};
        for (const EngineSpec& engine : {godot3, godot4}) {
            // One folder per engine, named "3" and "4", so that the second round does not find the
            // first one's imports.
            const QString root = dir.filePath(QString::number(engine.major));
            create(root, items, engine);
            ImportProgress progress = EngineManager::importProgress(root, engine);
            // Five assets count: zeta.png, art/b.wav, art/a.png, Title.PNG and track.glb. shot.png
            // lies in an ignored folder, demo/icon.png belongs to a project of its own, and
            // notes.txt has no importable extension. zeta.png and b.wav have whole imports while
            // a.png has only its sidecar, which makes two imported and three missing.
            QCOMPARE(progress.total, 5);
            QCOMPARE(progress.imported, 2);
            // The paths are relative to the root and sorted by character code, where "T" stands
            // before "a", so Title.PNG leads although it was created after art/a.png.
            QCOMPARE(progress.missing,
                     (QStringList{"Title.PNG", "art/a.png", "levels/one/track.glb"}));
            QVERIFY(!progress.complete);
            create(root, {"art/a.png.import", "Title.PNG.import", "levels/one/track.glb.import"},
                   engine);
            progress = EngineManager::importProgress(root, engine);
            QCOMPARE(progress.imported, 5);
            QVERIFY(progress.missing.isEmpty());
            QVERIFY(progress.complete);
        }
        // Without the cache folder nothing counts as imported, but the assets are counted.
        const QString bare = dir.filePath(QStringLiteral("bare"));
        create(bare, {"a.png", "b.png", "b.png" + committedSidecar});
        const ImportProgress progress = EngineManager::importProgress(bare, godot3);
        QCOMPARE(progress.total, 2);
        QCOMPARE(progress.imported, 0);
        QCOMPARE(progress.missing, (QStringList{"a.png", "b.png"}));
        QVERIFY(!progress.complete);
    }

    void aLinkNamedLikeTheMarkIgnoresItsFolder() {
        // The mark is any item of that name, even a link to nothing.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        create(root.path(), {".godot/", "shots/a.png"});
        // Shows that a.png is counted without the mark, so the true further down can only come
        // from the link.
        QVERIFY(!EngineManager::importIsComplete(root.path(), godot4));
        // QFile::link() takes the target first and the link's own name second. "nowhere" does not
        // exist, so a test for existence that follows links would miss the mark.
        QVERIFY(QFile::link(root.filePath(QStringLiteral("nowhere")),
                            root.filePath(QStringLiteral("shots/.gdignore"))));
        QVERIFY(EngineManager::importIsComplete(root.path(), godot4));
    }

    void missingOrFileRootIsNotComplete() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Neither this root nor the plain file below can be listed. The answer has to be false,
        // not the true of a walk that found nothing missing.
        QVERIFY(!EngineManager::importIsComplete(dir.filePath(QStringLiteral("missing")), godot4));
        create(dir.path(), {"file"});
        QVERIFY(!EngineManager::importIsComplete(dir.filePath(QStringLiteral("file")), godot4));
    }

    void symbolicLinkLoopInsideTheProjectEndsTheWalk() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        create(root.path(), {".import/", "levels/track.obj", "levels/track.obj.import"}, godot3);
        // Links back up the tree, to itself and to a sibling: followed, each would loop.
        QVERIFY(QFile::link(root.path(), root.filePath(QStringLiteral("levels/up"))));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("levels")),
                            root.filePath(QStringLiteral("levels/again"))));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("self")),
                            root.filePath(QStringLiteral("self"))));
        // A walk that followed "up" would go on through levels/up/levels/up without end, so coming
        // back at all is half of the test. The other half is that the one real asset still counts
        // as imported.
        QVERIFY(EngineManager::importIsComplete(root.path(), godot3));
    }

    void linkedFolderIsNotEntered() {
        QTemporaryDir outside;
        QTemporaryDir root;
        QVERIFY(outside.isValid() && root.isValid());
        // This asset has no sidecar, so true while it lies behind the link means that the link was
        // not followed. The same name in the real folder "copy" then turns the answer to false.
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
        // Links are left out inside the tree, but the root itself may be one. A root that was not
        // walked would show no asset missing, so this false proves that icon.svg was seen through
        // the link.
        QVERIFY(!EngineManager::importIsComplete(link, godot3));
        create(dir.filePath(QStringLiteral("real")), {"icon.svg.import"}, godot3);
        QVERIFY(EngineManager::importIsComplete(link, godot3));
    }

    // The editor writes each file under a temporary name and renames it into place, and the
    // watch over an import looks only at when the cache folder last changed.
    void cacheFolderChanges_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("moves");
        for (const int major : {3, 4}) {
            QTest::addRow("Godot %d, nothing", major) << major << "nothing" << false;
            QTest::addRow("Godot %d, a file renamed into place", major)
                << major << "renamed into place" << true;
            QTest::addRow("Godot %d, a file removed", major) << major << "removed" << true;
        }
    }
    void cacheFolderChanges() {
        QFETCH(int, major);
        QFETCH(QString, change);
        QFETCH(bool, moves);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const EngineSpec engine = major <= 3 ? godot3 : godot4;
        const QString folder = dir.path() + QLatin1Char('/') + GodotImportFiles::cacheFolder(major);
        writeFile(folder + QStringLiteral("/a.md5"), "source_md5=\"\"\n");
        // An hour back, so that a change within the clock's tick still moves the time.
        const std::filesystem::path folderPath(QFile::encodeName(folder).toStdString());
        last_write_time(folderPath, last_write_time(folderPath) - std::chrono::hours(1));
        // Read after the folder's time was moved back; a value from before that step would differ
        // from the later one even in the row that changes nothing.
        const std::optional<QDateTime> before =
            EngineManager::importCacheChangedAt(dir.path(), engine);
        QVERIFY(before.has_value());
        if (change == QLatin1String("renamed into place")) {
            // Making the temporary file already moves the folder's time, so this row covers a
            // whole save, creation and rename together, and not the rename alone.
            writeFile(folder + QStringLiteral("/b.md5.tmp"), "source_md5=\"\"\n");
            QVERIFY(QFile::rename(folder + QStringLiteral("/b.md5.tmp"),
                                  folder + QStringLiteral("/b.md5")));
        } else if (change == QLatin1String("removed")) {
            QVERIFY(QFile::remove(folder + QStringLiteral("/a.md5")));
        }
        QCOMPARE(EngineManager::importCacheChangedAt(dir.path(), engine) != before, moves);
    }

    void noCacheFolderHasNoChange_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("major");
        // The rows offer the other engine's folder or half of the right one: Godot 3 needs .import
        // as a real folder, Godot 4 needs .godot/imported and not just .godot.
        QTest::newRow("Godot 3, only .godot") << QStringList{".godot/imported/", "icon.png"} << 3;
        QTest::newRow("Godot 4, only .import") << QStringList{".import/", "icon.png"} << 4;
        QTest::newRow("Godot 3, .import is a file") << QStringList{".import"} << 3;
        QTest::newRow("Godot 4, .godot without imported") << QStringList{".godot/"} << 4;
    }
    void noCacheFolderHasNoChange() {
        QFETCH(QStringList, items);
        QFETCH(int, major);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        create(root.path(), items);
        const EngineSpec engine = major <= 3 ? godot3 : godot4;
        QCOMPARE(EngineManager::importCacheChangedAt(root.path(), engine), std::nullopt);
        // A project folder that does not exist gives the same empty answer as one without a cache
        // folder, and no exception.
        QCOMPARE(EngineManager::importCacheChangedAt(QStringLiteral("/nonexistent/zindle/project"),
                                                     engine),
                 std::nullopt);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included at the
// end, after the full class, for its slots to be found and linked.
ZINDLE_TEST_MAIN(ImportCompletenessTest)
#include "tst_importcompleteness.moc"
