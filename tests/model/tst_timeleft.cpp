/*
 * Checks the words for the time a download has left, using made-up clock readings instead of real
 * waiting. The tests pass the bytes written so far, the expected size and a time in seconds to
 * TimeLeft::update(), mostly through feed(), and compare the words it returns. One TimeLeft
 * carries its state from call to call, so successive feeds must continue where the last one
 * stopped.
 */
#include "model/TimeLeft.h"

#include "TestEnvironment.h"

#include <QTest>

using namespace zindle;

namespace {

// Feeds a download at `bytesPerSecond` for `seconds`, reporting every 100 ms; the last words.
std::optional<QString> feed(TimeLeft& left, double fromSecond, double seconds,
                            double bytesPerSecond, qint64& written, qint64 expected) {
    std::optional<QString> shown;
    // The small margin absorbs the error that adding 0.1 repeatedly builds up, which could
    // otherwise add a step: 2.5 seconds are meant to be 25 reports.
    for (double t = fromSecond; t < fromSecond + seconds - 1e-9; t += 0.1) {
        // `written` belongs to the caller and keeps growing across feeds; at 1e6 each step adds
        // 100'000 bytes.
        written += static_cast<qint64>(bytesPerSecond * 0.1);
        // Each report is stamped with the end of its step, when its bytes have arrived. Only the
        // last result survives the loop.
        shown = left.update(written, expected, t + 0.1);
    }
    return shown;
}

} // namespace

class TimeLeftTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void words_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("words");
        // Plain rounding to 5 s would give 0 here; the smallest figure shown is 5 s.
        QTest::newRow("a moment") << 1.0 << "about 5 s left";
        QTest::newRow("under a minute, by 5 s") << 43.0 << "about 45 s left";
        QTest::newRow("minutes, by 10 s") << 77.0 << "about 1 min 20 s left";
        QTest::newRow("whole minutes") << 121.0 << "about 2 min left";
        // 754 s is 12 min 34 s, nearer to 13 minutes than to 12.
        QTest::newRow("past ten minutes, by the minute") << 754.0 << "about 13 min left";
        QTest::newRow("hours, by five minutes") << 3900.0 << "about 1 h 5 min left";
    }

    void words() {
        QFETCH(double, seconds);
        QFETCH(QString, words);
        QCOMPARE(TimeLeft::words(TimeLeft::rounded(seconds)), words);
    }

    void steadySpeedGivesAnEstimateAfterAFewSeconds() {
        TimeLeft left;
        qint64 written = 0;
        const qint64 expected = 100'000'000;
        // 1 MB/s: nothing is said in the first seconds.
        QVERIFY(!feed(left, 0, 2.5, 1e6, written, expected));
        const std::optional<QString> shown = feed(left, 2.5, 2.0, 1e6, written, expected);
        // 4.5 MB done, 95.5 s left.
        QCOMPARE(shown.value_or(QString()), QStringLiteral("about 1 min 40 s left"));
        // It comes down as the download goes on.
        const std::optional<QString> later = feed(left, 4.5, 60, 1e6, written, expected);
        // At 64.5 s, 35.5 MB remain, which is 35.5 s at this speed and 35 s in steps of five.
        QCOMPARE(later.value_or(QString()), QStringLiteral("about 35 s left"));
    }

    // Taken up at 60 MB of 100 MB: the estimate comes from the speed of this run alone.
    void aResumedDownloadIsEstimatedFromWhatArrivesNow() {
        TimeLeft left;
        qint64 written = 60'000'000;
        const qint64 expected = 100'000'000;
        // This reading marks where the run begins. Counting the 60 MB as arrived in 4.5 s would
        // give over 14 MB/s and "about 5 s left".
        QVERIFY(!left.update(written, expected, 0.0));
        const std::optional<QString> shown = feed(left, 0, 4.5, 1e6, written, expected);
        // 35.5 MB to go at 1 MB/s.
        QCOMPARE(shown.value_or(QString()), QStringLiteral("about 35 s left"));
    }

    void anUnsteadySpeedGivesNoEstimate() {
        TimeLeft left;
        qint64 written = 0;
        const qint64 expected = 100'000'000;
        std::optional<QString> shown;
        // Even seconds run at 0.2 MB/s and odd ones at 4 MB/s, so the average of 2.1 MB/s
        // describes neither.
        for (int second = 0; second < 10; ++second)
            shown = feed(left, second, 1, second % 2 ? 4e6 : 0.2e6, written, expected);
        QVERIFY2(!shown, qPrintable(shown.value_or(QString())));
    }

    void aSlightlyLongerEstimateDoesNotReplaceTheShownOne() {
        TimeLeft left;
        qint64 written = 0;
        const qint64 expected = 200'000'000;
        feed(left, 0, 6, 1e6, written, expected);
        const QString shown = left.update(written, expected, 6.0).value_or(QString());
        // 6 MB are written and 194 MB remain: 194 s, rounded to 190 s.
        QCOMPARE(shown, QStringLiteral("about 3 min 10 s left"));
        // A little slower: one step longer at most, so the figure stays.
        const std::optional<QString> slower = feed(left, 6, 2, 0.96e6, written, expected);
        QCOMPARE(slower.value_or(QString()), shown);
        // Much slower: the figure follows.
        const std::optional<QString> muchSlower = feed(left, 8, 6, 0.5e6, written, expected);
        // At 0.5 MB/s alone the remaining 189 MB would take over six minutes, far more than one
        // step.
        QVERIFY(muchSlower);
        QVERIFY2(*muchSlower != shown, qPrintable(*muchSlower));
    }

    void noEstimateWithoutAKnownSize() {
        TimeLeft left;
        qint64 written = 0;
        // An expected size of 0 means unknown. Ten steady seconds would otherwise be enough for an
        // estimate.
        QVERIFY(!feed(left, 0, 10, 1e6, written, 0));
    }
};

ZINDLE_TEST_MAIN(TimeLeftTest)
#include "tst_timeleft.moc"
