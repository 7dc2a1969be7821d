/*
 * Checks how an engine build is chosen for a project and how its program is then found on disk.
 * The first tests work on values alone: a platform profile and a project's settings go in, and an
 * EngineSpec or a ProcessFailure comes out. The later ones write small files under
 * EngineManager::base() and ask executable() which of them, if any, is the program. The profile is
 * passed as an argument, so the Linux and macOS layouts can both be tried on one machine. The base
 * folder is emptied between tests, so none may lean on files left by another.
 */
#include "engine/EngineManager.h"
#include "process/ProcessFailure.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <limits>

using zindle::EngineSpec;
using zindle::PlatformProfile;
using zindle::ProcessFailure;
using zindle::ProjectInfo;
namespace EngineManager = zindle::EngineManager;

// Lets QTest::addColumn and QFETCH carry the enum in a QVariant. The macro belongs at global
// scope, outside any namespace.
Q_DECLARE_METATYPE(PlatformProfile::System)

namespace {

PlatformProfile profileOf(PlatformProfile::System system) {
    return PlatformProfile::forSystem(system);
}

// Builds the path from the version alone, so the Linux and macOS builds of one version share a
// folder. Tests use this to lay out files before asking executable() for them.
QString engineFolder(const QString& version) {
    return EngineManager::base() + QStringLiteral("/Engine/") + version;
}

// Writes a small file at `path` (folders made as needed), with or without execute bits.
void writeFile(const QString& path, bool executable) {
    // QVERIFY returns from this helper, not from the calling test; the failure is still recorded
    // against that test.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // Starts from owner read and write only, so that without `executable` no execute bit is set
    // for owner, group or others.
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executable)
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QVERIFY(file.setPermissions(permissions));
}

// Overrides only the fields that the engine choice is tested on. csharpScripts keeps the
// placeholder's value unless a test sets it afterwards.
ProjectInfo projectWith(qint64 configVersion, const QString& features = {}) {
    ProjectInfo info = ProjectInfo::placeholder(QStringLiteral("/projects/grix"));
    info.configVersion = configVersion;
    info.features = features;
    return info;
}

} // namespace

// Qt Test calls a _data slot first to fill the table, then runs the test of the same name once for
// each row.
class EngineCatalogueTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The result is not checked
    // because the base folder may not exist yet.
    void init() { QDir(EngineManager::base()).removeRecursively(); }

    void catalogueNamesTheProfilesArchives_data() {
        QTest::addColumn<PlatformProfile::System>("system");
        QTest::addColumn<QString>("godot3Zip");
        QTest::addColumn<QString>("godot4Zip");
        QTest::newRow("Linux") << PlatformProfile::System::Linux << "Godot_v3.5.3-stable_x11.64.zip"
                               << "Godot_v4.3-stable_linux.x86_64.zip";
        QTest::newRow("macOS") << PlatformProfile::System::MacOS
                               << "Godot_v3.5.3-stable_osx.universal.zip"
                               << "Godot_v4.3-stable_macos.universal.zip";
    }

    // Compares whole specs, so version, archive name and major must all fit together for a
    // platform. Version and major are the same on both; only the archive name differs.
    void catalogueNamesTheProfilesArchives() {
        QFETCH(PlatformProfile::System, system);
        QFETCH(QString, godot3Zip);
        QFETCH(QString, godot4Zip);
        const PlatformProfile profile = profileOf(system);
        QCOMPARE(EngineManager::godot3(profile),
                 (EngineSpec{QStringLiteral("3.5.3-stable"), godot3Zip, 3}));
        QCOMPARE(EngineManager::godot4(profile),
                 (EngineSpec{QStringLiteral("4.3-stable"), godot4Zip, 4}));
    }

    // The lengths agree because two differences cancel out: "v3.5.3" is two characters longer than
    // "v4.3", while "osx" is two shorter than "macos".
    void macArchiveNamesAreBothThirtySevenCharacters() {
        const PlatformProfile mac = profileOf(PlatformProfile::System::MacOS);
        QCOMPARE(EngineManager::godot3(mac).zipName.size(), 37);
        QCOMPARE(EngineManager::godot4(mac).zipName.size(), 37);
    }

    // Calling godot4() without a profile has to give the Linux spec, which ties this test to an
    // environment whose current profile is Linux.
    void currentProfileIsTheLinuxOne() {
        QCOMPARE(EngineManager::godot4(),
                 EngineManager::godot4(profileOf(PlatformProfile::System::Linux)));
    }

    void configVersionChoosesTheBuild_data() {
        QTest::addColumn<qint64>("configVersion");
        QTest::addColumn<QString>("version");
        // The boundary lies between 4 and 5: up to 4 gives Godot 3, from 5 on gives Godot 4. The
        // rows for 6 and -7 show that values outside the usual ones still get a build instead of
        // an error.
        QTest::newRow("3") << qint64(3) << "3.5.3-stable";
        QTest::newRow("4") << qint64(4) << "3.5.3-stable";
        QTest::newRow("5") << qint64(5) << "4.3-stable";
        QTest::newRow("6") << qint64(6) << "4.3-stable";
        QTest::newRow("negative") << qint64(-7) << "3.5.3-stable";
        // Guards against narrowing: cut down to 32 bits, the largest qint64 would usually become
        // -1 and choose Godot 3.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "4.3-stable";
    }

    void configVersionChoosesTheBuild() {
        QFETCH(qint64, configVersion);
        QFETCH(QString, version);
        for (auto system : {PlatformProfile::System::Linux, PlatformProfile::System::MacOS}) {
            const PlatformProfile profile = profileOf(system);
            const EngineSpec chosen = EngineManager::spec(projectWith(configVersion), profile);
            QCOMPARE(chosen.version, version);
            // The expected spec is picked by the major that came back, but the version was already
            // checked against the row. A spec mixing the version of one build with the major of
            // the other would therefore fail here.
            QCOMPARE(chosen, chosen.major == 3 ? EngineManager::godot3(profile)
                                               : EngineManager::godot4(profile));
        }
    }

    // A project is refused either because its features text names C# or because csharpScripts is
    // set; one of the two is enough, whatever the configVersion.
    void featuresNamingCSharpAreRefused_data() {
        QTest::addColumn<QString>("features");
        QTest::addColumn<qint64>("configVersion");
        QTest::addColumn<bool>("csharpScripts");
        QTest::addColumn<bool>("refused");
        QTest::newRow("C# among others, Godot 4")
            << R"(PackedStringArray("4.3", "C#", "Forward Plus"))" << qint64(5) << false << true;
        QTest::newRow("C# with a Godot 3 version")
            << R"(PoolStringArray("C#"))" << qint64(4) << false << true;
        // Refused as well, so the search is for the plain substring "C#", not for a whole quoted
        // entry of the array. The lower-case row below shows that it is case-sensitive.
        QTest::newRow("C# inside a word") << "XC#Y" << qint64(5) << false << true;
        QTest::newRow("no C#") << R"(PackedStringArray("4.3", "Forward Plus"))" << qint64(5)
                               << false << false;
        QTest::newRow("lower-case c#")
            << R"(PackedStringArray("c#"))" << qint64(5) << false << false;
        QTest::newRow("empty") << "" << qint64(4) << false << false;
        // Godot 3 writes no features: its C# projects are known by their files.
        QTest::newRow("C# scripts, Godot 3") << "" << qint64(4) << true << true;
        QTest::newRow("C# scripts, Godot 4 without the feature")
            << R"(PackedStringArray("4.3"))" << qint64(5) << true << true;
    }

    void featuresNamingCSharpAreRefused() {
        QFETCH(QString, features);
        QFETCH(qint64, configVersion);
        QFETCH(bool, csharpScripts);
        QFETCH(bool, refused);
        ProjectInfo info = projectWith(configVersion, features);
        info.csharpScripts = csharpScripts;
        // Both outcomes are checked against the row: returning a spec is right only when `refused`
        // is false, and throwing only when it is true. An exception of another type is not caught
        // here and so fails the test.
        try {
            const EngineSpec chosen = EngineManager::spec(info);
            QVERIFY2(!refused, "a C# project was given an engine");
            // A project that is let through still gets its build by configVersion: 4 leads to
            // major 3, and 5 to major 4.
            QCOMPARE(chosen.major, configVersion < 5 ? 3 : 4);
        } catch (const ProcessFailure& failure) {
            QVERIFY2(refused, qPrintable(failure.message()));
            // The full text is pinned, so rewording the message means changing this test too.
            QCOMPARE(failure.message(), QStringLiteral("This game needs the C# (.NET) Godot "
                                                       "build, which this app does not set up."));
        }
    }

    void importArgumentsForBothMajors_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<QStringList>("arguments");
        // Holds a space, an apostrophe and double quotes to show that the path stays one list
        // element, with nothing escaped or split.
        const QString project = QStringLiteral("/home/me/My Game's \"folder\"/grix-master");
        QTest::newRow("Godot 4") << 4
                                 << QStringList{"--headless", "--import", "--path", project,
                                                "--quit"};
        QTest::newRow("Godot 3") << 3 << QStringList{"--editor", "--path", project};
        // Major 5 gets the same arguments as 4, so the Godot 3 form must not become the fallback
        // for majors it does not know.
        QTest::newRow("a later major")
            << 5 << QStringList{"--headless", "--import", "--path", project, "--quit"};
    }

    void importArgumentsForBothMajors() {
        QFETCH(int, major);
        QFETCH(QStringList, arguments);
        // Only the major matters for the arguments, so version and archive name are dummies. The
        // path below must match the one in the data slot character for character.
        const EngineSpec spec{QStringLiteral("x"), QStringLiteral("x.zip"), major};
        QCOMPARE(spec.importArgs(QStringLiteral("/home/me/My Game's \"folder\"/grix-master")),
                 arguments);
    }

    // The rectangle's size becomes "480x270" for --resolution and its top-left corner "1424,794"
    // for --position. Note the different separators, and that the window options come before
    // --path.
    void godot3EditorOpensWindowedAtTheGivenPlace() {
        const QString project = QStringLiteral("/games/grix-master");
        const QRect place(1424, 794, 480, 270);
        const EngineSpec godot3{QStringLiteral("x"), QStringLiteral("x.zip"), 3};
        QCOMPARE(godot3.importArgs(project, place),
                 (QStringList{"--editor", "--windowed", "--resolution", "480x270", "--position",
                              "1424,794", "--path", project}));
        // Godot 4 opens no window to place.
        const EngineSpec godot4{QStringLiteral("x"), QStringLiteral("x.zip"), 4};
        QCOMPARE(godot4.importArgs(project, place), godot4.importArgs(project));
    }

    void linuxFindsTheExecutableDirectlyInTheEngineFolder() {
        const PlatformProfile linux = profileOf(PlatformProfile::System::Linux);
        const EngineSpec spec = EngineManager::godot4(linux);
        const QString folder = engineFolder(spec.version);
        writeFile(folder + QStringLiteral("/README.txt"), false);
        writeFile(folder + QStringLiteral("/data/inner-program"), true);
        // Neither file counts: README.txt lies in the right place but has no execute bits, and
        // inner-program has them but lies one folder too deep. Checking before the real program is
        // written shows that the decoys alone give nothing.
        QVERIFY(!EngineManager::executable(spec, linux));

        const QString program = folder + QStringLiteral("/Godot_v4.3-stable_linux.x86_64");
        writeFile(program, true);
        QCOMPARE(EngineManager::executable(spec, linux), program);
    }

    // The file has the expected name and place, so the missing execute bits are the only reason
    // for an empty result.
    void linuxFolderWithoutExecuteBitsYieldsNothing() {
        const PlatformProfile linux = profileOf(PlatformProfile::System::Linux);
        const EngineSpec spec = EngineManager::godot3(linux);
        writeFile(engineFolder(spec.version) + QStringLiteral("/Godot_v3.5.3-stable_x11.64"),
                  false);
        QVERIFY(!EngineManager::executable(spec, linux));
    }

    // Only a regular file unpacked into the engine folder is the program: a link, wherever it
    // points, never is, nor is an engine folder or application folder that is itself a link.
    void theProgramIsNeverALink_data() {
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("link");   // relative to the engine folder
        QTest::addColumn<QString>("target"); // absolute, or relative to the engine folder
        const int linux = int(PlatformProfile::System::Linux);
        const int mac = int(PlatformProfile::System::MacOS);
        // The target is a program present on ordinary Linux systems, so the refusal comes from its
        // being a link and not from a dangling target.
        QTest::newRow("a link to a program outside") << linux << "godot"
                                                     << "/usr/bin/env";
        QTest::newRow("a link to a program inside") << linux << "godot"
                                                    << "payload/godot";
        QTest::newRow("an engine folder that is a link") << linux << ""
                                                         << "payload";
        QTest::newRow("a link as the application's program")
            << mac << "Godot.app/Contents/MacOS/Godot"
            << "/usr/bin/env";
        QTest::newRow("an application folder that is a link") << mac << "Godot.app"
                                                              << "payload/Godot.app";
    }
    void theProgramIsNeverALink() {
        QFETCH(int, system);
        QFETCH(QString, link);
        QFETCH(QString, target);
        const PlatformProfile profile = profileOf(PlatformProfile::System(system));
        const EngineSpec spec = EngineManager::godot4(profile);
        const QString folder = engineFolder(spec.version);
        // Real programs in a sibling of the engine folder, and in a subfolder of it.
        const QString sibling = engineFolder(QStringLiteral("payload"));
        for (const QString& place : {sibling, folder + QStringLiteral("/payload")}) {
            // An empty `link` means that the engine folder itself becomes the link. Writing its
            // payload subfolder would first create a real folder at that path, and QFile::link
            // would then fail because the name is taken.
            if (place.startsWith(folder) && link.isEmpty())
                continue;
            writeFile(place + QStringLiteral("/godot"), true);
            writeFile(place + QStringLiteral("/Godot.app/Contents/MacOS/Godot"), true);
        }
        const QString linkPath = link.isEmpty() ? folder : folder + QLatin1Char('/') + link;
        // An absolute target is used as it stands. With an empty `link` the target is the sibling
        // folder, Engine/payload; otherwise it is taken from the engine folder, so "payload/godot"
        // becomes Engine/4.3-stable/payload/godot.
        const QString targetPath = target.startsWith(QLatin1Char('/')) ? target
                                   : link.isEmpty()                    ? sibling
                                                    : folder + QLatin1Char('/') + target;
        // Creates only the parent of the link: Contents/MacOS for a linked program, or the engine
        // folder for a linked Godot.app.
        QVERIFY(QDir().mkpath(QFileInfo(linkPath).path()));
        QVERIFY(QFile::link(targetPath, linkPath));
        // Real programs do exist beside or below, so an empty result shows that the link was
        // neither followed nor replaced by a deeper find.
        QCOMPARE(EngineManager::executable(spec, profile), std::nullopt);
    }

    void macFindsTheProgramInsideTheAppFolder() {
        const PlatformProfile mac = profileOf(PlatformProfile::System::MacOS);
        const EngineSpec spec = EngineManager::godot4(mac);
        const QString folder = engineFolder(spec.version);
        // A stray program beside the application folder, a folder that only looks like one,
        // a name that differs in case and an application folder without a program are passed
        // over.
        writeFile(folder + QStringLiteral("/stray"), true);
        writeFile(folder + QStringLiteral("/Helper/Contents/MacOS/Helper"), true);
        writeFile(folder + QStringLiteral("/Other.APP/Contents/MacOS/Other"), true);
        // This bundle has Contents but no MacOS folder. It stays in place for the second check,
        // where a program-less application folder must not end the search before Godot.app is
        // found.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/Empty.app/Contents")));
        QVERIFY(!EngineManager::executable(spec, mac));

        const QString program = folder + QStringLiteral("/Godot.app/Contents/MacOS/Godot");
        writeFile(program, true);
        QCOMPARE(EngineManager::executable(spec, mac), program);
    }

    void macAppFolderWithoutExecuteBitsYieldsNothing() {
        const PlatformProfile mac = profileOf(PlatformProfile::System::MacOS);
        const EngineSpec spec = EngineManager::godot3(mac);
        const QString macos =
            engineFolder(spec.version) + QStringLiteral("/Godot.app/Contents/MacOS");
        writeFile(macos + QStringLiteral("/Godot"), false);
        writeFile(macos + QStringLiteral("/Info"), false);
        // A folder normally carries execute bits for searching, so testing those bits alone would
        // take Frameworks for the program. Only regular files may count.
        QVERIFY(QDir().mkpath(macos + QStringLiteral("/Frameworks")));
        QVERIFY(!EngineManager::executable(spec, mac));
    }

    // One spec serves both profiles because the folder depends on the version, 4.3-stable on
    // either system. The same files are asked for under both profiles, so the profile alone makes
    // the difference.
    void eachLayoutIgnoresTheOthersShape() {
        const PlatformProfile linux = profileOf(PlatformProfile::System::Linux);
        const PlatformProfile mac = profileOf(PlatformProfile::System::MacOS);
        const EngineSpec spec = EngineManager::godot4(linux);
        writeFile(engineFolder(spec.version) + QStringLiteral("/Godot.app/Contents/MacOS/Godot"),
                  true);
        QVERIFY(!EngineManager::executable(spec, linux));
        QVERIFY(EngineManager::executable(spec, mac));

        // Called by hand to clear the bundle; otherwise the macOS lookup below would still find
        // it.
        init();
        writeFile(engineFolder(spec.version) + QStringLiteral("/Godot_v4.3-stable_linux.x86_64"),
                  true);
        QVERIFY(EngineManager::executable(spec, linux));
        QVERIFY(!EngineManager::executable(spec, mac));
    }

    // With the base folder removed there is nothing to list. The lookup has to answer with no
    // value instead of throwing, for both builds on both systems.
    void missingEngineFolderYieldsNothing() {
        for (auto system : {PlatformProfile::System::Linux, PlatformProfile::System::MacOS}) {
            const PlatformProfile profile = profileOf(system);
            QVERIFY(!EngineManager::executable(EngineManager::godot3(profile), profile));
            QVERIFY(!EngineManager::executable(EngineManager::godot4(profile), profile));
        }
    }

    // Engine/4.3-stable is itself an executable regular file here. It must be neither listed as a
    // folder nor taken for the program.
    void engineFolderThatIsAFileYieldsNothing() {
        const PlatformProfile linux = profileOf(PlatformProfile::System::Linux);
        const EngineSpec spec = EngineManager::godot4(linux);
        writeFile(engineFolder(spec.version), true);
        QVERIFY(!EngineManager::executable(spec, linux));
    }

    // Spells the path out from the environment instead of using engineFolder(), which would follow
    // any change in base(). This pins the folder name on disk, where engines already unpacked are
    // looked for.
    void engineLivesInTheInstallFolder() {
        const PlatformProfile linux = profileOf(PlatformProfile::System::Linux);
        const EngineSpec spec = EngineManager::godot4(linux);
        const QString program =
            QDir(qEnvironmentVariable("XDG_DATA_HOME"))
                .filePath(QStringLiteral("Grix Ridar 3D/Engine/4.3-stable/godot"));
        // The file is called just "godot" and is still found, so on Linux the place and the
        // execute bits decide, not the archive's name.
        writeFile(program, true);
        QCOMPARE(EngineManager::executable(spec, linux), program);
    }
};

// Q_OBJECT is used in a .cpp, so moc's output is included below, after the class it refers to.
ZINDLE_TEST_MAIN(EngineCatalogueTest)
#include "tst_enginecatalogue.moc"
