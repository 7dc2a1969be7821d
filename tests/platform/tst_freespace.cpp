/*
 * Checks three things: the wording of a shortage message, how much room a folder reports, and the
 * check that turns too little room into a PlatformError. The wording is compared with literal text
 * first, so the disk test can build its expected text by calling shortage itself. That last test
 * needs a small mounted file system and is skipped where none can be had.
 */
#include "platform/FreeSpace.h"

#include "SmallFilesystem.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "base/PlatformError.h"

#include <QTemporaryDir>
#include <QTest>

namespace FreeSpace = zindle::FreeSpace;
using zindle::PlatformError;
using zindle::test::SmallFilesystem;

class FreeSpaceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shortageNamesFolderNeedAndFree() {
        QCOMPARE(FreeSpace::shortage(QStringLiteral("/home/ann/.cache/zindle/downloads"),
                                     75'400'000, 31'900'000),
                 QStringLiteral("There is not enough free space in /home/ann/.cache/zindle/"
                                "downloads: 75.4 MB are needed and 31.9 MB are free."));
        // Units are decimal, so 2'500'000'000 reads as 2.5 GB, while 999 stays a whole number of
        // bytes.
        QCOMPARE(FreeSpace::shortage(QStringLiteral("/data"), 2'500'000'000, 999),
                 QStringLiteral("There is not enough free space in /data: 2.5 GB are needed "
                                "and 999 bytes are free."));
    }

    void folderNotMadeYetIsAskedThroughItsParent() {
        QTemporaryDir dir;
        const std::optional<qint64> parent = FreeSpace::available(dir.path());
        QVERIFY(parent);
        QVERIFY(*parent > 0);
        const std::optional<qint64> missing =
            FreeSpace::available(dir.filePath(QStringLiteral("not/made/yet")));
        QVERIFY(missing);
        // The same file system, so close to the same figure (other writers may run meanwhile).
        QVERIFY(qAbs(*missing - *parent) < 100'000'000);
    }

    void smallDiskRefusesWhatDoesNotFit() {
        SmallFilesystem disk(1024 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.skipReason()));
        const QString folder = disk.path() + QStringLiteral("/downloads");
        const std::optional<qint64> free = FreeSpace::available(folder);
        QVERIFY(free);
        // The upper bound is the whole disk; the lower one allows the file system 124 KiB for its
        // own records.
        QVERIFY(*free <= 1024 * 1024 && *free > 900 * 1024);

        FreeSpace::ensureRoom(folder, 500 * 1024);
        try {
            FreeSpace::ensureRoom(folder, 5'000'000);
            QFAIL("5 MB fitted on a 1 MiB disk");
        } catch (const PlatformError& failure) {
            // Holds only while the free space is still the figure read above, so nothing may write
            // to the disk in between.
            QCOMPARE(failure.description(), FreeSpace::shortage(folder, 5'000'000, *free));
            QVERIFY(!failure.isCancellation());
        }

        // A write that filled the disk is told as a shortage; with room left it is not one.
        QVERIFY(
            zindle::test::writeFile(disk.path() + QStringLiteral("/fill"), QByteArray(*free, 'x')));
        // The fill file took all the bytes reported as free, so even a need of 10 bytes is short
        // now.
        QCOMPARE(FreeSpace::shortageAfterFailedWrite(folder, 10),
                 FreeSpace::shortage(folder, 10, *FreeSpace::available(folder)));
        QFile::remove(disk.path() + QStringLiteral("/fill"));
        QCOMPARE(FreeSpace::shortageAfterFailedWrite(folder, 10), std::nullopt);
    }
};

ZINDLE_TEST_MAIN(FreeSpaceTest)
#include "tst_freespace.moc"
