/*
 * Feeds LineSplitter with byte chunks cut at awkward places and checks the lines that come out.
 * There are two ways in: feed hands decoded lines to a callback, while takeCompleteLines returns
 * the raw bytes up to the last line feed as one block. In both, the unfinished rest is held until
 * a later chunk completes it or flush takes it. Overlong lines are cut to fit LogLine::maxBytes,
 * with a note of how many bytes are missing.
 */
#include "process/LineSplitter.h"

#include "TestEnvironment.h"

#include <QTest>

using zindle::LineSplitter;
namespace LogLine = zindle::LogLine;

namespace {

// flushed has no value when no unfinished line was held, which is different from holding an empty
// string.
struct Split {
    QStringList lines;
    std::optional<QString> flushed;
};

Split splitAll(const QList<QByteArray>& chunks) {
    LineSplitter splitter;
    Split split;
    for (const QByteArray& chunk : chunks)
        splitter.feed(chunk, [&](const QString& line) { split.lines.append(line); });
    split.flushed = splitter.flush();
    return split;
}

} // namespace

class LineSplitterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void completeLinesComeAsOneBlockPerRead() {
        LineSplitter splitter;
        QCOMPARE(splitter.takeCompleteLines("ab"), QByteArray());
        QCOMPARE(splitter.takeCompleteLines("c\nd"), QByteArray("abc\n"));
        // The block ends at the last line feed of the read, so it can carry several lines: d was
        // held, e\r\n\n completes two, and f waits. The carriage return stays in the raw bytes.
        QCOMPARE(splitter.takeCompleteLines("e\r\n\nf"), QByteArray("de\r\n\n"));
        // Two of the three bytes of a euro sign arrive behind the held f; nothing is decoded here,
        // so the split character is joined again by the next read.
        QCOMPARE(splitter.takeCompleteLines("\xe2\x82"), QByteArray());
        QCOMPARE(splitter.takeCompleteLines("\xac\n"), QByteArray("f\xe2\x82\xac\n"));
        QCOMPARE(splitter.takeCompleteLines("tail"), QByteArray());
        QCOMPARE(splitter.flush(), std::optional<QString>(QStringLiteral("tail")));
    }

    void splits_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("flushed");
        QTest::addColumn<bool>("hasTail");
        QTest::newRow("nothing") << QList<QByteArray>{} << QStringList{} << QString() << false;
        QTest::newRow("empty chunk")
            << QList<QByteArray>{""} << QStringList{} << QString() << false;
        QTest::newRow("one empty line")
            << QList<QByteArray>{"\n"} << QStringList{""} << QString() << false;
        QTest::newRow("tail without a line feed")
            << QList<QByteArray>{"a\nb"} << QStringList{"a"} << "b" << true;
        QTest::newRow("lines across chunks") << QList<QByteArray>{"ab", "c\nde", "f\n", "\n"}
                                             << QStringList{"abc", "def", ""} << QString() << false;
        // A carriage return neither ends a line nor is dropped: x\r keeps it, and the rest waits
        // as one tail.
        QTest::newRow("carriage returns are ordinary bytes")
            << QList<QByteArray>{"x\r\n", "\r", "50%\r100%"} << QStringList{"x\r"} << "\r50%\r100%"
            << true;
        QTest::newRow("character fed byte by byte")
            << QList<QByteArray>{"\xe2", "\x82", "\xac\n"} << QStringList{QStringLiteral("€")}
            << QString() << false;
        QTest::newRow("ill-formed byte across chunks")
            << QList<QByteArray>{"a\xff", "b\n"} << QStringList{QStringLiteral("a\uFFFDb")}
            << QString() << false;
        QTest::newRow("ill-formed tail") << QList<QByteArray>{"ok\n\xff"} << QStringList{"ok"}
                                         << QStringLiteral("\uFFFD") << true;
    }

    void splits() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, lines);
        QFETCH(QString, flushed);
        QFETCH(bool, hasTail);
        const Split split = splitAll(chunks);
        QCOMPARE(split.lines, lines);
        QCOMPARE(split.flushed.has_value(), hasTail);
        if (hasTail)
            QCOMPARE(*split.flushed, flushed);
    }

    void anyCutGivesTheSameLines() {
        // The literal is split after \xac and \xa7 because a hex escape swallows following hex
        // digits, and b and d are such digits.
        const QByteArray output = "a\xe2\x82\xac"
                                  "b\n\xc3\xa7"
                                  "d\r\n\xff\n\n"
                                  "e";
        const Split whole = splitAll({output});
        QCOMPARE(whole.lines, (QStringList{QStringLiteral("a€b"), QStringLiteral("çd\r"),
                                           QStringLiteral("\uFFFD"), ""}));
        QCOMPARE(whole.flushed, QStringLiteral("e"));
        // The 15 bytes give 16 cuts, including an empty first or second chunk; cuts 2 and 3 fall
        // inside the euro sign.
        for (qsizetype cut = 0; cut <= output.size(); ++cut) {
            const Split split = splitAll({output.left(cut), output.mid(cut)});
            QCOMPARE(split.lines, whole.lines);
            QCOMPARE(split.flushed, whole.flushed);
        }
    }

    void longLineInManyChunksArrivesCutWithTheCountLeftOut() {
        LineSplitter splitter;
        QStringList lines;
        const auto collect = [&](const QString& line) { lines.append(line); };
        const QByteArray chunk(65536, 'x');
        // 128 chunks of 65536 bytes make 8388608 bytes without a line feed; the callback must stay
        // silent until one arrives.
        const int chunks = 128;
        for (int i = 0; i < chunks; ++i)
            splitter.feed(chunk, collect);
        QVERIFY(lines.isEmpty());
        splitter.feed("y\nz", collect);
        QCOMPARE(lines.size(), 1);
        // The 48 bytes are room for the note: its fixed text takes 22 bytes in UTF-8, which leaves
        // 26 for the digits.
        const qsizetype kept = LogLine::maxBytes - 48;
        QCOMPARE(lines.first(),
                 QString(kept, QLatin1Char('x')) + QStringLiteral(" [\u2026 %1 bytes left out]")
                                                       .arg(chunk.size() * chunks + 1 - kept));
        QVERIFY(LogLine::utf8Size(lines.first()) <= LogLine::maxBytes);
        QCOMPARE(splitter.flush(), QStringLiteral("z"));
        QCOMPARE(splitter.flush(), std::nullopt);
    }

    // Both ways out of the splitter, and the unfinished last line, follow the same bound.
    void linesAreBoundedHoweverTheyLeave_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("expected");
        const qsizetype kept = LogLine::maxBytes - 48;
        QTest::newRow("at the bound")
            << QByteArray(LogLine::maxBytes, 'a') << QByteArray(LogLine::maxBytes, 'a');
        // Going over by one byte costs 49: the 48 reserved for the note plus the extra one.
        QTest::newRow("one byte over")
            << QByteArray(LogLine::maxBytes + 1, 'a')
            << QByteArray(kept, 'a') + " [\xe2\x80\xa6 " +
                   QByteArray::number(LogLine::maxBytes + 1 - kept) + " bytes left out]";
        // A three-byte character across the cut is left out whole.
        const QByteArray straddling =
            QByteArray(kept - 1, 'a') + "\xe2\x82\xac" + QByteArray(70'000, 'b');
        // The character starts at kept - 1, so a cut at kept would split it. Its 3 bytes join the
        // 70000 that follow, and the note says 70003.
        QTest::newRow("a character across the cut")
            << straddling
            << QByteArray(kept - 1, 'a') + " [\xe2\x80\xa6 " +
                   QByteArray::number(straddling.size() - kept + 1) + " bytes left out]";
    }
    void linesAreBoundedHoweverTheyLeave() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, expected);
        const QString want = QString::fromUtf8(expected);
        // In small reads through feed, and through the unfinished line at the end.
        {
            LineSplitter splitter;
            QStringList lines;
            for (qsizetype at = 0; at < line.size(); at += 4096)
                splitter.feed(line.mid(at, 4096), [&](const QString& l) { lines.append(l); });
            QVERIFY(lines.isEmpty());
            QCOMPARE(splitter.flush(), want);
        }
        // As blocks: one read holding the whole line, and a line that spans reads.
        for (const qsizetype firstRead : {line.size() + 1, qsizetype(1000)}) {
            LineSplitter splitter;
            const QByteArray output = line + "\nnext\n";
            QByteArray block = splitter.takeCompleteLines(output.first(firstRead));
            block += splitter.takeCompleteLines(output.sliced(firstRead));
            QCOMPARE(splitter.flush(), std::nullopt);
            // A long line inside one read is cut where the log stores it.
            const QByteArray first = block.first(block.indexOf('\n'));
            // The block may hold the line whole or already cut. Bounding must give the same text
            // either way, so text within the bound has to pass unchanged.
            QCOMPARE(QString::fromUtf8(LogLine::bounded(first, first.size())), want);
            QVERIFY(block.endsWith("\nnext\n"));
        }
    }
};

ZINDLE_TEST_MAIN(LineSplitterTest)
#include "tst_linesplitter.moc"
