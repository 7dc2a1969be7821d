/*
 * Checks that temporary folders are created new under a parent folder, and that clearing leftovers
 * spares a folder whose owner still runs until a day has passed. The helpers build folders by
 * hand, with a chosen name and owner id, to set up leftovers that no living process would leave.
 * Everything happens in one parent folder below the temporary path, which init removes before each
 * test.
 */
#include "platform/TemporaryFolders.h"

#include "TestEnvironment.h"
#include "TestFiles.h"
#include "platform/FileOperations.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace TemporaryFolders = zindle::TemporaryFolders;
using zindle::test::writeFile;

namespace {

// The folder the temporary folders go in, not made yet when a test starts.
QString parentFolder() {
    return QDir::tempPath() + QStringLiteral("/downloads");
}

// Sorted by name, so tests can compare with a list in fixed order. Hidden entries are not listed.
QStringList temporaryEntries() {
    return QDir(parentFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// The id of a process that has ended and been reaped.
qint64 endedProcessId() {
    QProcess process;
    process.start(QStringLiteral("/bin/true"));
    if (!process.waitForStarted())
        return 0;
    // Read while the process object still knows it: QProcess gives 0 as the id once the process
    // has ended.
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

// An empty owner leaves the owner file out. The partial download gives the folder contents, so
// removing it means removing a tree.
QString makeFolder(const QString& name, const QByteArray& owner) {
    const QString path = parentFolder() + QLatin1Char('/') + name;
    QDir().mkpath(path);
    if (!owner.isEmpty())
        writeFile(path + QStringLiteral("/.zindle-owner"), owner);
    writeFile(path + QStringLiteral("/game.zip"), "partial");
    return path;
}

} // namespace

class TemporaryFoldersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // QDir::tempPath follows TMPDIR, so this makes sure that the removal below works in a
        // folder set for the test and not in the system's shared one.
        QVERIFY(!qEnvironmentVariable("TMPDIR").isEmpty());
        QVERIFY(zindle::FileOperations::removePath(parentFolder()));
    }

    void createdFolderIsNewEmptyAndOwned() {
        QVERIFY(!QFileInfo::exists(parentFolder()));
        const QString first = TemporaryFolders::create(parentFolder());
        const QString second = TemporaryFolders::create(parentFolder());
        QVERIFY(first != second);
        QCOMPARE(QFileInfo(first).path(), parentFolder());
        QVERIFY(QFileInfo(first).fileName().contains(QRegularExpression(
            QStringLiteral("^zindle-[0-9A-F]{8}-([0-9A-F]{4}-){3}[0-9A-F]{12}$"))));
        // Without QDir::Hidden a file whose name starts with a dot is not listed, so an owner file
        // does not count as content.
        QCOMPARE(QDir(first).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
        // This launcher runs, so its folders stay.
        TemporaryFolders::removeStale(parentFolder());
        QVERIFY(QFileInfo(first).isDir() && QFileInfo(second).isDir());
    }

    void staleFoldersGo() {
        const qint64 ended = endedProcessId();
        QVERIFY(ended > 0);
        QVERIFY(!TemporaryFolders::processRuns(ended));
        const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
        const QString running =
            makeFolder(QStringLiteral("zindle-00000000-0000-0000-0000-000000000001"), self);
        makeFolder(QStringLiteral("zindle-00000000-0000-0000-0000-000000000002"),
                   QByteArray::number(ended));
        // Nothing tells whether this one is in use, so the first pass leaves it and only its age
        // removes it.
        const QString noOwner =
            makeFolder(QStringLiteral("zindle-00000000-0000-0000-0000-000000000003"), {});
        // The owner has ended, but the name has no id after the prefix, so the folder survives
        // both passes.
        makeFolder(QStringLiteral("zindle-notes"), QByteArray::number(ended));

        TemporaryFolders::removeStale(parentFolder());
        QCOMPARE(temporaryEntries(),
                 (QStringList{QFileInfo(running).fileName(), QFileInfo(noOwner).fileName(),
                              QStringLiteral("zindle-notes")}));

        // A day later even a folder whose owner seems to run is a leftover (its id was reused).
        TemporaryFolders::removeStale(parentFolder(),
                                      QDateTime::currentDateTime().addDays(1).addSecs(60));
        // The extra 60 seconds above put folders made a moment ago clearly past the day.
        QCOMPARE(temporaryEntries(), QStringList{QStringLiteral("zindle-notes")});
    }
};

ZINDLE_TEST_MAIN(TemporaryFoldersTest)
#include "tst_temporaryfolders.moc"
