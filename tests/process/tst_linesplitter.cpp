#include "process/LineSplitter.h"

#include "TestEnvironment.h"

#include <QTest>

using zindle::LineSplitter;

namespace {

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
        QCOMPARE(splitter.takeCompleteLines("e\r\n\nf"), QByteArray("de\r\n\n"));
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
        const QByteArray output = "a\xe2\x82\xac"
                                  "b\n\xc3\xa7"
                                  "d\r\n\xff\n\n"
                                  "e";
        const Split whole = splitAll({output});
        QCOMPARE(whole.lines, (QStringList{QStringLiteral("a€b"), QStringLiteral("çd\r"),
                                           QStringLiteral("\uFFFD"), ""}));
        QCOMPARE(whole.flushed, QStringLiteral("e"));
        for (qsizetype cut = 0; cut <= output.size(); ++cut) {
            const Split split = splitAll({output.left(cut), output.mid(cut)});
            QCOMPARE(split.lines, whole.lines);
            QCOMPARE(split.flushed, whole.flushed);
        }
    }

    void longLineInManyChunksArrivesWhole() {
        LineSplitter splitter;
        QStringList lines;
        const auto collect = [&](const QString& line) { lines.append(line); };
        const QByteArray chunk(65536, 'x');
        const int chunks = 128;
        for (int i = 0; i < chunks; ++i)
            splitter.feed(chunk, collect);
        QVERIFY(lines.isEmpty());
        splitter.feed("y\nz", collect);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().size(), chunk.size() * chunks + 1);
        QVERIFY(lines.first().endsWith(QStringLiteral("xy")));
        QCOMPARE(splitter.flush(), QStringLiteral("z"));
        QCOMPARE(splitter.flush(), std::nullopt);
    }
};

ZINDLE_TEST_MAIN(LineSplitterTest)
#include "tst_linesplitter.moc"
