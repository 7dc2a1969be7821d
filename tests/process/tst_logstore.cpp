/*
 * Pins down how LogStore takes entries in and reports them. Calls to append, appendBlock and clear
 * queue steps, from the main thread or another, and the event loop of the main thread carries them
 * out in the order of the calls. Entries are trimmed of line breaks, repaired and cut to a length,
 * and the oldest leave once the count or the byte total passes its bound. Mirror rebuilds the list
 * from the signals alone, so that tests can compare it with the real one.
 */
#include "process/LogLine.h"
#include "process/LogStore.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <memory>

using zindle::LogStore;
namespace LogLine = zindle::LogLine;

namespace {

// What a view that follows the log only through its incremental signals shows.
struct Mirror {
    // The lambdas keep this, so a Mirror must stay where it was built; the context object ends the
    // connections when it is destroyed. Declare it after its log so that it goes first.
    explicit Mirror(const LogStore& log) {
        QObject::connect(&log, &LogStore::entriesRemovedFromFront, &context,
                         [this](qsizetype n) { lines.remove(0, n); });
        // Reads the new entries from the end of the log, so the signal has to come after they are
        // stored, and n may count no entry that the bound has already dropped.
        QObject::connect(&log, &LogStore::entriesAppended, &context, [this, &log](qsizetype n) {
            for (qsizetype i = log.lines().size() - n; i < log.lines().size(); ++i)
                lines.append(log.lines().at(i));
        });
        QObject::connect(&log, &LogStore::cleared, &context, [this] { lines.clear(); });
    }
    QObject context;
    QStringList lines;
};

} // namespace

class LogStoreTest : public QObject {
    Q_OBJECT

private:
    // Runs the queued main-thread steps.
    static void settle() { QCoreApplication::processEvents(); }

private Q_SLOTS:
    void entryIsNotVisibleUntilTheMainThreadRunsItsStep() {
        LogStore log;
        log.append(QStringLiteral("first"));
        QVERIFY(log.lines().isEmpty());
        settle();
        QCOMPARE(log.lines(), QStringList{QStringLiteral("first")});
    }

    void trimming_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("entry");
        QTest::newRow("line feeds and CRLF around") << QStringLiteral("\n\nabc\r\n") << "abc";
        QTest::newRow("break inside stays") << QStringLiteral("a\nb") << "a\nb";
        QTest::newRow("empty") << QString() << "";
        // Text made of breaks alone becomes an empty entry; it is not dropped.
        QTest::newRow("only breaks") << QStringLiteral("\r\n\n\u2028") << "";
        QTest::newRow("spaces and tabs stay") << QStringLiteral(" \tx\t ") << " \tx\t ";
        QTest::newRow("vertical tab and form feed") << QStringLiteral("\x0b\x0cx\x0c\x0b") << "x";
        QTest::newRow("next line, line and paragraph separators")
            << QStringLiteral("\u0085\u2028x\u2029\u0085") << "x";
        // Trimming takes breaks from the ends and stops at the first other character, so the
        // spaces stay.
        QTest::newRow("space shields inner break") << QStringLiteral("\n x \n") << " x ";
        QTest::newRow("other unicode space stays")
            << QStringLiteral("\u00a0x\u00a0") << QStringLiteral("\u00a0x\u00a0");
    }

    void trimming() {
        QFETCH(QString, text);
        QFETCH(QString, entry);
        LogStore log;
        log.append(text);
        settle();
        QCOMPARE(log.lines(), QStringList{entry});
    }

    void keepsTheNewest3000InOneLeadingRemoval() {
        LogStore log;
        for (int i = 0; i < 3000; ++i)
            log.append(QString::number(i));
        settle();
        QCOMPARE(log.lines().size(), 3000);
        // The spies are attached after the log is full, so they count just the step that overflows
        // it.
        QSignalSpy removed(&log, &LogStore::entriesRemovedFromFront);
        QSignalSpy appended(&log, &LogStore::entriesAppended);
        log.append(QStringLiteral("3000"));
        settle();
        QCOMPARE(log.lines().size(), 3000);
        QCOMPARE(log.lines().first(), QStringLiteral("1"));
        QCOMPARE(log.lines().last(), QStringLiteral("3000"));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().first().value<qsizetype>(), qsizetype(1));
        QCOMPARE(appended.first().first().value<qsizetype>(), qsizetype(1));
    }

    void manyQueuedAppendsKeepOrderAndBound() {
        LogStore log;
        for (int i = 0; i < 10'000; ++i)
            log.append(QString::number(i));
        settle();
        QCOMPARE(log.lines().size(), 3000);
        // Of 0 to 9999 the last 3000 are left, so index 0 holds 7000.
        for (int i = 0; i < 3000; ++i)
            QCOMPARE(log.lines().at(i), QString::number(7000 + i));
    }

    void blocksOfLinesAreEntriesInOrder() {
        LogStore log;
        log.append(QStringLiteral("first"));
        // Three lines: a loses its carriage return, the second is empty, and the lone lead byte
        // \xc3 becomes the replacement character.
        log.appendBlock("a\r\n\n\xc3\n");
        QVERIFY(log.lines().isEmpty());
        settle();
        // Each line one entry, trimmed, ill-formed bytes repaired.
        QCOMPARE(log.lines(), (QStringList{QStringLiteral("first"), QStringLiteral("a"), QString(),
                                           QStringLiteral("\ufffd")}));
        // The clear takes the block queued before it along with the stored entries, and the empty
        // block further down adds no entry.
        log.appendBlock("x\n");
        log.clear();
        log.appendBlock("c\nd\n");
        log.append(QStringLiteral("e"));
        log.appendBlock({});
        settle();
        QCOMPARE(log.lines(),
                 (QStringList{QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")}));
    }

    void aFloodOfBlocksKeepsTheNewestInOrder() {
        LogStore log;
        const Mirror view(log);
        const QStringList& mirror = view.lines;
        int next = 0;
        // The rounds queue 5, 8, 11 and 14 blocks of 700 to 2800 lines. The first makes 700 + 1400
        // + 2100 + 2800 + 700 = 7700 entries, of which 4700 to 7699 remain.
        for (int round = 0; round < 4; ++round) {
            // Blocks of many sizes, some queued while the main thread does not run.
            for (int blocks = 0; blocks < 5 + round * 3; ++blocks) {
                QByteArray block;
                for (int i = 0; i < 700 * (blocks % 4 + 1); ++i)
                    block += QByteArray::number(next++) + '\n';
                log.appendBlock(block);
            }
            settle();
            QCOMPARE(mirror, log.lines());
            QCOMPARE(log.lines().size(), qMin<qsizetype>(next, LogStore::maxLines));
            // An entry's text is its running number, so the newest is next - 1 and a gap or swap
            // shows at once.
            for (qsizetype i = 0; i < log.lines().size(); ++i)
                QCOMPARE(log.lines().at(i), QString::number(next - log.lines().size() + i));
        }
    }

    void aLongEntryIsStoredCutWithTheCountLeftOut_data() {
        QTest::addColumn<bool>("asBlock");
        QTest::newRow("appended text") << false;
        QTest::newRow("a line of a block") << true;
    }
    void aLongEntryIsStoredCutWithTheCountLeftOut() {
        QFETCH(bool, asBlock);
        LogStore log;
        const qsizetype length = 1'000'000;
        const qsizetype kept = LogLine::maxBytes - 48;
        if (asBlock)
            log.appendBlock(QByteArray(length, 'x') + "\nshort\n");
        else
            log.append(QString(length, QLatin1Char('x')));
        log.append(QString(LogLine::maxBytes, QLatin1Char('y')));
        settle();
        const QString cut = QString(kept, QLatin1Char('x')) +
                            QStringLiteral(" [\u2026 %1 bytes left out]").arg(length - kept);
        QCOMPARE(log.lines().first(), cut);
        // At the bound an entry is kept whole.
        QCOMPARE(log.lines().last(), QString(LogLine::maxBytes, QLatin1Char('y')));
        // Two entries of at most LogLine::maxBytes, plus the 5 bytes of short when the block was
        // used.
        QVERIFY(log.byteCount() <= 2 * LogLine::maxBytes + 5);
    }

    void theWholeLogIsBoundedInBytes_data() {
        QTest::addColumn<bool>("asBlocks");
        QTest::newRow("appended texts") << false;
        QTest::newRow("blocks") << true;
    }
    void theWholeLogIsBoundedInBytes() {
        QFETCH(bool, asBlocks);
        LogStore log;
        // 300 lines of 100 KB: each is stored cut, and only the newest fit in the bound.
        const QByteArray big(100'000, 'b');
        for (int i = 0; i < 300; ++i) {
            const QByteArray line = QByteArray::number(i) + ' ' + big;
            if (asBlocks)
                log.appendBlock(line + '\n');
            else
                log.append(QString::fromLatin1(line));
            // Draining after every 50 lines mixes long queues with a log that already holds
            // entries.
            if (i % 50 == 49)
                settle();
        }
        settle();
        QVERIFY(log.byteCount() <= LogStore::maxBytes);
        qsizetype sum = 0;
        // The count covers the UTF-8 bytes of the entries and nothing for separators.
        for (const QString& line : log.lines())
            sum += LogLine::utf8Size(line);
        QCOMPARE(log.byteCount(), sum);
        // As many of the newest as fit, in order, the last one last.
        QCOMPARE(log.lines().size(), LogStore::maxBytes / LogLine::maxBytes);
        QVERIFY(log.lines().last().startsWith(QStringLiteral("299 b")));
        QVERIFY(
            log.lines().first().startsWith(QStringLiteral("%1 b").arg(300 - log.lines().size())));
        // A clear empties the count as well.
        log.clear();
        settle();
        QCOMPARE(log.byteCount(), 0);
    }

    void appendThenClearLeavesEmpty() {
        LogStore log;
        log.append(QStringLiteral("old"));
        settle();
        log.append(QStringLiteral("a"));
        log.clear();
        settle();
        QVERIFY(log.lines().isEmpty());
    }

    void clearThenAppendLeavesTheNewEntry() {
        LogStore log;
        log.append(QStringLiteral("old"));
        settle();
        log.clear();
        log.append(QStringLiteral("new"));
        settle();
        QCOMPARE(log.lines(), QStringList{QStringLiteral("new")});
    }

    void stepsFromABackgroundThreadKeepTheirOrder() {
        LogStore log;
        log.append(QStringLiteral("before"));
        // QThread::create hands the thread to the caller, hence the unique_ptr. It must have
        // finished before it is destroyed, which the wait below checks.
        std::unique_ptr<QThread> worker(QThread::create([&log] {
            log.append(QStringLiteral("a"));
            log.clear();
            log.append(QStringLiteral("b"));
            log.append(QStringLiteral("c"));
        }));
        worker->start();
        QVERIFY(worker->wait(10'000));
        QVERIFY(log.lines().isEmpty()); // nothing runs off the main thread
        settle();
        // The entry before was queued earlier than the worker's clear, so it goes together with a.
        QCOMPARE(log.lines(), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));

        std::unique_ptr<QThread> second(QThread::create([&log] {
            log.append(QStringLiteral("d"));
            log.clear();
        }));
        second->start();
        QVERIFY(second->wait(10'000));
        settle();
        QVERIFY(log.lines().isEmpty());
    }

    void signalsLetAViewFollowIncrementally() {
        LogStore log;
        const Mirror view(log);
        const QStringList& mirror = view.lines;
        // From the second round on the log overflows: 2500 + 2500 entries make 2000 leave the
        // front, and the view has to follow both signals.
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 2500; ++i)
                log.append(QStringLiteral("%1-%2").arg(round).arg(i));
            settle();
            QCOMPARE(mirror, log.lines());
        }
        // Here the view meets a clear between two appends queued together; x must not survive in
        // it.
        log.append(QStringLiteral("x"));
        log.clear();
        log.append(QStringLiteral("y"));
        settle();
        QCOMPARE(mirror, log.lines());
        QCOMPARE(mirror, QStringList{QStringLiteral("y")});
    }
};

ZINDLE_TEST_MAIN(LogStoreTest)
#include "tst_logstore.moc"
