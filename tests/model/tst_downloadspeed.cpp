#include "model/DownloadSpeed.h"

#include "TestEnvironment.h"

#include <QList>
#include <QPair>
#include <QTest>

using namespace zindle;

using Report = QPair<qint64, double>; // bytes written so far, seconds since the start

Q_DECLARE_METATYPE(QList<Report>)

class DownloadSpeedTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The speed after each report, in bytes per second.
    void speedCountsOnlyTheBytesReceivedSinceTheStart_data() {
        QTest::addColumn<QList<Report>>("reports");
        QTest::addColumn<QList<qint64>>("speeds");
        QTest::newRow("a download from nothing")
            << QList<Report>{{0, 0.0}, {500'000, 1.0}, {2'000'000, 2.0}}
            << QList<qint64>{0, 500'000, 1'000'000};
        // 60 MB were there from an earlier run: the first figure is nothing yet, not 600 MB/s.
        QTest::newRow("taken up at 60 MB")
            << QList<Report>{{60'000'000, 0.0}, {61'000'000, 1.0}, {64'000'000, 2.0}}
            << QList<qint64>{0, 1'000'000, 2'000'000};
        // A retry within the download goes on from what is there: nothing is counted twice.
        QTest::newRow("a retry taking up where the cut left off")
            << QList<Report>{{0, 0.0}, {800'000, 1.0}, {800'000, 2.0}, {1'200'000, 4.0}}
            << QList<qint64>{0, 800'000, 400'000, 300'000};
        // The kept bytes were of another version of the file: every byte from the new start
        // arrived in this run.
        QTest::newRow("starting over")
            << QList<Report>{{50'000'000, 0.0}, {51'000'000, 1.0}, {0, 1.0}, {1'000'000, 2.0}}
            << QList<qint64>{0, 1'000'000, 1'000'000, 1'000'000};
        // A few milliseconds in, the time counts as a tenth of a second.
        QTest::newRow("the first moments")
            << QList<Report>{{10'000'000, 0.0}, {10'050'000, 0.005}, {10'100'000, 0.2}}
            << QList<qint64>{0, 500'000, 500'000};
    }

    void speedCountsOnlyTheBytesReceivedSinceTheStart() {
        QFETCH(QList<Report>, reports);
        QFETCH(QList<qint64>, speeds);
        DownloadSpeed speed;
        QList<qint64> shown;
        for (const auto& [written, seconds] : reports)
            shown.append(speed.update(written, seconds));
        QCOMPARE(shown, speeds);
    }
};

ZINDLE_TEST_MAIN(DownloadSpeedTest)
#include "tst_downloadspeed.moc"
