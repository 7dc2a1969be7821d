/*
 * Exercises the creation of per-launcher temporary folders and the removal of leftovers. Before a
 * test runs, init empties the temporary directory, so a test can compare its whole listing with
 * the names it made itself. The removal test plants folders through makeFolder, which can write an
 * owner's process id into them, then calls removeStale and looks at which names are left.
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

QStringList temporaryEntries() {
    return QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// The id of a process that has ended and been reaped.
qint64 endedProcessId() {
    QProcess process;
    process.start(QStringLiteral("/bin/true"));
    if (!process.waitForStarted())
        return 0;
    // Read the id while the process object still holds it: QProcess gives 0 once the process has
    // finished.
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

QString makeFolder(const QString& name, const QByteArray& owner) {
    const QString path = QDir::tempPath() + QLatin1Char('/') + name;
    QDir().mkpath(path);
    // An empty owner leaves the owner file out, which makes the folder one whose owner is unknown.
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
        // TMPDIR must be set before the loop below deletes what it finds: without it
        // QDir::tempPath() falls back to the system's shared directory.
        const QString temporary = qEnvironmentVariable("TMPDIR");
        QVERIFY(!temporary.isEmpty());
        for (const QString& entry : temporaryEntries())
            QVERIFY(zindle::FileOperations::removePath(temporary + QLatin1Char('/') + entry));
    }

    void createdFolderIsNewEmptyAndOwned() {
        const QString first = TemporaryFolders::create();
        const QString second = TemporaryFolders::create();
        QVERIFY(first != second);
        QCOMPARE(QFileInfo(first).path(), QDir::tempPath());
        QVERIFY(QFileInfo(first).fileName().contains(QRegularExpression(
            QStringLiteral("^zindle-[0-9A-F]{8}-([0-9A-F]{4}-){3}[0-9A-F]{12}$"))));
        // Hidden files are not listed without QDir::Hidden, so a dot file such as .zindle-owner
        // does not count against emptiness.
        QCOMPARE(QDir(first).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
        // This launcher runs, so its folders stay.
        TemporaryFolders::removeStale();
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
        const QString noOwner =
            makeFolder(QStringLiteral("zindle-00000000-0000-0000-0000-000000000003"), {});
        // The prefix matches but the rest has no id shape, so this folder must outlast both
        // removals even though its owner has ended.
        makeFolder(QStringLiteral("zindle-notes"), QByteArray::number(ended));

        TemporaryFolders::removeStale();
        QCOMPARE(temporaryEntries(),
                 (QStringList{QFileInfo(running).fileName(), QFileInfo(noOwner).fileName(),
                              QStringLiteral("zindle-notes")}));

        // A day later even a folder whose owner seems to run is a leftover (its id was reused).
        TemporaryFolders::removeStale(QDateTime::currentDateTime().addDays(1).addSecs(60));
        // The folder without an owner file goes by age as well.
        QCOMPARE(temporaryEntries(), QStringList{QStringLiteral("zindle-notes")});
    }
};

ZINDLE_TEST_MAIN(TemporaryFoldersTest)
#include "tst_temporaryfolders.moc"
