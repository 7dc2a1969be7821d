/*
 * Checks the announced download size, first as plain wording and then as a real AppModel obtains
 * it from a local test server with HEAD requests. A test sets the server's routes before it
 * creates the model, because a model with the estimate switched on starts asking by itself. The
 * answers then arrive through the event loop, sizeEstimateFinished reports the end, and the text
 * is read from the model's fields. The later tests end the estimate early, by request or by
 * destroying the model, and count requests and open connections on the server.
 */
#include "engine/EngineManager.h"
#include "model/AppModel.h"
#include "model/SizeEstimate.h"

#include "AwaitTask.h"
#include "SetupFixture.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace zindle;
using zindle::test::HttpTestServer;
using zindle::test::SetupFixture;

namespace {

struct Harness {
    std::unique_ptr<AppModel> model;

    // With `estimate` false the model asks nothing until startSizeEstimate() is called, so a test
    // can choose the moment itself.
    explicit Harness(bool estimate) {
        AppModel::Options options;
        options.estimateDownloadSize = estimate;
        // Replaced by a function that does nothing, so that no test opens a folder on the desktop.
        options.showFolder = [](const QString&, const DesktopOpener::Failure&) {};
        model = std::make_unique<AppModel>(options);
    }
};

} // namespace

class SizeEstimateTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SetupFixture> fixture;

private Q_SLOTS:
    void init() {
        // Cleared before the fixture is built, so what an earlier test installed cannot influence
        // this one.
        SetupFixture::clearInstallation();
        fixture = std::make_unique<SetupFixture>();
    }

    // The Harness is a local of each test, so the model is already gone when its server goes here.
    void cleanup() { fixture.reset(); }

    // The words for what the hosts announced, without asking any.
    void downloadSizeText_data() {
        QTest::addColumn<qint64>("engineSize"); // -1: not announced
        QTest::addColumn<qint64>("gameSize");
        QTest::addColumn<QString>("text"); // empty: nothing to say
        // Sizes add up in decimal megabytes: 60'000'000 + 20'000'000 bytes is 80 MB.
        QTest::newRow("both") << qint64(60'000'000) << qint64(20'000'000) << "about 80 MB";
        QTest::newRow("a part of no bytes is no size")
            << qint64(0) << qint64(20'000'000)
            << "about 20 MB for the game, plus the engine (its size is not announced)";
        QTest::newRow("neither") << qint64(-1) << qint64(-1) << "";
        QTest::newRow("both of no bytes") << qint64(0) << qint64(0) << "";
    }

    void downloadSizeText() {
        QFETCH(qint64, engineSize);
        QFETCH(qint64, gameSize);
        QFETCH(QString, text);
        // Only a negative number becomes "no size". Zero is passed on as a size of 0, so the rows
        // with no bytes test that downloadSizeText() itself leaves such a part out.
        const auto size = [](qint64 bytes) {
            return bytes < 0 ? std::nullopt : std::optional<qint64>(bytes);
        };
        const std::optional<QString> said =
            SizeEstimate::downloadSizeText(size(engineSize), size(gameSize));
        // Nothing to say must be an empty optional. Comparing through value_or() would also let an
        // empty string pass.
        if (text.isEmpty())
            QVERIFY(!said);
        else
            QCOMPARE(said.value_or(QString()), text);
    }

    void sizeEstimate_data() {
        QTest::addColumn<qint64>("engineSize"); // 0: the probe fails
        QTest::addColumn<qint64>("gameSize");   // -1: the host announces no length
        QTest::addColumn<QString>("text");      // empty: nothing shown
        QTest::newRow("both") << qint64(60'000'000) << qint64(20'000'000) << "about 80 MB";
        QTest::newRow("only the game's")
            << qint64(0) << qint64(80'000'000)
            << "about 80 MB for the game, plus the engine (its size is not announced)";
        // Small sizes keep one decimal: 1'234'567 bytes is 1.23 MB and reads "about 1.2 MB".
        QTest::newRow("only the engine's")
            << qint64(1'234'567) << qint64(0)
            << "about 1.2 MB for the engine, plus the game (its size is not announced)";
        // The game's host sends its archive without a length.
        QTest::newRow("the game's length not announced")
            << qint64(28'900'000) << qint64(-1)
            << "about 28.9 MB for the engine, plus the game (its size is not announced)";
        QTest::newRow("both failed") << qint64(0) << qint64(0) << "";
    }

    void sizeEstimate() {
        QFETCH(qint64, engineSize);
        QFETCH(qint64, gameSize);
        QFETCH(QString, text);
        // HEAD answers announce the length without sending a body.
        auto sized = [](qint64 size) {
            // A size of 0 stands for a failed probe here, unlike in downloadSizeText(), where it
            // is a size of no bytes.
            if (size == 0)
                return HttpTestServer::Response::error(404);
            if (size < 0) {
                // Chunked framing carries no total length, so the probe succeeds and still learns
                // no size. The 8'000 bytes must not turn up in the text.
                auto unannounced = HttpTestServer::Response::ok(QByteArray(8'000, 'x'));
                unannounced.framing = HttpTestServer::Framing::Chunked;
                return unannounced;
            }
            return HttpTestServer::Response::ok(QByteArray(size, 'x'));
        };
        // Both routes have to be in place before the Harness exists, since its model begins
        // probing when it is created.
        fixture->server().setRoute(SetupFixture::archivePath(EngineManager::godot3()),
                                   sized(engineSize));
        fixture->server().setRoute(SetupFixture::gamePath(), sized(gameSize));
        Harness harness(true);
        // Connecting after creation misses nothing, because the answers need the event loop, which
        // first runs in done.wait().
        QSignalSpy done(&harness.model->sizeEstimate(), &SizeEstimate::sizeEstimateFinished);
        // The window is not held up: the probes are still in flight after creation.
        QVERIFY(!harness.model->fields().downloadSizeText());
        QVERIFY(done.wait(20'000));
        if (text.isEmpty())
            QVERIFY(!harness.model->fields().downloadSizeText());
        else
            QCOMPARE(harness.model->fields().downloadSizeText().value_or(QString()), text);
        // The placeholder project picks the Godot 3 build; nothing else is probed.
        QCOMPARE(fixture->server().requestCount(SetupFixture::archivePath(EngineManager::godot3()),
                                                "HEAD"),
                 1);
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath(), "HEAD"), 1);
        // Two requests in all also means that a probe that failed or found no length is not
        // repeated as a GET.
        QCOMPARE(fixture->server().totalRequestCount(), 2);
    }

    void sizeEstimateWaitsUntilAsked() {
        Harness harness(false);
        QSignalSpy done(&harness.model->sizeEstimate(), &SizeEstimate::sizeEstimateFinished);
        // Leaves time for a request that should not be made to reach the server.
        QTest::qWait(200);
        QCOMPARE(fixture->server().totalRequestCount(), 0);
        // Asked twice, it still probes each download once.
        harness.model->sizeEstimate().startSizeEstimate();
        harness.model->sizeEstimate().startSizeEstimate();
        QVERIFY(done.wait(20'000));
        // The signal has come once; this further wait would let a second one, from the second
        // start, show up in the count.
        QTest::qWait(100);
        QCOMPARE(done.count(), 1);
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath(), "HEAD"), 1);
        QCOMPARE(fixture->server().totalRequestCount(), 2);
    }

    // The engine's host takes the probe's request and never answers.
    void endingTheSizeEstimateCancelsItsProbe() {
        HttpTestServer::Response silent;
        silent.silent = true;
        const QString enginePath = SetupFixture::archivePath(EngineManager::godot3());
        fixture->server().setRoute(enginePath, silent);
        Harness harness(true);
        QSignalSpy done(&harness.model->sizeEstimate(), &SizeEstimate::sizeEstimateFinished);
        // The request must have reached the server first, or there would be no probe in flight to
        // cancel.
        QTRY_COMPARE_WITH_TIMEOUT(fixture->server().requestCount(enginePath, "HEAD"), 1, 20'000);
        QElapsedTimer clock;
        clock.start();
        test::awaitTask(harness.model->endHostQuestions());
        // Cancelled, not timed out: the probe's time-out is 15 s.
        QVERIFY2(clock.elapsed() < 10'000, QByteArray::number(clock.elapsed()));
        QVERIFY(harness.model->sizeEstimate().isSizeEstimateFinished());
        // A cancelled estimate still reports its end, exactly once, so whoever waits for the
        // signal is released.
        QCOMPARE(done.count(), 1);
        QVERIFY(!harness.model->fields().downloadSizeText());
        // The server notices the closed connection only through the event loop, hence a retried
        // comparison instead of a single look.
        QTRY_COMPARE_WITH_TIMEOUT(fixture->server().openConnectionCount(), 0, 5'000);
        // The game's host is not asked once the probe is cancelled.
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath(), "HEAD"), 0);
        // Ended already, it ends at once.
        test::awaitTask(harness.model->endHostQuestions());
        QCOMPARE(done.count(), 1);
    }

    void aModelThatEndsCancelsItsSizeProbe() {
        HttpTestServer::Response silent;
        silent.silent = true;
        const QString enginePath = SetupFixture::archivePath(EngineManager::godot3());
        fixture->server().setRoute(enginePath, silent);
        Harness harness(true);
        QTRY_COMPARE_WITH_TIMEOUT(fixture->server().requestCount(enginePath, "HEAD"), 1, 20'000);
        // One open connection while the engine's host is silent: the probes go one after the
        // other, the engine's first.
        QCOMPARE(fixture->server().openConnectionCount(), 1);
        // No endHostQuestions() here, so destroying the model alone has to drop the request.
        harness.model.reset();
        // The request is dropped long before its 15 s time-out, and nothing more is asked.
        QTRY_COMPARE_WITH_TIMEOUT(fixture->server().openConnectionCount(), 0, 5'000);
        QCOMPARE(fixture->server().requestCount(SetupFixture::gamePath(), "HEAD"), 0);
    }

    void endingASizeEstimateThatNeverStartedAsksNothing() {
        Harness harness(false);
        // Ending comes before any start. It must return although nothing is in flight, and it must
        // also hold for the start that follows.
        test::awaitTask(harness.model->endHostQuestions());
        QSignalSpy done(&harness.model->sizeEstimate(), &SizeEstimate::sizeEstimateFinished);
        harness.model->sizeEstimate().startSizeEstimate();
        // The signal may come during startSizeEstimate() or later. If it has already come, wait()
        // would sit out its whole time for another, so the count is looked at first.
        QVERIFY(done.count() == 1 || done.wait(20'000));
        QVERIFY(!harness.model->fields().downloadSizeText());
        QCOMPARE(fixture->server().totalRequestCount(), 0);
    }
};

ZINDLE_TEST_MAIN(SizeEstimateTest)
#include "tst_sizeestimate.moc"
