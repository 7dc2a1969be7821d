/*
 * Checks how ProjectInspector finds a Godot project below a folder or inside a zip archive, and
 * how it turns the project's files into a ProjectInfo. The tests write small trees into temporary
 * folders, call findProjectRoot(), requireProjectRoot(), value(), inspect() or inspectArchive(),
 * and compare the result with literal expectations. The archive cases also unpack the same zip and
 * require both routes to agree, and the save-folder cases pass the inspected record on to
 * SaveFolder::of(). Several expected values are exact error messages, so rewording one in the
 * program means changing it here too.
 */
#include "download/ArchiveEntries.h"
#include "process/ProcessFailure.h"
#include "project/ProjectInspector.h"
#include "project/ProjectText.h"
#include "project/SaveFolder.h"

#include "TestEnvironment.h"
#include "TestFiles.h"
#include "ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace ProjectInspector = zindle::ProjectInspector;
using zindle::ProjectInfo;

namespace {

// Writes `bytes` to `relativePath` below `folder`, creating the folders on the way.
void writeFile(const QString& folder, const QString& relativePath, const QByteArray& bytes = {}) {
    // A failing QVERIFY2 returns from this helper, not from the test that called it: the test is
    // marked as failed but goes on with its next statement. The relative path is the message,
    // because a test may write several files.
    QVERIFY2(zindle::test::writeFile(QDir(folder).filePath(relativePath), bytes),
             qPrintable(relativePath));
}

// mkpath() creates the parents too and accepts a folder that is already there. A trailing slash,
// as in the table entry "a/b/project.godot/", does no harm, so such entries can be passed on
// unchanged.
void makeFolder(const QString& folder, const QString& relativePath) {
    QVERIFY(QDir().mkpath(QDir(folder).filePath(relativePath)));
}

// The target is stored as given, so a relative one is resolved from the folder that holds the
// link, and it need not exist. The tests rely on both for loops, dangling links and links inside a
// project.
void makeLink(const QString& target, const QString& linkPath) {
    QVERIFY(QDir().mkpath(QFileInfo(linkPath).path()));
    QVERIFY2(QFile::link(target, linkPath), qPrintable(linkPath));
}

// A small but complete Godot 3 project file, with LF line ends.
QByteArray sampleProject() {
    // The two actions are chosen to give two known control rows: ui_up has a key and a button
    // event, ui_left a stick axis with a negative value. An event list runs over several lines, so
    // a reader that handles one line at a time would lose part of it. Tests compare the name,
    // scene, features and rows literally; change them together with this text.
    return "; Engine configuration file.\n"
           "\n"
           "config_version=4\n"
           "\n"
           "[application]\n"
           "\n"
           "config/name=\"Grix Ridar\"\n"
           "run/main_scene=\"res://scenes/Main.tscn\"\n"
           "config/features=PoolStringArray( \"3.5\", \"GLES3\" )\n"
           "\n"
           "[input]\n"
           "\n"
           "ui_up={\n"
           "\"deadzone\": 0.5,\n"
           "\"events\": [ Object(InputEventKey,\"scancode\":16777232,\"physical_scancode\":0)\n"
           ", Object(InputEventJoypadButton,\"button_index\":0,\"pressure\":0.0)\n"
           " ]\n"
           "}\n"
           "ui_left={\n"
           "\"events\": [ Object(InputEventJoypadMotion,\"axis\":0,\"axis_value\":-1.0)\n"
           " ]\n"
           "}\n";
}

// Takes a copy because replace() edits in place. The text must have plain LF ends: a line that
// already ended in CR LF would come out as CR CR LF.
QByteArray withCrlf(QByteArray text) {
    return text.replace("\n", "\r\n");
}

// Flattens each control row to a string such as "Steer left | left stick left", so that one
// comparison covers the texts, their number and their order, and a mismatch prints readably.
QStringList rowsOf(const ProjectInfo& info) {
    QStringList rows;
    for (const auto& row : info.controls)
        rows.append(row.action + QLatin1String(" | ") + row.inputs);
    return rows;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table first,
// and the slot of the same name without that ending then runs once for each row, reading the cells
// with QFETCH by column name. Tests make their own temporary folders, which are removed when they
// go out of scope, so no test depends on files left by another.
class ProjectFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A project file in the starting folder wins over the one in "a", although that one is written
    // first. The path must come back exactly as it was passed in.
    void folderHoldingTheProjectFileIsItsOwnRootWithoutWalking() {
        QTemporaryDir dir;
        writeFile(dir.path(), QStringLiteral("a/project.godot"));
        writeFile(dir.path(), QStringLiteral("project.godot"));
        QCOMPARE(ProjectInspector::findProjectRoot(dir.path()), std::optional(dir.path()));

        // A folder of that name passes the existence test too.
        QTemporaryDir other;
        // With no regular file anywhere in this tree, the result can come only from the folder's
        // name. Finding a root therefore does not promise that inspect() can read it: a folder in
        // that place makes inspect() throw.
        makeFolder(other.path(), QStringLiteral("project.godot"));
        QCOMPARE(ProjectInspector::findProjectRoot(other.path()), std::optional(other.path()));
    }

    // Depth counts the parts of the path including the file name: "a/b/c/project.godot" is depth
    // 4, so its folder lies three levels below the start, the furthest that is searched. An entry
    // ending in a slash is created as a folder instead of a file.
    void walkFindsTheProjectFileAtDepthOneToFour_data() {
        QTest::addColumn<QString>("projectFile");
        QTest::addColumn<QString>("expectedRoot"); // relative; empty means absent
        QTest::newRow("depth 2") << "game/project.godot"
                                 << "game";
        QTest::newRow("depth 3") << "a/b/project.godot"
                                 << "a/b";
        QTest::newRow("depth 4") << "a/b/c/project.godot"
                                 << "a/b/c";
        QTest::newRow("depth 5 is too deep") << "a/b/c/d/project.godot"
                                             << "";
        QTest::newRow("inside a hidden folder") << ".git/project.godot"
                                                << "";
        // The path has four parts and so lies within the depth limit. It is the hidden folder in
        // the middle that keeps it from being found, not its depth.
        QTest::newRow("below a hidden folder") << "a/.cache/b/project.godot"
                                               << "";
        QTest::newRow("hidden project file") << "a/.project.godot"
                                             << "";
        QTest::newRow("letter case differs") << "a/Project.godot"
                                             << "";
        QTest::newRow("longer name") << "a/project.godot.bak"
                                     << "";
        QTest::newRow("a folder of that name") << "a/b/project.godot/"
                                               << "a/b";
        // The deepest folders are tested by name alone.
        QTest::newRow("letter case differs at depth 4") << "a/b/c/Project.godot"
                                                        << "";
        // Depth 4 repeats the name checks made higher up because those folders are tested in a
        // different way. The two ways have to agree on letter case, on longer names and on folders
        // that bear the name.
        QTest::newRow("a folder of that name at depth 4") << "a/b/c/project.godot/"
                                                          << "a/b/c";
        QTest::newRow("longer name at depth 4") << "a/b/c/project.godot.bak"
                                                << "";
    }
    // Runs both entry points over the same tree: findProjectRoot() answers with an empty optional
    // where requireProjectRoot() throws, and each row checks that the two agree.
    void walkFindsTheProjectFileAtDepthOneToFour() {
        QFETCH(QString, projectFile);
        QFETCH(QString, expectedRoot);
        QTemporaryDir dir;
        // Gives the walk a sibling folder without a project, so it has to pass over something in
        // each row.
        writeFile(dir.path(), QStringLiteral("unrelated/readme.txt"), "x");
        if (projectFile.endsWith(QLatin1Char('/')))
            makeFolder(dir.path(), projectFile);
        else
            writeFile(dir.path(), projectFile);

        const auto root = ProjectInspector::findProjectRoot(dir.path());
        if (expectedRoot.isEmpty())
            QCOMPARE(root, std::nullopt);
        else
            QCOMPARE(root, std::optional(QDir(dir.path()).filePath(expectedRoot)));

        // For a download, a missing project file is an error that says how deep it looked.
        try {
            // The outcome has to match in both directions. A returned path fails the row if none
            // was expected, and the handler below fails it if an exception came although a root
            // was expected.
            const QString found = ProjectInspector::requireProjectRoot(dir.path());
            QVERIFY2(!expectedRoot.isEmpty(), qPrintable(found));
            QCOMPARE(found, QDir(dir.path()).filePath(expectedRoot));
        } catch (const zindle::ProcessFailure& failure) {
            QVERIFY(expectedRoot.isEmpty());
            // The "3 folders down" of the message is the same limit as depth 4 in the table,
            // counted without the file name. If the search depth changes, this text and the depth
            // rows change together.
            QCOMPARE(failure.message(),
                     QStringLiteral("The downloaded game has no project.godot file at most 3 "
                                    "folders down in its archive; the launcher looks no deeper."));
        }
    }

    // The order is depth first, then path by name. In "shallower beats an earlier name",
    // "z/project.godot" has two parts and "a/b/project.godot" three, so z wins although a sorts
    // first.
    void theShallowestProjectFileWinsAndTiesGoByName_data() {
        QTest::addColumn<QStringList>("projectFiles");
        QTest::addColumn<QString>("expectedRoot");
        QTest::newRow("a decoy in an addon below the real one")
            << QStringList{"repo/addons/x/project.godot", "repo/project.godot"} << "repo";
        QTest::newRow("the real one below a decoy's name")
            << QStringList{"repo/project.godot", "repo/addons/x/project.godot"} << "repo";
        QTest::newRow("same depth: the first name")
            << QStringList{"b/project.godot", "a/project.godot"} << "a";
        QTest::newRow("shallower beats an earlier name")
            << QStringList{"a/b/project.godot", "z/project.godot"} << "z";
        // Of the three, "a/b/c/d" is one level too deep and drops out although it would sort
        // first. The other two are equally deep, and "a/z/z" wins on its first part, a before b,
        // whatever the later parts are.
        QTest::newRow("at depth four, the first path by name")
            << QStringList{"b/a/a/project.godot", "a/z/z/project.godot", "a/b/c/d/project.godot"}
            << "a/z/z";
    }
    // Some rows name the loser first and one names the winner first, so a walk that simply kept
    // the first or the last file it met would fail at least one of them.
    void theShallowestProjectFileWinsAndTiesGoByName() {
        QFETCH(QStringList, projectFiles);
        QFETCH(QString, expectedRoot);
        QTemporaryDir dir;
        // Made in the given order, which is often the order a fresh folder lists them in.
        for (const QString& file : projectFiles)
            writeFile(dir.path(), file);
        QCOMPARE(ProjectInspector::findProjectRoot(dir.path()),
                 std::optional(QDir(dir.path()).filePath(expectedRoot)));
    }

    // filePath() only builds the name and creates nothing. A folder that does not exist gives an
    // empty result, just like one without a project, and no exception.
    void missingFolderHasNoRoot() {
        QTemporaryDir dir;
        QCOMPARE(ProjectInspector::findProjectRoot(dir.filePath(QStringLiteral("absent"))),
                 std::nullopt);
    }

    // The project files in the other temporary folder can be reached only through links, one
    // directly at the top and one a level down, so finding either would show that a link was
    // followed.
    void walkDoesNotFollowSymbolicLinks() {
        QTemporaryDir outside;
        writeFile(outside.path(), QStringLiteral("project.godot"));
        writeFile(outside.path(), QStringLiteral("deep/project.godot"));

        QTemporaryDir dir;
        makeLink(outside.path(), dir.filePath(QStringLiteral("linked")));
        makeLink(QDir(outside.path()).filePath(QStringLiteral("deep")),
                 dir.filePath(QStringLiteral("a/deeplink")));
        // A loop back to the top and a link to the file-system root must neither hang the walk
        // nor widen it.
        makeLink(dir.path(), dir.filePath(QStringLiteral("a/b/loop")));
        makeLink(QStringLiteral("/"), dir.filePath(QStringLiteral("a/b/slash")));
        // A relative link to the parent: followed, it would lead out of the temporary folder and
        // into whatever lies beside it.
        makeLink(QStringLiteral(".."), dir.filePath(QStringLiteral("up")));

        // This check has to come before the real project file is written, while links are the only
        // way to one.
        QCOMPARE(ProjectInspector::findProjectRoot(dir.path()), std::nullopt);

        // The links do not stop the walk from finding a real project file.
        writeFile(dir.path(), QStringLiteral("a/b/c/project.godot"));
        // The real file is at depth 4, deeper than what "linked" or "a/deeplink" would offer.
        // Since the shallowest wins, following either link would change this answer too.
        QCOMPARE(ProjectInspector::findProjectRoot(dir.path()),
                 std::optional(dir.filePath(QStringLiteral("a/b/c"))));
    }

    // The link's target does not exist, so a test that follows links would say there is no such
    // file. The walk goes by the entry's name instead. Both a shallow folder and one at the
    // deepest level are tried, since the two are examined differently.
    void linkNamedLikeTheProjectFileCountsByName() {
        QTemporaryDir dir;
        makeLink(QStringLiteral("nowhere"), dir.filePath(QStringLiteral("a/project.godot")));
        QCOMPARE(ProjectInspector::findProjectRoot(dir.path()),
                 std::optional(dir.filePath(QStringLiteral("a"))));

        QTemporaryDir deep;
        makeLink(QStringLiteral("nowhere"), deep.filePath(QStringLiteral("a/b/c/project.godot")));
        QCOMPARE(ProjectInspector::findProjectRoot(deep.path()),
                 std::optional(deep.filePath(QStringLiteral("a/b/c"))));
    }

    // A folder that cannot be listed must be passed over like an empty one, without an error and
    // without ending the search.
    void unreadableFolderDoesNotStopTheWalk() {
        if (geteuid() == 0)
            QSKIP("file permissions do not bind the superuser");
        QTemporaryDir dir;
        // Several locked siblings, so that some are listed before the project whatever the
        // file system's order.
        for (int i = 0; i < 6; ++i) {
            const QString locked = QStringLiteral("locked%1").arg(i);
            writeFile(dir.path(), locked + QStringLiteral("/inner/file"));
            // Empty permissions take away listing and entering. The inner file has to be written
            // before this, because afterwards nothing can be created inside.
            QVERIFY(QFile::setPermissions(dir.filePath(locked), QFileDevice::Permissions()));
        }
        writeFile(dir.path(), QStringLiteral("game/project.godot"));
        // The result is kept and compared only after the permissions are restored. A failing
        // QCOMPARE returns at once, and with the folders still locked QTemporaryDir could not
        // delete the files inside them.
        const auto root = ProjectInspector::findProjectRoot(dir.path());
        for (int i = 0; i < 6; ++i)
            QFile::setPermissions(dir.filePath(QStringLiteral("locked%1").arg(i)),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner);
        QCOMPARE(root, std::optional(dir.filePath(QStringLiteral("game"))));
    }

    // value() returns an optional so that a key with an empty value differs from a key that is
    // missing. In rows with found set to false, the expected text is a filler that is not
    // compared.
    void valueOfKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("expected");
        // The value is everything after the equals sign up to the line's end, quotes and the "; x"
        // included. Removing quotes is left to later steps.
        QTest::newRow("raw value") << "config/name"
                                   << "a=1\nconfig/name=\"Grix\" ; x\n"
                                   << true << "\"Grix\" ; x";
        QTest::newRow("first line wins across sections")
            << "config/name"
            << "[one]\nconfig/name=first\n[two]\nconfig/name=second\n"
            << true << "first";
        // The line is split at its first equals sign: the key is "k" and the rest, "a=b", is kept
        // whole.
        QTest::newRow("equals sign inside the value") << "k"
                                                      << "k=a=b" << true << "a=b";
        // An empty first assignment still counts as found, so the search stops there and "later"
        // is not used.
        QTest::newRow("empty value") << "k"
                                     << "k=\nk=later" << true << "";
        QTest::newRow("space after the equals sign stays in the value") << "k"
                                                                        << "k= v " << true << " v ";
        // The key must begin in the line's first column and be followed directly by the equals
        // sign. Both a space and a tab before it prevent a match.
        QTest::newRow("indented key") << "k"
                                      << " k=v\n\tk=w" << false << "";
        QTest::newRow("space before the equals sign") << "k"
                                                      << "k =v" << false << "";
        // Matching the start of a line is not enough: after "config/name" comes an underscore here
        // where the equals sign has to be.
        QTest::newRow("prefix of a longer key") << "config/name"
                                                << "config/name_extra=1" << false << "";
        QTest::newRow("longer key of a shorter line") << "config"
                                                      << "config/name=1" << false << "";
        QTest::newRow("letter case") << "config/name"
                                     << "Config/Name=x" << false << "";
        QTest::newRow("missing") << "k"
                                 << "" << false << "";
        QTest::newRow("carriage return ends the line") << "k"
                                                       << "k=v\r\nk=w\r\n"
                                                       << true << "v";
        // A carriage return at the very end of the text is dropped as well, even with no line feed
        // after it, so a file cut off in the middle of a CRLF still gives a clean value.
        QTest::newRow("last line without line feed") << "k"
                                                     << "a=1\r\nk=\"v\"\r" << true << "\"v\"";
        // A carriage return belongs to the line end only in the last place. In the middle of a
        // line it is data and neither splits nor shortens the value.
        QTest::newRow("carriage return inside the value stays") << "k"
                                                                << "k=a\rb\n"
                                                                << true << "a\rb";
    }
    void valueOfKey() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(QString, expected);
        const auto result = ProjectInspector::value(key, text);
        QCOMPARE(result.has_value(), found);
        // An empty optional must not be dereferenced. The comparison above has already ended the
        // test if the two flags differ, so found can stand for has_value() here.
        if (found)
            QCOMPARE(*result, expected);
    }

    // The whole value must be an optional sign followed by ASCII digits and must fit a signed
    // 64-bit number. Anything else, like a missing key, gives the default 4. The rows expect other
    // numbers wherever parsing should succeed, so a fallback cannot pass for a parsed value.
    void configVersionIsAWholeSignedNumber_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("5") << QByteArray("config_version=5") << qint64(5);
        QTest::newRow("plus sign") << QByteArray("config_version=+5") << qint64(5);
        QTest::newRow("minus sign") << QByteArray("config_version=-3") << qint64(-3);
        QTest::newRow("leading zeros") << QByteArray("config_version=007") << qint64(7);
        QTest::newRow("largest") << QByteArray("config_version=9223372036854775807")
                                 << std::numeric_limits<qint64>::max();
        // The negative range reaches one further than the positive: 9223372036854775808 is refused
        // with no sign but accepted with a minus. Code that parses the digits first and negates
        // afterwards would lose this value.
        QTest::newRow("smallest") << QByteArray("config_version=-9223372036854775808")
                                  << std::numeric_limits<qint64>::min();
        // One above the largest value falls back to 4; it neither wraps round to a negative number
        // nor stops at the maximum.
        QTest::newRow("overflow") << QByteArray("config_version=9223372036854775808") << qint64(4);
        QTest::newRow("negative overflow")
            << QByteArray("config_version=-9223372036854775809") << qint64(4);
        QTest::newRow("far overflow")
            << QByteArray("config_version=99999999999999999999999") << qint64(4);
        QTest::newRow("space before") << QByteArray("config_version= 5") << qint64(4);
        QTest::newRow("space after") << QByteArray("config_version=5 ") << qint64(4);
        QTest::newRow("space before the equals sign")
            << QByteArray("config_version =5") << qint64(4);
        QTest::newRow("quoted") << QByteArray("config_version=\"5\"") << qint64(4);
        QTest::newRow("sign alone") << QByteArray("config_version=-") << qint64(4);
        QTest::newRow("two signs") << QByteArray("config_version=+-5") << qint64(4);
        QTest::newRow("empty") << QByteArray("config_version=") << qint64(4);
        QTest::newRow("fraction") << QByteArray("config_version=5.0") << qint64(4);
        QTest::newRow("hexadecimal") << QByteArray("config_version=0x5") << qint64(4);
        QTest::newRow("non-ASCII digit") << QByteArray("config_version=\xd9\xa5") << qint64(4);
        QTest::newRow("missing") << QByteArray("config/name=x") << qint64(4);
        QTest::newRow("indented") << QByteArray("  config_version=5") << qint64(4);
        // The expected 3 shows that the first assignment is taken. It differs from both the later
        // 5 and the default 4, so neither mistake could go unnoticed.
        QTest::newRow("first of two")
            << QByteArray("config_version=3\nconfig_version=5") << qint64(3);
        QTest::newRow("CRLF") << QByteArray("config_version=5\r\n") << qint64(5);
    }
    // Goes through a real file and inspect() rather than value() alone, so the line splitting and
    // the default are tested together with the number parsing.
    void configVersionIsAWholeSignedNumber() {
        QFETCH(QByteArray, line);
        QFETCH(qint64, expected);
        QTemporaryDir dir;
        writeFile(dir.path(), QStringLiteral("project.godot"), line + '\n');
        QCOMPARE(ProjectInspector::inspect(dir.path()).configVersion, expected);
    }

    // A value that opens with a double quote is read as an engine string up to the next unescaped
    // quote, then trimmed of spaces. So = " My "Game" " gives " My " and finally "My", and the
    // rest of the line is dropped. An unquoted value, such as the scene path, just loses the
    // spaces around it.
    void namesLoseSurroundingQuotesAndSpaces_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mainScene");
        QTest::newRow("quoted") << QByteArray("config/name=\"Grix Ridar\"\n"
                                              "run/main_scene=\"res://Main.tscn\"\n")
                                << "Grix Ridar"
                                << "res://Main.tscn";
        QTest::newRow("empty values") << QByteArray("config/name=\nrun/main_scene=\n") << ""
                                      << "";
        QTest::newRow("only quotes and spaces")
            << QByteArray("config/name=\" \"\" \nrun/main_scene=\"\"\n") << ""
            << "";
        // The default name "Grix" stands in only when the key is absent; a key with an empty value
        // gives an empty name. A missing main scene is empty in both cases.
        QTest::newRow("missing keys") << QByteArray("config_version=4\n") << "Grix"
                                      << "";
        // The engine's string ends at its closing quote.
        QTest::newRow("mixed quotes and spaces outside")
            << QByteArray("config/name= \" My \"Game\" \" \nrun/main_scene=  res://a b.tscn \n")
            << "My"
            << "res://a b.tscn";
        QTest::newRow("escapes are decoded")
            << QByteArray("config/name=\"Say \\\"Hi\\\" to Pong\"\n") << "Say \"Hi\" to Pong"
            << "";
        QTest::newRow("every escape of the engine")
            << QByteArray("config/name=\"a\\\\b\\tc\\u00e9\\U01F3CE\\q\\'\"\n")
            << QStringLiteral("a\\b\tc\u00e9\U0001F3CEq'") << "";
        // The halves d83c and dfce are no characters on their own; they must be joined: 0x10000 +
        // (0x3c << 10) + 0x3ce = 0x1F3CE. Decoding each escape separately would leave broken text.
        QTest::newRow("a UTF-16 pair written as two escapes")
            << QByteArray("config/name=\"\\ud83c\\udfce\"\n") << QStringLiteral("\U0001F3CE") << "";
        // The G is not a hexadecimal digit, so decoding stops there. What came before it is kept,
        // and the text after it is lost.
        QTest::newRow("a broken escape ends the name")
            << QByteArray("config/name=\"Grix\\u12G4 rest\"\n") << "Grix"
            << "";
        // The escaped quotes are part of the string and survive, so the quotes are not simply
        // stripped from both ends after decoding.
        QTest::newRow("quotes inside the name are kept")
            << QByteArray("config/name=\"\\\"Hi\\\"\"\n") << "\"Hi\""
            << "";
        // Without a closing quote the string runs to the end of the line, and the trailing space
        // is then trimmed.
        QTest::newRow("no closing quote") << QByteArray("config/name=\"Open end \n") << "Open end"
                                          << "";
        // Only plain spaces are trimmed here and only double quotes delimit a string, so the tabs
        // and apostrophes come through unchanged.
        QTest::newRow("tabs and single quotes stay")
            << QByteArray("config/name=\t'Grix'\t\n") << "\t'Grix'\t"
            << "";
        QTest::newRow("first assignment wins")
            << QByteArray("[application]\nconfig/name=\"One\"\n[other]\nconfig/name=\"Two\"\n")
            << "One"
            << "";
        QTest::newRow("indented key is not recognised")
            << QByteArray("  config/name=\"Indented\"\n") << "Grix"
            << "";
        QTest::newRow("space before the equals sign is not recognised")
            << QByteArray("config/name =\"Spaced\"\n") << "Grix"
            << "";
    }
    void namesLoseSurroundingQuotesAndSpaces() {
        QFETCH(QByteArray, text);
        QFETCH(QString, name);
        QFETCH(QString, mainScene);
        QTemporaryDir dir;
        writeFile(dir.path(), QStringLiteral("project.godot"), text);
        const ProjectInfo info = ProjectInspector::inspect(dir.path());
        QCOMPARE(info.name, name);
        QCOMPARE(info.mainScene, mainScene);
    }

    // Unlike the name, the features keep the exact text after the equals sign. Even the space
    // before the line feed is expected back.
    void featuresAreStoredRaw() {
        QTemporaryDir dir;
        writeFile(dir.path(), QStringLiteral("project.godot"),
                  "config/features=PackedStringArray(\"4.3\", \"C#\", \"Forward Plus\") \n");
        QCOMPARE(ProjectInspector::inspect(dir.path()).features,
                 QStringLiteral("PackedStringArray(\"4.3\", \"C#\", \"Forward Plus\") "));
    }

    // A Godot 3 C# project names no features: its solution at the root and its scripts show it.
    void csharpScriptsAreSeenFromTheProjectsFiles_data() {
        // The answer is true when two things hold: a .sln or .csproj file directly beside
        // project.godot, and at least one .cs file in a folder the engine reads. Letter case does
        // not matter for either. Each row expecting false takes away one or both of these
        // conditions.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("csharp");
        QTest::newRow("solution and a script")
            << QStringList{"Grix.sln", "Grix.csproj", "scripts/Car.cs"} << true;
        QTest::newRow("project file and a deep script")
            << QStringList{"Grix.csproj", "src/cars/red/Engine.cs"} << true;
        QTest::newRow("upper-case names") << QStringList{"GRIX.CSPROJ", "Main.CS"} << true;
        QTest::newRow("a solution without scripts")
            << QStringList{"Grix.sln", "scripts/car.gd"} << false;
        QTest::newRow("scripts without a solution")
            << QStringList{"addons/tool/Helper.cs"} << false;
        QTest::newRow("the solution below the root")
            << QStringList{"tools/Grix.csproj", "tools/Build.cs"} << false;
        // All three scripts are excluded, each for its own reason: .mono is a hidden folder, docs
        // holds a .gdignore file, and demo has a project.godot of its own and so counts as another
        // project.
        QTest::newRow("scripts only where the engine does not look")
            << QStringList{"Grix.csproj",    ".mono/temp/Gen.cs",  "docs/.gdignore",
                           "docs/Sample.cs", "demo/project.godot", "demo/Demo.cs"}
            << false;
        // The trailing slash makes a folder here, so the name ending alone must not count; the
        // entry has to be a file.
        QTest::newRow("a folder named like a script")
            << QStringList{"Grix.csproj", "Scripts.cs/"} << false;
        QTest::newRow("GDScript only") << QStringList{"main.gd", "car.gd"} << false;
    }
    // The project file gives no features, so the result has to come from the file tree alone.
    void csharpScriptsAreSeenFromTheProjectsFiles() {
        QFETCH(QStringList, files);
        QFETCH(bool, csharp);
        QTemporaryDir dir;
        writeFile(dir.path(), QStringLiteral("project.godot"), "config_version=4\n");
        for (const QString& file : files) {
            if (file.endsWith(QLatin1Char('/')))
                makeFolder(dir.path(), file);
            else
                writeFile(dir.path(), file, "x");
        }
        QCOMPARE(ProjectInspector::inspect(dir.path()).csharpScripts, csharp);
    }

    // What the game's archive tells before it is unpacked is what its unpacked files tell; an
    // archive whose unpacking could differ tells nothing. An entry is "path" (a file), "path="
    // and its contents, "path/" (a folder) or "path -> target" (a link).
    void archiveTellsWhatItsUnpackedFilesTell_data() {
        // In rows whose root is "-" the version and the C# flag are fillers, as the test ends
        // before comparing them. An empty root is a real answer and means the project lies at the
        // archive's top.
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("root"); // "-" for nothing told
        QTest::addColumn<int>("configVersion");
        QTest::addColumn<bool>("csharp");
        // The name and contents are joined so that at() can put a folder in front: at("a", v5)
        // gives "a/project.godot=config_version=5" and a line feed. The test splits at the first
        // equals sign, so the second one stays in the contents.
        const QString v4 = QStringLiteral("project.godot=config_version=4\n");
        const QString v5 = QStringLiteral("project.godot=config_version=5\n");
        const auto at = [](const QString& folder, const QString& entry) {
            return folder + u'/' + entry;
        };
        QTest::newRow("a repository's folder")
            << QStringList{"grix-master/", at("grix-master", v5), "grix-master/art/car.png"}
            << "grix-master" << 5 << false;
        QTest::newRow("the archive's top") << QStringList{v4, "main.gd"} << "" << 4 << false;
        // This archive has no entries for the folders themselves. They have to be derived from the
        // file paths, or the project in "a/b" would not be found.
        QTest::newRow("folders implied by their files")
            << QStringList{at("a/b", v5), "a/b/c/d.png"} << "a/b" << 5 << false;
        QTest::newRow("the shallowest wins")
            << QStringList{at("a/x", v5), at("b", v4)} << "b" << 4 << false;
        QTest::newRow("ties go by name")
            << QStringList{at("b", v5), at("a", v4)} << "a" << 4 << false;
        QTest::newRow("hidden folders are not entered")
            << QStringList{at(".git", v5), at("z", v4)} << "z" << 4 << false;
        QTest::newRow("three folders down")
            << QStringList{at("a/b/c", v5)} << "a/b/c" << 5 << false;
        QTest::newRow("four folders down") << QStringList{at("a/b/c/d", v5)} << "-" << 0 << false;
        QTest::newRow("no project") << QStringList{"grix-master/main.gd"} << "-" << 0 << false;
        QTest::newRow("C# scripts")
            << QStringList{at("g", v4), "g/Grix.csproj", "g/scripts/Car.cs"} << "g" << 4 << true;
        // The demo folder's own project.godot lies deeper than the one in "g", so it does not
        // become the root, but it does shut Demo.cs out of the search for scripts.
        QTest::newRow("C# only where the engine does not look")
            << QStringList{at("g", v4),      "g/Grix.sln",       "g/docs/.gdignore",
                           "g/docs/Doc.cs",  at("g/demo", v4),   "g/demo/Demo.cs",
                           "g/.mono/Gen.cs", "g/scripts/main.gd"}
            << "g" << 4 << false;
        // One link anywhere makes the whole archive tell nothing, even though it has no bearing on
        // the project file, because what unpacking would make of it may differ from what the list
        // of entries shows.
        QTest::newRow("a link") << QStringList{at("g", v5), "g/art -> /etc"} << "-" << 0 << false;
        QTest::newRow("a name twice") << QStringList{at("g", v5), at("g", v4)} << "-" << 0 << false;
        // "g/art" is a file, yet "g/art/car.png" needs a folder of the same name. The two cannot
        // both exist once unpacked.
        QTest::newRow("a file and a folder of one name")
            << QStringList{at("g", v5), "g/art", "g/art/car.png"} << "-" << 0 << false;
        // Here the archive is stricter than the folder walk, which accepts a folder of this name
        // as a root. There is no project text to read from it, so nothing is told.
        QTest::newRow("a folder named like the project file")
            << QStringList{"g/project.godot/", "g/main.gd"} << "-" << 0 << false;
        // Worked out, this path ends at the archive's top and not outside it. The ".." part by
        // itself is enough to refuse the archive.
        QTest::newRow("a path out of the folder")
            << QStringList{at("g", v5), "g/../up.gd"} << "-" << 0 << false;
        QTest::newRow("an absolute path")
            << QStringList{at("g", v5), "/abs.gd"} << "-" << 0 << false;
    }
    // Builds the zip from the row, asks inspectArchive(), then unpacks the same zip and asks
    // findProjectRoot() and inspect(). Both answers are held against each other as well as against
    // the table, so the two ways of reading a project cannot drift apart unnoticed.
    void archiveTellsWhatItsUnpackedFilesTell() {
        QFETCH(QStringList, entries);
        QFETCH(QString, root);
        QFETCH(int, configVersion);
        QFETCH(bool, csharp);
        QList<zindle::test::ZipEntry> zipEntries;
        QSet<QByteArray> files;
        for (const QString& entry : entries) {
            // The kinds are tested in a fixed order: a link by its arrow first, then a folder by
            // its trailing slash, then a file with or without contents. The 4 used below is the
            // length of the arrow with its two spaces.
            const qsizetype link = entry.indexOf(QLatin1String(" -> "));
            const qsizetype contents = entry.indexOf(u'=');
            if (link >= 0) {
                zipEntries << zindle::test::ZipEntry::symlink(entry.left(link),
                                                              entry.sliced(link + 4));
            } else if (entry.endsWith(u'/')) {
                zipEntries << zindle::test::ZipEntry::directory(entry);
            } else {
                const QString path = contents >= 0 ? entry.left(contents) : entry;
                zipEntries << zindle::test::ZipEntry::file(
                    path, contents >= 0 ? entry.sliced(contents + 1).toUtf8() : QByteArray("x"));
                // Only the paths of plain files are collected, as UTF-8 bytes, for the call to
                // extract(). Folder entries go into the zip but not into this set.
                files.insert(path.toUtf8());
            }
        }
        QTemporaryDir dir;
        const QString zip = dir.filePath(QStringLiteral("game.zip"));
        QVERIFY(zindle::test::ZipWriter::write(zip, zipEntries));

        const std::optional<ProjectInfo> told = ProjectInspector::inspectArchive(zip);
        QCOMPARE(told.has_value(), root != QLatin1String("-"));
        // With nothing told there is nothing to compare, and an archive that was refused must not
        // reach the unpacking below.
        if (!told)
            return;
        QCOMPARE(told->root, root);
        QCOMPARE(told->configVersion, configVersion);
        QCOMPARE(told->csharpScripts, csharp);
        // The same from the unpacked files.
        const QString unpacked = dir.filePath(QStringLiteral("unpacked"));
        zindle::ArchiveEntries::extract(zip, unpacked, files, nullptr);
        const std::optional<QString> found = ProjectInspector::findProjectRoot(unpacked);
        // An empty root has to be handled apart, as adding "/" and nothing would give a path with
        // a trailing slash that does not equal the folder's own. If the root was not found, this
        // comparison ends the test before the optional is dereferenced.
        QCOMPARE(found, root.isEmpty() ? unpacked : unpacked + u'/' + root);
        const ProjectInfo info = ProjectInspector::inspect(*found);
        QCOMPARE(info.configVersion, told->configVersion);
        QCOMPARE(info.csharpScripts, told->csharpScripts);
    }

    // Archives the unpacking refuses or whose project file inspect() would not read tell nothing.
    void archiveThatCannotBeReadTellsNothing() {
        // Covers a file that is no zip, a path that does not exist and a project file over the
        // size limit. In each case an empty optional is expected rather than an exception, so a
        // caller can treat them alike.
        QTemporaryDir dir;
        const QString notZip = dir.filePath(QStringLiteral("not.zip"));
        QVERIFY(zindle::test::writeFile(notZip, "not a zip archive"));
        QVERIFY(!ProjectInspector::inspectArchive(notZip));
        QVERIFY(!ProjectInspector::inspectArchive(dir.filePath(QStringLiteral("missing.zip"))));
        const QString large = dir.filePath(QStringLiteral("large.zip"));
        QByteArray text = "config_version=5\n";
        // The filler is as long as the whole limit, so together with the first line the text is 17
        // bytes over it. That first line is valid and the filler is one comment line, which leaves
        // the size as the reason for telling nothing.
        text.append(QByteArray(zindle::ProjectText::maxFileSize, ';'));
        QVERIFY(zindle::test::ZipWriter::write(
            large, {zindle::test::ZipEntry::file(QStringLiteral("g/project.godot"), text)}));
        QVERIFY(!ProjectInspector::inspectArchive(large));
    }

    // Follows one ordinary project through all the fields at once. The one-line description skips
    // the README's heading and stops after the first sentence, so "Drive fast." is left out. The
    // deadzone entry adds nothing to the control rows.
    void completeProjectFillsEveryField() {
        QTemporaryDir dir;
        writeFile(dir.path(), QStringLiteral("project.godot"), sampleProject());
        writeFile(dir.path(), QStringLiteral("README.md"),
                  "# Grix Ridar\n\nA racing game. Drive fast.\n");
        writeFile(dir.path(), QStringLiteral("LICENSE"),
                  "MIT License\n\nPermission is hereby granted, free of charge, to any person\n");
        const ProjectInfo info = ProjectInspector::inspect(dir.path());
        QCOMPARE(info.root, dir.path());
        QCOMPARE(info.name, QStringLiteral("Grix Ridar"));
        QCOMPARE(info.configVersion, 4);
        QCOMPARE(info.features, QStringLiteral("PoolStringArray( \"3.5\", \"GLES3\" )"));
        QCOMPARE(info.mainScene, QStringLiteral("res://scenes/Main.tscn"));
        QCOMPARE(info.hasSubmodules, false);
        QCOMPARE(info.licenseName, QStringLiteral("MIT License"));
        QCOMPARE(info.oneLiner, QStringLiteral("A racing game."));
        QCOMPARE(rowsOf(info), (QStringList{QStringLiteral("Accelerate | Up arrow, gamepad A"),
                                            QStringLiteral("Steer left | left stick left")}));
    }

    // The engine's user-data folder: the name made safe for a folder by the engine's rule, or
    // the game's own folder when the project asks for one.
    void saveFolderIsNamedAsTheEngineNamesIt_data() {
        // The base column says which folder the path is relative to. "engine" is the usual place
        // for a named project, "data" is used when the project asks for a custom folder, and
        // "project" is the game's own folder, where the path is empty.
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("configVersion");
        QTest::addColumn<QString>("base"); // "engine", "data" or "project"
        QTest::addColumn<QString>("path");
        QTest::newRow("plain name") << QByteArray("config/name=\"Grix Ridar\"") << 4 << "engine"
                                    << "Grix Ridar";
        // Each forbidden character becomes one dash and none are merged: the colon, the question
        // mark and the opening bracket give one each, and the closing bracket, bar and star
        // together give the three at the end.
        QTest::newRow("characters the engine replaces")
            << QByteArray("config/name=\"Pong: Reloaded? <Yes>|*\"") << 4 << "engine"
            << "Pong- Reloaded- -Yes---";
        QTest::newRow("escaped quotes")
            << QByteArray("config/name=\"Say \\\"Hi\\\" to Pong\"") << 5 << "engine"
            << "Say -Hi- to Pong";
        QTest::newRow("separators, Godot 3")
            << QByteArray("config/name=\"AC/DC\\\\Racer\"") << 4 << "engine"
            << "AC-DC-Racer";
        QTest::newRow("separators, Godot 4")
            << QByteArray("config/name=\"AC/DC\\\\Racer\"") << 5 << "engine"
            << "AC-DC-Racer";
        // The blanks are written as escapes, so the name has to be decoded before it is trimmed.
        // In the other order the tab and the line feed would stay in the folder name.
        QTest::newRow("blanks around the name")
            << QByteArray("config/name=\"\\t Kart \\n\"") << 4 << "engine"
            << "Kart";
        // A folder named "." or ".." would mean the current or the parent folder, so both get a
        // word in their place.
        QTest::newRow("a dot, Godot 4") << QByteArray("config/name=\".\"") << 5 << "engine"
                                        << "dot";
        QTest::newRow("two dots, Godot 4") << QByteArray("config/name=\"..\"") << 5 << "engine"
                                           << "twodots";
        QTest::newRow("empty name, Godot 3: the project folder")
            << QByteArray("config/name=\"\"") << 4 << "project"
            << "";
        // The same empty name gives a different place for each engine generation: the project
        // folder with version 4, and a folder with this fixed name with version 5.
        QTest::newRow("empty name, Godot 4") << QByteArray("config/name=\"\"") << 5 << "engine"
                                             << "[unnamed project]";
        QTest::newRow("custom folder") << QByteArray("config/name=\"Kart\"\n"
                                                     "config/use_custom_user_dir=true\n"
                                                     "config/custom_user_dir_name=\"Studio/Kart\"")
                                       << 4 << "data"
                                       << "Studio/Kart";
        // In a custom folder the slash remains a separator, unlike in a plain name, so each part
        // is cleaned by itself: both ".." parts turn into "-", and "etc:x" becomes "etc-x". The
        // path therefore stays below the data folder.
        QTest::newRow("custom folder cannot climb out")
            << QByteArray("config/name=\"Kart\"\nconfig/use_custom_user_dir=true\n"
                          "config/custom_user_dir_name=\"../../etc:x\"")
            << 5 << "data"
            << "-/-/etc-x";
        // After decoding, the value is \Studio\Kart. The backslashes are turned into slashes and
        // the leading one is dropped, which keeps the path relative.
        QTest::newRow("custom folder with backslashes and a leading separator")
            << QByteArray("config/name=\"Kart\"\nconfig/use_custom_user_dir=true\n"
                          "config/custom_user_dir_name=\"\\\\Studio\\\\Kart\"")
            << 5 << "data"
            << "Studio/Kart";
        // An empty custom name falls back to the project's name, cleaned by the same rule, but the
        // base remains the data folder because the custom folder was still asked for.
        QTest::newRow("empty custom folder: the name")
            << QByteArray("config/name=\"Kart?\"\nconfig/use_custom_user_dir=true\n"
                          "config/custom_user_dir_name=\"\"")
            << 4 << "data"
            << "Kart-";
        QTest::newRow("custom folder not asked for")
            << QByteArray("config/name=\"Kart\"\nconfig/use_custom_user_dir=false\n"
                          "config/custom_user_dir_name=\"Studio\"")
            << 5 << "engine"
            << "Kart";
        // The empty project name decides first: with version 4 it leads to the project folder even
        // though a custom folder is asked for and named.
        QTest::newRow("custom folder without a name: the project folder")
            << QByteArray("config/name=\"\"\nconfig/use_custom_user_dir=true\n"
                          "config/custom_user_dir_name=\"Studio\"")
            << 4 << "project"
            << "";
    }
    // Goes from the project file through inspect() to SaveFolder::of(), so the decoding of the
    // settings is tested along with the naming rules.
    void saveFolderIsNamedAsTheEngineNamesIt() {
        QFETCH(QByteArray, settings);
        QFETCH(int, configVersion);
        QFETCH(QString, base);
        QFETCH(QString, path);
        QTemporaryDir dir;
        writeFile(dir.path(), QStringLiteral("project.godot"),
                  "config_version=" + QByteArray::number(configVersion) + "\n\n[application]\n\n" +
                      settings + "\n");
        const zindle::SaveFolder::Location location =
            zindle::SaveFolder::of(ProjectInspector::inspect(dir.path()));
        using Base = zindle::SaveFolder::Location::Base;
        // The enum value is turned into the word the table uses, so a mismatch prints as text. Any
        // base other than the first two comes out as "project".
        const QString actualBase = location.base == Base::EngineUserData ? QStringLiteral("engine")
                                   : location.base == Base::DataFolder   ? QStringLiteral("data")
                                                                       : QStringLiteral("project");
        QCOMPARE(actualBase, base);
        QCOMPARE(location.relativePath, path);
    }

    // The button number 9 is the same in both rows but means the right stick press in Godot 3 and
    // the left shoulder in Godot 4. The expected text therefore shows which generation's numbering
    // was applied.
    void controlsAreReadByTheProjectsEngine_data() {
        QTest::addColumn<int>("configVersion");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("Godot 3") << 4
                                 << QStringList{QStringLiteral(
                                        "Accelerate | Up arrow, gamepad right stick press")};
        QTest::newRow("Godot 4") << 5
                                 << QStringList{QStringLiteral(
                                        "Accelerate | Up arrow, gamepad left shoulder")};
    }
    // The key event appears twice, once with the scancode field and once with keycode. "Up arrow"
    // must be found from the one that fits the project's version, while the other must add nothing
    // to the row.
    void controlsAreReadByTheProjectsEngine() {
        QFETCH(int, configVersion);
        QFETCH(QStringList, rows);
        // One entry holding both generations' fields: only the project's own are read.
        const QByteArray text = "config_version=" + QByteArray::number(configVersion) +
                                "\n\n[input]\n\nui_up={\n\"events\": [ "
                                "Object(InputEventKey,\"scancode\":16777232)\n, "
                                "Object(InputEventKey,\"keycode\":4194320,"
                                "\"physical_keycode\":0)\n, "
                                "Object(InputEventJoypadButton,\"button_index\":9)\n ]\n}\n";
        QTemporaryDir dir;
        writeFile(dir.path(), QStringLiteral("project.godot"), text);
        const ProjectInfo info = ProjectInspector::inspect(dir.path());
        // A config_version below 5 stands for engine 3, and 5 for engine 4, so the two numbers
        // must not be mixed up: the 4 in the file means Godot 3.
        QCOMPARE(info.engineMajor(), configVersion < 5 ? 3 : 4);
        QCOMPARE(rowsOf(info), rows);
    }

    // Writes the same three documents with both kinds of line end and compares the records field
    // by field. The root is left out, since the two folders differ.
    void crlfProjectReadsLikeItsLfTwin() {
        const QByteArray readme = "# Grix\r\n\r\n  A racing game made with Godot  \r\n";
        // The licence is not one that is recognised, so its first line with text is quoted with
        // its spaces kept. The two leading spaces follow the one after "See LICENSE:", which makes
        // three in the expected value.
        const QByteArray licence = "\r\n  Custom licence, version 2  \r\nAll rights kept.\r\n";
        QTemporaryDir lf;
        writeFile(lf.path(), QStringLiteral("project.godot"), sampleProject());
        // The LF version is made by removing the carriage returns from a copy, because replace()
        // changes its object and the original is written to the other folder below.
        writeFile(lf.path(), QStringLiteral("README.md"), QByteArray(readme).replace("\r", ""));
        writeFile(lf.path(), QStringLiteral("LICENSE"), QByteArray(licence).replace("\r", ""));
        QTemporaryDir crlf;
        writeFile(crlf.path(), QStringLiteral("project.godot"), withCrlf(sampleProject()));
        writeFile(crlf.path(), QStringLiteral("README.md"), readme);
        writeFile(crlf.path(), QStringLiteral("LICENSE"), licence);

        const ProjectInfo a = ProjectInspector::inspect(lf.path());
        const ProjectInfo b = ProjectInspector::inspect(crlf.path());
        QCOMPARE(b.name, a.name);
        QCOMPARE(b.configVersion, a.configVersion);
        QCOMPARE(b.features, a.features);
        QCOMPARE(b.mainScene, a.mainScene);
        QCOMPARE(b.licenseName, a.licenseName);
        QCOMPARE(b.oneLiner, a.oneLiner);
        QCOMPARE(rowsOf(b), rowsOf(a));
        // The twin is a real project, not two equally empty records.
        QCOMPARE(a.licenseName, QStringLiteral("See LICENSE:   Custom licence, version 2  "));
        QCOMPARE(a.oneLiner, QStringLiteral("A racing game made with Godot"));
        // Two empty lists would also compare as equal, so the number is checked against the two
        // actions of the sample.
        QCOMPARE(a.controls.size(), 2);
    }

    // What a project file the launcher cannot take at its word gives: the defaults where it only
    // lacks values, its readable part where some bytes are not UTF-8, and an error that says so
    // where the engine it needs cannot be known.
    void projectFilesThatAreNotPlainText_data() {
        // The outcome is one of two keywords or else the full error message. "defaults" is for a
        // file without values, "read" for one whose good lines must still be used despite bad
        // bytes elsewhere.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("outcome"); // "defaults", "read" or the error's message
        const QString unreadable = QStringLiteral(
            "The game's project file (project.godot) cannot be read: it is not a regular file "
            "inside the game's folder, or the system refused to read it.");
        QTest::newRow("empty") << "empty"
                               << "defaults";
        QTest::newRow("one byte that is not UTF-8") << "latin1"
                                                    << "read";
        QTest::newRow("cut-off UTF-8 sequence") << "truncated"
                                                << "read";
        QTest::newRow("not UTF-8 in a section name's line") << "section"
                                                            << "read";
        // Bad bytes elsewhere are tolerated, but config_version decides which engine is needed.
        // Falling back to 4 here could choose the wrong one, so this is an error.
        QTest::newRow("config_version in bytes that are not text")
            << "version"
            << QStringLiteral("The game's project file (project.godot) gives its "
                              "config_version in bytes that are not text.");
        QTest::newRow("missing") << "missing" << unreadable;
        QTest::newRow("a folder") << "folder" << unreadable;
        // An ordinary open of a pipe for reading waits until somebody opens it for writing. Here
        // nobody does, so code that opened it that way would hang the test instead of failing it.
        QTest::newRow("a pipe that nobody writes") << "fifo" << unreadable;
        QTest::newRow("a link to a file outside the project") << "outside" << unreadable;
    }
    void projectFilesThatAreNotPlainText() {
        QFETCH(QString, kind);
        QFETCH(QString, outcome);
        const QByteArray project = "config_version=5\nconfig/name=\"Secret\"\n";
        QTemporaryDir outside;
        // The file the outside link points to is complete and readable. An error in that row must
        // therefore come from where the file lies, not from what it holds.
        writeFile(outside.path(), QStringLiteral("project.godot"), project);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("project.godot"));
        // The kind "missing" has no branch in this chain on purpose: no project file is written
        // for it, and only the licence ends up in the folder.
        if (kind == QLatin1String("empty"))
            writeFile(dir.path(), QStringLiteral("project.godot"));
        else if (kind == QLatin1String("latin1"))
            writeFile(dir.path(), QStringLiteral("project.godot"), "; caf\xe9\n" + project);
        else if (kind == QLatin1String("truncated"))
            writeFile(dir.path(), QStringLiteral("project.godot"), project + "\xe2\x82");
        else if (kind == QLatin1String("section"))
            writeFile(dir.path(), QStringLiteral("project.godot"),
                      project + "[caf\xe9]\nkey=\"\xff\"\n");
        else if (kind == QLatin1String("version"))
            writeFile(dir.path(), QStringLiteral("project.godot"),
                      "config_version=\xff\nconfig/name=\"Secret\"\n");
        else if (kind == QLatin1String("folder"))
            makeFolder(dir.path(), QStringLiteral("project.godot"));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("outside"))
            makeLink(outside.filePath(QStringLiteral("project.godot")), path);
        // The licence is written for every kind, so the rows that return a record can show that a
        // poor project file does not keep the other documents from being read.
        writeFile(dir.path(), QStringLiteral("LICENSE"), "Apache License\n");

        if (outcome != QLatin1String("defaults") && outcome != QLatin1String("read")) {
            try {
                ProjectInspector::inspect(dir.path());
                // Reached only when inspect() returned without throwing. The failure has to be
                // raised here, or such a row would pass without having checked anything.
                QFAIL("the project file was taken for defaults");
            } catch (const zindle::ProcessFailure& failure) {
                QCOMPARE(failure.message(), outcome);
            }
            return;
        }
        const bool read = outcome == QLatin1String("read");
        const ProjectInfo info = ProjectInspector::inspect(dir.path());
        QCOMPARE(info.root, dir.path());
        // "Secret" comes from the file and "Grix" is the default for a missing name, so together
        // with the version, 5 against 4, this tells a file that was read from one that was
        // replaced by defaults.
        QCOMPARE(info.name, read ? QStringLiteral("Secret") : QStringLiteral("Grix"));
        QCOMPARE(info.configVersion, read ? 5 : 4);
        QCOMPARE(info.features, QString());
        QCOMPARE(info.mainScene, QString());
        QVERIFY(info.controls.isEmpty());
        // The other documents are still read.
        QCOMPARE(info.licenseName, QStringLiteral("Apache License 2.0"));
        QCOMPARE(info.oneLiner, QString());
        QCOMPARE(info.hasSubmodules, false);
    }

    // The limit itself is still allowed, and one byte more is refused. Both sizes are tried on the
    // same file, whose first line stays intact, so nothing but the size differs between the two
    // calls.
    void aProjectFileTooLargeToReadIsAnErrorThatSaysSo() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("project.godot"));
        writeFile(dir.path(), QStringLiteral("project.godot"), "config_version=5\n");
        QFile file(path);
        // Sparse, so it takes no space: at the limit it is still read.
        QVERIFY(file.resize(zindle::ProjectText::maxFileSize));
        QCOMPARE(ProjectInspector::inspect(dir.path()).configVersion, 5);

        QVERIFY(file.resize(zindle::ProjectText::maxFileSize + 1));
        try {
            ProjectInspector::inspect(dir.path());
            QFAIL("a project file over the limit was read as defaults");
        } catch (const zindle::ProcessFailure& failure) {
            // The two figures use different units: 16 MiB is 16,777,216 bytes, which is 16.8 when
            // counted in millions. One byte over the limit therefore already reads as 16.8 MB.
            QCOMPARE(failure.message(),
                     QStringLiteral("The game's project file (project.godot) is too large to "
                                    "read: 16.8 MB, more than the 16 MiB limit."));
        }
    }

    // The counterpart of the link that leads outside: a link as such is no obstacle, what counts
    // is that its target lies within the project's folder. The target is relative and so is
    // resolved from the folder holding the link.
    void linkToAProjectFileInsideTheRootIsRead() {
        QTemporaryDir dir;
        writeFile(dir.path(), QStringLiteral("config/real.godot"), "config/name=\"Linked\"\n");
        makeLink(QStringLiteral("config/real.godot"),
                 dir.filePath(QStringLiteral("project.godot")));
        QCOMPARE(ProjectInspector::inspect(dir.path()).name, QStringLiteral("Linked"));
    }

    // The mark is a .gitmodules entry beside project.godot; one in a subfolder does not count. The
    // project file may be empty, since an empty one is read as defaults.
    void submodulesAreSeenOnlyDirectlyInTheRoot() {
        QTemporaryDir dir;
        writeFile(dir.path(), QStringLiteral("project.godot"));
        writeFile(dir.path(), QStringLiteral("addons/.gitmodules"));
        QCOMPARE(ProjectInspector::inspect(dir.path()).hasSubmodules, false);

        // Made as a folder here, and still enough: the entry's presence decides, not its contents.
        makeFolder(dir.path(), QStringLiteral(".gitmodules"));
        QCOMPARE(ProjectInspector::inspect(dir.path()).hasSubmodules, true);
    }
};

// The include that follows is needed because a class with Q_OBJECT is defined in a source file:
// its generated meta-object code, through which Qt Test finds the slots, has to be compiled
// together with the class.
ZINDLE_TEST_MAIN(ProjectFileTest)
#include "tst_projectfile.moc"
