/*
 * Checks that a LogFile carries the entries of a LogStore into a file once start has been called,
 * and what it does with links, the log's bound, a second run and a path it cannot write. The usual
 * path through a test is to append to the log, let queued steps run with settle, flush the file
 * and read it back. init gives each test a fresh folder and log.
 */
#include "process/LogFile.h"
#include "process/LogStore.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace zindle;

namespace {

// The marker for a missing file differs from an empty text, so comparing with an empty QString
// also proves that the file exists.
QString contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

// Lets the log run its queued steps.
void settle() {
    // The second pass is for steps that were queued during the first.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class LogFileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Each LogFile is bound to this log and is a local of its test, so it is gone before cleanup
    // drops the log.
    std::unique_ptr<LogStore> log;
    QString path;

private Q_SLOTS:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        // The folder does not exist yet: the file makes it.
        path = dir->filePath(QStringLiteral("state/zindle/last-run.log"));
        log = std::make_unique<LogStore>();
    }

    void cleanup() {
        log.reset();
        dir.reset();
    }

    void nothingIsWrittenBeforeARunStarts() {
        LogFile file(*log, path);
        log->append(QStringLiteral("before any run"));
        settle();
        // Even an explicit flush must not make the file before start.
        file.flush();
        QVERIFY(!QFileInfo::exists(path));
    }

    void entriesAreWrittenAsTheyArrive() {
        LogFile file(*log, path);
        file.start();
        // start alone has made the missing folders and an empty file.
        QCOMPARE(contents(path), QString());
        log->append(QStringLiteral("first"));
        log->append(QStringLiteral("with\nbreak"));
        // Within a moment, without anything asking for it.
        QTRY_COMPARE_WITH_TIMEOUT(contents(path), QStringLiteral("first\nwith\nbreak\n"), 5'000);
        log->appendBlock(QByteArray("third\nfourth\n"));
        QTRY_COMPARE_WITH_TIMEOUT(contents(path),
                                  QStringLiteral("first\nwith\nbreak\nthird\nfourth\n"), 5'000);
    }

    void aLinkInThePlaceOfTheFileIsReplacedNotFollowed() {
        const QString target = dir->filePath(QStringLiteral("precious.txt"));
        {
            QFile precious(target);
            QVERIFY(precious.open(QIODevice::WriteOnly));
            precious.write("keep me\n");
        }
        // The folder is made by hand here, because the link must be in place before start.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(QFile::link(target, path));
        LogFile file(*log, path);
        file.start();
        log->append(QStringLiteral("a run"));
        settle();
        file.flush();
        QCOMPARE(contents(target), QStringLiteral("keep me\n"));
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(contents(path), QStringLiteral("a run\n"));
        // A link that takes the file's place during the run is not written through either.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(target, path));
        log->append(QStringLiteral("more"));
        settle();
        file.flush();
        // Only the target is checked here; what stands at path by now is left open.
        QCOMPARE(contents(target), QStringLiteral("keep me\n"));
    }

    void theFileKeepsOnlyTheEntriesTheLogKeeps() {
        LogFile file(*log, path);
        file.start();
        for (int i = 0; i < LogStore::maxLines + 500; ++i)
            log->append(QStringLiteral("line %1").arg(i));
        settle();
        file.flush();
        // The file ends with a line feed, which would otherwise add an empty last part and make
        // the count one too high.
        const QStringList lines = contents(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), LogStore::maxLines);
        QCOMPARE(lines.first(), QStringLiteral("line 500"));
        QCOMPARE(lines.last(), QStringLiteral("line %1").arg(LogStore::maxLines + 499));
        // More output at the bound still leaves the newest maxLines.
        log->append(QStringLiteral("newest"));
        settle();
        file.flush();
        const QStringList after = contents(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(after.size(), LogStore::maxLines);
        QCOMPARE(after.first(), QStringLiteral("line 501"));
        QCOMPARE(after.last(), QStringLiteral("newest"));
    }

    void theNextRunReplacesTheFile() {
        LogFile file(*log, path);
        file.start();
        log->append(QStringLiteral("old run"));
        settle();
        file.flush();
        QCOMPARE(contents(path), QStringLiteral("old run\n"));

        // As a run starts: the file goes, then the log is cleared and the new run logs.
        file.start();
        // The log still holds "old run" at this point, yet the file is empty: start does not copy
        // entries that are already there.
        QCOMPARE(contents(path), QString());
        log->clear();
        log->append(QStringLiteral("new run"));
        settle();
        file.flush();
        QCOMPARE(contents(path), QStringLiteral("new run\n"));
    }

    void whatIsLeftIsWrittenWhenTheFileCloses() {
        {
            LogFile file(*log, path);
            file.start();
            log->append(QStringLiteral("last words"));
            // No flush follows, so whatever is not on disk yet has to be written by the destructor
            // at the end of this block.
            settle();
        }
        QCOMPARE(contents(path), QStringLiteral("last words\n"));
    }

    void aFileThatCannotBeWrittenIsSaidOnceInTheLog() {
        // A regular file where the folder should be.
        QFile blocker(dir->filePath(QStringLiteral("state")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        LogFile file(*log, path);
        file.start();
        log->append(QStringLiteral("entry"));
        settle();
        // The complaint is a log entry itself and so would be written to the file too. Without the
        // limit of one, each failed attempt could add another entry; the second flush checks that
        // it does not.
        file.flush();
        file.flush();
        settle();
        const QString complaint =
            QStringLiteral("The log could not be saved to ") + path + QLatin1Char('.');
        QCOMPARE(log->lines().count(complaint), 1);
        // An entry that cannot be saved still stays in the log.
        QVERIFY(log->lines().contains(QStringLiteral("entry")));
    }
};

ZINDLE_TEST_MAIN(LogFileTest)
#include "tst_logfile.moc"
