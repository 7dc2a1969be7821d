/*
 * Runs the real engine install on small archives written by the tests and checks what it leaves on
 * disk and in the log. Each case builds a zip, passes it through failureOf(), which waits for the
 * install and turns an error into text, and then looks at the Engine folder, the program found
 * there and the logged lines. Together they pin an all-or-nothing rule: a failed install leaves
 * the earlier state of the engine's folder, and a successful one replaces it whole. A new log and
 * an emptied base folder are set up for each run.
 */
#include "base/Cancellation.h"
#include "base/LauncherError.h"
#include "engine/EngineManager.h"
#include "process/LogStore.h"
#include "process/ProcessFailure.h"

#include "AwaitTask.h"
#include "TestEnvironment.h"
#include "ZipWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using zindle::Cancellation;
using zindle::EngineSpec;
using zindle::LauncherError;
using zindle::LogStore;
using zindle::PlatformProfile;
using zindle::ProcessFailure;
using zindle::test::ZipEntry;
namespace EngineManager = zindle::EngineManager;
namespace ZipWriter = zindle::test::ZipWriter;

// Needed for a data column that holds a whole list of archive entries.
Q_DECLARE_METATYPE(QList<ZipEntry>)

namespace {

// Must equal the logged line character for character, since the tests look it up with contains()
// and indexOf() on a QStringList, which compare whole entries.
const QString quarantineNote = QStringLiteral(
    "Removing the macOS download-warning flag (quarantine) from the engine. This is safe here "
    "because the file is the official Godot build and its checksum was verified.");
const QString linuxProgram = QStringLiteral("Godot_v4.3-stable_linux.x86_64");

PlatformProfile linuxProfile() {
    return PlatformProfile::forSystem(PlatformProfile::System::Linux);
}

QString enginesFolder() {
    return EngineManager::base() + QStringLiteral("/Engine");
}

// The names in Engine/, sorted: what an install leaves behind.
QStringList engineFolderNames() {
    // Hidden and System are included so that a leftover under a dotted name or a broken link would
    // show up too. A missing Engine folder gives an empty list, which the failure tests count as
    // nothing left behind.
    return QDir(enginesFolder())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
}

void writeFile(const QString& path, const QByteArray& contents, bool executable) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executable)
        permissions |= QFileDevice::ExeOwner;
    QVERIFY(file.setPermissions(permissions));
}

// A file that cannot be opened reads as empty, so comparing with non-empty contents also fails
// when the file is missing.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class EngineInstallTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object and lies apart from the engine's base folder, so init()
    // does not empty it.
    QTemporaryDir m_downloads;
    // Replaced by init() for each run; failureOf() dereferences it, so it must be set before any
    // install.
    std::unique_ptr<LogStore> m_log;

    // Each call reuses the name engine.zip, so only the latest archive exists and a path from an
    // earlier call then points to the new contents.
    QString zipOf(const QList<ZipEntry>& entries) {
        const QString path = m_downloads.filePath(QStringLiteral("engine.zip"));
        QFile::remove(path);
        // QVERIFY expands to a plain return and cannot be used in a function that gives back a
        // QString, so a write failure ends the program here.
        if (!ZipWriter::write(path, entries))
            qFatal("the test archive could not be written");
        return path;
    }

    // Runs the install to its end and gives the description of the error it fails with, or
    // nothing; the log's queued entries have arrived afterwards.
    QString failureOf(const QString& zip, const EngineSpec& spec,
                      const PlatformProfile& profile = linuxProfile()) {
        QString failure;
        try {
            // The Cancellation is fresh and nothing here triggers it, so the install runs until it
            // finishes or fails.
            zindle::test::awaitTask(EngineManager::install(zip, spec, *m_log, profile,
                                                           std::make_shared<const Cancellation>()));
        } catch (const LauncherError& error) {
            failure = error.description();
        }
        // Without this turn of the event loop, entries still queued for the log would be missing
        // from lines() when the caller checks them.
        QCoreApplication::processEvents();
        return failure;
    }

private Q_SLOTS:
    // A new log for each run keeps lines of an earlier install from satisfying, or breaking, a
    // check on the note.
    void init() {
        QDir(EngineManager::base()).removeRecursively();
        m_log = std::make_unique<LogStore>();
    }

    void installWithAProgramPutsTheEngineInPlace() {
        const EngineSpec spec = EngineManager::godot4(linuxProfile());
        const QString zip = zipOf({ZipEntry::executable(linuxProgram, "engine 4.3"),
                                   ZipEntry::file(QStringLiteral("README.txt"), "read me")});
        QCOMPARE(failureOf(zip, spec), QString());

        const QString program = EngineManager::engineFolder(spec) + QLatin1Char('/') + linuxProgram;
        QCOMPARE(EngineManager::executable(spec, linuxProfile()), program);
        QCOMPARE(contentsOf(program), QByteArray("engine 4.3"));
        // Exactly one name may remain, so the .staging folder has to be gone after a success as
        // well.
        QCOMPARE(engineFolderNames(), QStringList{QStringLiteral("4.3-stable")});
        // Linux has no download-warning flag: nothing about it is logged.
        for (const QString& line : m_log->lines())
            QVERIFY2(!line.contains(QStringLiteral("quarantine")), qPrintable(line));
        // The archive belongs to the caller: installing reads it and leaves it where it was.
        QVERIFY(QFile::exists(zip));
    }

    void installWithoutAProgramLeavesNoEngineFolder_data() {
        QTest::addColumn<QList<ZipEntry>>("entries");
        QTest::newRow("only a text file")
            << QList<ZipEntry>{ZipEntry::file(QStringLiteral("README.txt"), "read me")};
        // Mode 0644 has no execute bit. The row relies on unpacking keeping the archive's modes
        // and not making files executable by itself.
        QTest::newRow("program without execute bits")
            << QList<ZipEntry>{ZipEntry::file(linuxProgram, "engine", 0644)};
        QTest::newRow("program one folder down")
            << QList<ZipEntry>{ZipEntry::executable("bin/" + linuxProgram, "engine")};
        // An archive without entries has to end in the same "not found" message as the others, not
        // in an unpacking error.
        QTest::newRow("empty archive") << QList<ZipEntry>{};
    }

    void installWithoutAProgramLeavesNoEngineFolder() {
        QFETCH(QList<ZipEntry>, entries);
        const EngineSpec spec = EngineManager::godot4(linuxProfile());
        QCOMPARE(failureOf(zipOf(entries), spec),
                 QStringLiteral("The Godot app was not found after unpacking."));
        QVERIFY(!EngineManager::executable(spec, linuxProfile()));
        QCOMPARE(engineFolderNames(), QStringList{});
        QVERIFY(!m_log->lines().contains(quarantineNote));
    }

    // The note is logged although the install fails for want of an app, which shows that the
    // quarantine step comes before the search for the program. Moving it after the search would
    // break the last check.
    void macInstallWithoutTheAppFailsAfterTheQuarantineStep() {
        const PlatformProfile mac = PlatformProfile::forSystem(PlatformProfile::System::MacOS);
        const EngineSpec spec = EngineManager::godot4(mac);
        QCOMPARE(
            failureOf(zipOf({ZipEntry::file(QStringLiteral("README.txt"), "read me")}), spec, mac),
            QStringLiteral("The Godot app was not found after unpacking."));
        QVERIFY(!EngineManager::executable(spec, mac));
        QCOMPARE(engineFolderNames(), QStringList{});
        QVERIFY(m_log->lines().contains(quarantineNote));
    }

    void failedUnpackingLeavesNoEngineFolder() {
        const EngineSpec spec = EngineManager::godot3(linuxProfile());
        const QString zip = m_downloads.filePath(QStringLiteral("broken.zip"));
        writeFile(zip, QByteArray("this is not a zip archive").repeated(100), false);
        // Only the opening of the message is compared; what follows it is left open.
        QVERIFY(failureOf(zip, spec).startsWith(QStringLiteral("Unpacking the download failed")));
        QVERIFY(!EngineManager::executable(spec, linuxProfile()));
        QCOMPARE(engineFolderNames(), QStringList{});
        QVERIFY(!m_log->lines().contains(quarantineNote));
    }

    // Any error will do here. What counts is that no folder, staging included, remains for an
    // archive that was never there.
    void missingArchiveLeavesNoEngineFolder() {
        const EngineSpec spec = EngineManager::godot3(linuxProfile());
        QVERIFY(!failureOf(m_downloads.filePath(QStringLiteral("absent.zip")), spec).isEmpty());
        QCOMPARE(engineFolderNames(), QStringList{});
    }

    // The old folder is replaced, not merged. If old-godot stayed beside the new program, the
    // folder would hold two executables and the lookup could return the old one.
    void reinstallReplacesTheOldEngineFolder() {
        const EngineSpec spec = EngineManager::godot4(linuxProfile());
        const QString folder = EngineManager::engineFolder(spec);
        writeFile(folder + QStringLiteral("/old-godot"), "old engine", true);
        writeFile(folder + QStringLiteral("/old-data/pack.pck"), "old data", false);

        QCOMPARE(failureOf(zipOf({ZipEntry::executable(linuxProgram, "new engine")}), spec),
                 QString());
        QCOMPARE(EngineManager::executable(spec, linuxProfile()),
                 folder + QLatin1Char('/') + linuxProgram);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{linuxProgram});
        QCOMPARE(engineFolderNames(), QStringList{QStringLiteral("4.3-stable")});
    }

    void failedReinstallKeepsTheOldEngine() {
        const EngineSpec spec = EngineManager::godot4(linuxProfile());
        const QString oldProgram = EngineManager::engineFolder(spec) + QStringLiteral("/godot");
        writeFile(oldProgram, "old engine", true);

        // The archive unpacks but holds no program, so the failure comes late. The old engine must
        // still be in place then, which means it may be swapped out only after the new one has
        // passed the check.
        QVERIFY(
            !failureOf(zipOf({ZipEntry::file(QStringLiteral("README.txt"), "x")}), spec).isEmpty());
        QCOMPARE(EngineManager::executable(spec, linuxProfile()), oldProgram);
        QCOMPARE(contentsOf(oldProgram), QByteArray("old engine"));
        QCOMPARE(engineFolderNames(), QStringList{QStringLiteral("4.3-stable")});
    }

    // The staging folder is a sibling, Engine/4.3-stable.staging, which the lookup must not read.
    // The install must also clear it before unpacking: if stale-godot were still there, it would
    // pass for the program of an archive holding only a README.
    void leftoverStagingFromAnEarlierRunDoesNotCount() {
        const EngineSpec spec = EngineManager::godot4(linuxProfile());
        const QString staging = EngineManager::engineFolder(spec) + QStringLiteral(".staging");
        writeFile(staging + QStringLiteral("/stale-godot"), "stale", true);
        QVERIFY(!EngineManager::executable(spec, linuxProfile()));

        QCOMPARE(failureOf(zipOf({ZipEntry::file(QStringLiteral("README.txt"), "x")}), spec),
                 QStringLiteral("The Godot app was not found after unpacking."));
        // The staging folder is removed after the failure too, so nothing piles up between
        // attempts.
        QCOMPARE(engineFolderNames(), QStringList{});
    }

    // Godot 3 is put in place by hand and Godot 4 by an install. Replacing one version's folder
    // must not touch its neighbour in Engine/.
    void otherEnginesAreLeftAlone() {
        const EngineSpec godot3 = EngineManager::godot3(linuxProfile());
        const EngineSpec godot4 = EngineManager::godot4(linuxProfile());
        writeFile(EngineManager::engineFolder(godot3) + QStringLiteral("/godot3"), "3", true);
        QCOMPARE(failureOf(zipOf({ZipEntry::executable(linuxProgram, "4")}), godot4), QString());
        QVERIFY(EngineManager::executable(godot3, linuxProfile()));
        QVERIFY(EngineManager::executable(godot4, linuxProfile()));
    }

    // Where the macOS tool does not exist, the step cannot do its work, yet the install goes on
    // and succeeds. The note is logged all the same.
    void macBundleInstallsDespiteAMissingQuarantineTool() {
        const PlatformProfile mac = PlatformProfile::forSystem(PlatformProfile::System::MacOS);
        const EngineSpec spec = EngineManager::godot4(mac);
        QCOMPARE(failureOf(zipOf({ZipEntry::directory(QStringLiteral("Godot.app/")),
                                  ZipEntry::file(QStringLiteral("Godot.app/Contents/Info.plist"),
                                                 "<plist/>"),
                                  ZipEntry::executable(
                                      QStringLiteral("Godot.app/Contents/MacOS/Godot"), "engine")}),
                           spec, mac),
                 QString());
        QCOMPARE(EngineManager::executable(spec, mac),
                 EngineManager::engineFolder(spec) +
                     QStringLiteral("/Godot.app/Contents/MacOS/Godot"));
        QVERIFY(m_log->lines().contains(quarantineNote));
    }

    void quarantineOutputIsLoggedAndItsStatusIgnored() {
        // Starts from the Linux profile and changes only the two quarantine fields, so these, and
        // not the system, switch the step on.
        PlatformProfile profile = linuxProfile();
        profile.quarantineProgram = zindle::test::testProgram(QStringLiteral("zindle_writer"));
        // The helper is told to print one line and to exit with 3. A non-zero status from this
        // step must not fail the install.
        profile.quarantineArguments = {QStringLiteral("out:flag removed\\n"),
                                       QStringLiteral("exit:3")};
        const EngineSpec spec = EngineManager::godot3(profile);
        QCOMPARE(failureOf(zipOf({ZipEntry::executable(QStringLiteral("Godot_v3.5.3-stable_x11.64"),
                                                       "3")}),
                           spec, profile),
                 QString());
        QVERIFY(EngineManager::executable(spec, profile));
        const QStringList& lines = m_log->lines();
        const qsizetype note = lines.indexOf(quarantineNote);
        QVERIFY(note >= 0);
        // The tool's output has to follow the note directly. Should it be missing, indexOf gives
        // -1, which cannot equal note + 1 because note is at least 0.
        QCOMPARE(lines.indexOf(QStringLiteral("flag removed")), note + 1);
    }
};

ZINDLE_TEST_MAIN(EngineInstallTest)
#include "tst_engineinstall.moc"
