/*
 * Checks how the launcher learns that the game archive on the host differs from the installed one.
 * The static functions judge() and conditions() are tested on their own; the other tests write an
 * install record, set a route on a local server, create an AppModel and ask through its
 * updateChecks(). The record has to be written before the model is made, since a new model shows
 * the last recorded answer without asking. Counts of HEAD requests then tell whether and how often
 * the host was asked, and the record shows what is kept for the next start.
 */
#include "download/UpdateCheck.h"
#include "engine/EngineManager.h"
#include "model/AppModel.h"
#include "model/InstallRecord.h"
#include "model/UpdateChecks.h"
#include "platform/InstallLayout.h"

#include "AwaitTask.h"
#include "SetupFixture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <memory>

using namespace zindle;
using namespace std::chrono_literals;
using zindle::test::HttpTestServer;
using zindle::test::SetupFixture;
using Answer = zindle::UpdateCheck::Answer;

// Data columns carry these types through Qt's meta-type system. The macro has to stand at global
// scope, outside the namespaces of the types.
Q_DECLARE_METATYPE(zindle::UpdateCheck::Answer)
Q_DECLARE_METATYPE(zindle::ArchiveValidators)
Q_DECLARE_METATYPE(zindle::test::HttpTestServer::Response)

namespace {

const QByteArray december = "Tue, 01 Dec 2026 10:00:00 GMT";
const QByteArray january = "Fri, 01 Jan 2027 10:00:00 GMT";

// With the default interval of an hour, no second periodic question falls within a test; tests of
// the rhythm pass a short one.
std::unique_ptr<AppModel> makeModel(std::chrono::milliseconds interval = 1h,
                                    std::chrono::milliseconds timeout = 10s) {
    AppModel::Options options;
    // The size estimate also sends a HEAD to the game's address, which would spoil the counts of
    // heads().
    options.estimateDownloadSize = false;
    options.timings.playWatch = 300ms;
    // Kept below the 400 ms that init() sets for the play time of the fake engine.
    options.timings.shortestNormalRun = 300ms;
    options.timings.judgePause = 20ms;
    options.timings.updateCheckInterval = interval;
    options.timings.updateCheckTimeout = timeout;
    options.showFolder = [](const QString&, const DesktopOpener::Failure&) {};
    return std::make_unique<AppModel>(options);
}

// A ready game whose record says it came from the game address with `archive`, and that the
// host last answered `answeredAgo` ago with `changed`.
InstallRecord installRecorded(const ArchiveValidators& archive,
                              std::chrono::minutes answeredAgo = 120min, bool changed = false) {
    SetupFixture::installReady(EngineManager::godot3());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // addSecs() wants seconds, so the minutes are converted: 120min becomes 7200 s back. The
    // installation lies a day back, before the answer.
    return SetupFixture::recordInstall(
        archive, now.addDays(-1), now.addSecs(-std::chrono::seconds(answeredAgo).count()), changed);
}

// The default size equals the length of 5000 that the tests record, so the length differs only
// where a row asks for it.
HttpTestServer::Response archiveWith(const QByteArray& etag, const QByteArray& lastModified,
                                     qint64 size = 5000) {
    auto response = HttpTestServer::Response::ok(QByteArray(size, 'z'));
    response.etag = etag;
    response.lastModified = lastModified;
    return response;
}

QByteArray recordText() {
    // The raw bytes of the file, so a comparison notices a change in any field, including ones a
    // test does not name.
    return test::readFile(InstallLayout::installRecord());
}

} // namespace

class UpdateCheckTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SetupFixture> fixture;

    HttpTestServer& server() { return fixture->server(); }
    // Counts only HEAD requests for the game's address. Tests that must exclude other traffic also
    // compare totalRequestCount().
    int heads() { return server().requestCount(SetupFixture::gamePath(), "HEAD"); }

private Q_SLOTS:
    void init() {
        SetupFixture::clearInstallation();
        // The variable belongs to the whole process and one test raises it, so it is set again
        // before every test, even if that one failed halfway.
        qputenv("FAKE_GODOT_PLAY_MS", "400");
        fixture = std::make_unique<SetupFixture>();
    }

    void cleanup() { fixture.reset(); }

    void judge_data() {
        QTest::addColumn<ArchiveValidators>("installed");
        QTest::addColumn<int>("status");
        QTest::addColumn<ArchiveValidators>("served");
        QTest::addColumn<Answer>("answer");
        const ArchiveValidators both{"\"v1\"", december, 5000};
        // The status alone decides here: a 304 needs no validators in the answer.
        QTest::newRow("not modified") << both << 304 << ArchiveValidators{} << Answer::Unchanged;
        // The tag outranks the rest. Date and length both differ in this row, and the archive
        // still counts as unchanged.
        QTest::newRow("the same tag, conditions ignored")
            << both << 200 << ArchiveValidators{"\"v1\"", january, 6000} << Answer::Unchanged;
        QTest::newRow("another tag")
            << both << 200 << ArchiveValidators{"\"v2\"", december, 5000} << Answer::Changed;
        // The W/ prefix is ignored when tags are compared, so a host that weakens its tag does not
        // cause a false notice.
        QTest::newRow("the weak form of the same tag")
            << both << 200 << ArchiveValidators{"W/\"v1\"", {}, -1} << Answer::Unchanged;
        // Without a served tag the date decides, before the length: 6000 against 5000 bytes makes
        // no difference here.
        QTest::newRow("no tag sent: the same date")
            << both << 200 << ArchiveValidators{{}, december, 6000} << Answer::Unchanged;
        QTest::newRow("no tag sent: another date")
            << both << 200 << ArchiveValidators{{}, january, 5000} << Answer::Changed;
        // The length is the last resort, used when neither side has a tag or a date.
        QTest::newRow("no validator: the same length")
            << ArchiveValidators{{}, {}, 5000} << 200 << ArchiveValidators{{}, {}, 5000}
            << Answer::Unchanged;
        QTest::newRow("no validator: another length")
            << ArchiveValidators{{}, {}, 5000} << 200 << ArchiveValidators{{}, {}, 5001}
            << Answer::Changed;
        // The record has only a length and the answer has none, so there is no common ground, and
        // that must not count as a change.
        QTest::newRow("nothing to compare by")
            << ArchiveValidators{{}, {}, 5000} << 200 << ArchiveValidators{} << Answer::Unknown;
        // The tag differs, but it describes an error page. Any validators sent with a failure
        // status are disregarded.
        QTest::newRow("not found")
            << both << 404 << ArchiveValidators{"\"v2\"", {}, 9} << Answer::Unknown;
        QTest::newRow("server error") << both << 503 << ArchiveValidators{} << Answer::Unknown;
        QTest::newRow("HEAD not allowed") << both << 405 << ArchiveValidators{} << Answer::Unknown;
    }

    void judge() {
        QFETCH(ArchiveValidators, installed);
        QFETCH(int, status);
        QFETCH(ArchiveValidators, served);
        QFETCH(Answer, answer);
        QCOMPARE(UpdateCheck::judge(installed, status, served), answer);
    }

    void conditionsNameWhatWasInstalled() {
        using Headers = QList<QPair<QByteArray, QByteArray>>;
        // The tag is sent as it was recorded, including its weak prefix. The length has no
        // condition of its own and is left out.
        QCOMPARE(UpdateCheck::conditions({"W/\"v1\"", december, 5000}),
                 (Headers{{"If-None-Match", "W/\"v1\""}, {"If-Modified-Since", december}}));
        QCOMPARE(UpdateCheck::conditions({{}, december, 5000}),
                 (Headers{{"If-Modified-Since", december}}));
        // With only a length recorded, the request is unconditional and the comparison has to be
        // made from the answer.
        QVERIFY(UpdateCheck::conditions({{}, {}, 5000}).isEmpty());
        // What an edited record holds never adds a line to the request.
        QCOMPARE(UpdateCheck::conditions({"\"v1\"\r\nX-Extra: 1", december, 5000}),
                 (Headers{{"If-Modified-Since", december}}));
        // Each value is examined by itself: a single line break of either kind, even at the end,
        // drops its header. In the case above the good date survives the bad tag.
        QVERIFY(UpdateCheck::conditions({"\"v1\"\n", "Tue\r", 5000}).isEmpty());
    }

    // The whole question against a real host that honours the conditions: what is asked, what
    // the model makes of the answer, and what the record keeps for the next start.
    void theHostSaysWhetherTheArchiveChanged_data() {
        QTest::addColumn<ArchiveValidators>("installed");
        QTest::addColumn<HttpTestServer::Response>("served");
        QTest::addColumn<Answer>("answer");
        const ArchiveValidators both{"\"v1\"", december, 5000};
        QTest::newRow("the same tag: 304")
            << both << archiveWith("\"v1\"", december) << Answer::Unchanged;
        QTest::newRow("another tag") << both << archiveWith("\"v2\"", december) << Answer::Changed;
        // This 304 comes whatever the conditions say and brings no validators, so nothing but the
        // status can lead to Unchanged.
        QTest::newRow("a bare 304")
            << both << HttpTestServer::Response::error(304) << Answer::Unchanged;
        QTest::newRow("the same tag made weak: 304")
            << both << archiveWith("W/\"v1\"", december) << Answer::Unchanged;
        QTest::newRow("no tag, the same date: 304")
            << ArchiveValidators{{}, december, 5000} << archiveWith({}, december)
            << Answer::Unchanged;
        // The recorded date is sent as a condition and the served one is later, so the host
        // answers in full and the dates differ.
        QTest::newRow("no tag, a later date")
            << ArchiveValidators{{}, december, 5000} << archiveWith({}, january) << Answer::Changed;
        QTest::newRow("no validator, the same length")
            << ArchiveValidators{{}, {}, 5000} << archiveWith({}, {}) << Answer::Unchanged;
        // No condition can be sent, so the host answers 200 and the lengths, 5000 and 7000,
        // decide.
        QTest::newRow("no validator, another length")
            << ArchiveValidators{{}, {}, 5000} << archiveWith({}, {}, 7000) << Answer::Changed;
        QTest::newRow("nothing to compare by")
            << ArchiveValidators{} << archiveWith({}, {}) << Answer::Unknown;
        QTest::newRow("not found")
            << both << HttpTestServer::Response::error(404) << Answer::Unknown;
        // The tag differs, so an answer would mean Changed; Unknown shows that a refused HEAD is
        // not replaced by another kind of request.
        auto noHead = archiveWith("\"v2\"", december);
        noHead.refuseHead = true;
        QTest::newRow("HEAD refused") << both << noHead << Answer::Unknown;
    }

    void theHostSaysWhetherTheArchiveChanged() {
        QFETCH(ArchiveValidators, installed);
        QFETCH(HttpTestServer::Response, served);
        QFETCH(Answer, answer);
        // Recorded as answered two hours ago with "not changed", so the notice starts hidden and a
        // new answer time can be told from the old one.
        const InstallRecord before = installRecorded(installed);
        const QByteArray textBefore = recordText();
        server().setRoute(SetupFixture::gamePath(), served);
        auto model = makeModel();
        QVERIFY(!model->updateChecks().isUpdateAvailable());
        // Taken just before the question, as the lower bound for the answer time written to the
        // record.
        const QDateTime asked = QDateTime::currentDateTimeUtc();
        QCOMPARE(test::awaitTask(model->updateChecks().checkForUpdate()), std::optional(answer));
        QCOMPARE(model->updateChecks().isUpdateAvailable(), answer == Answer::Changed);

        // One HEAD with the conditions of what is installed, and nothing downloaded.
        QCOMPARE(heads(), 1);
        QCOMPARE(server().totalRequestCount(), 1);
        // The list has one entry per request. For a row without a tag the expected entry is empty,
        // which stands for a header that was not sent.
        QCOMPARE(server().requestHeaders(SetupFixture::gamePath(), "If-None-Match"),
                 QList<QByteArray>{installed.etag});
        QCOMPARE(server().requestHeaders(SetupFixture::gamePath(), "If-Modified-Since"),
                 QList<QByteArray>{installed.lastModified});

        // The record keeps an answer, with the time it came; no answer leaves it as it was.
        const std::optional<InstallRecord> after = InstallRecord::read();
        QVERIFY(after);
        // Unknown must not touch the file: a new answer time would put off the next question
        // although nothing was learnt.
        if (answer == Answer::Unknown) {
            QCOMPARE(recordText(), textBefore);
        } else {
            QVERIFY(after->answeredAt >= asked.addMSecs(-1));
            // The record stores the verdict itself, which is what lets a restarted model show the
            // notice without a request.
            QCOMPARE(after->changed, answer == Answer::Changed);
            QCOMPARE(after->installedAt, before.installedAt);
            // Even after Changed the record keeps the validators of the installed archive. With
            // the served ones in their place, the next question would find no difference and the
            // notice would vanish.
            QCOMPARE(after->archive.etag, before.archive.etag);
            QCOMPARE(after->archive.lastModified, before.archive.lastModified);
            QCOMPARE(after->archive.length, before.archive.length);
        }
        // Nothing of it is an error for the user.
        QCOMPARE(model->fields().state(), AppState::ready());
        QVERIFY(!model->fields().failureReport());
        // Lets anything still queued arrive, so that the empty log is not just a log read too
        // early.
        QCoreApplication::processEvents();
        QVERIFY(model->log().lines().isEmpty());

        // The next start shows what the last answer said without asking.
        model.reset();
        // The first model is gone by now, so the record on disk is the only thing that can carry
        // the answer over.
        auto restarted = makeModel();
        QCOMPARE(restarted->updateChecks().isUpdateAvailable(), answer == Answer::Changed);
    }

    void noAnswerShowsNothing_data() {
        QTest::addColumn<bool>("listening");
        QTest::newRow("a silent host") << true;
        QTest::newRow("nothing listening") << false;
    }

    void noAnswerShowsNothing() {
        QFETCH(bool, listening);
        installRecorded({"\"v1\"", december, 5000});
        const QByteArray textBefore = recordText();
        // The tag differs from the installed one, so a notice would appear if this answer were
        // ever delivered.
        auto silent = archiveWith("\"v2\"", december);
        silent.silent = true;
        server().setRoute(SetupFixture::gamePath(), silent);
        if (!listening)
            server().stop();
        // The silent host can only be left through this time-out of 300 ms; with the server
        // stopped there is no one to connect to.
        auto model = makeModel(1h, 300ms);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(test::awaitTask(model->updateChecks().checkForUpdate()),
                 std::optional(Answer::Unknown));
        // The time-out ends the question, well before the 10 s a shipped launcher waits.
        QVERIFY2(clock.elapsed() < 5'000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!model->updateChecks().isUpdateAvailable());
        QCOMPARE(recordText(), textBefore);
        QCOMPARE(model->fields().state(), AppState::ready());
        QVERIFY(!model->fields().failureReport());
        QCoreApplication::processEvents();
        QVERIFY(model->log().lines().isEmpty());
    }

    void withoutARecordNothingIsAsked() {
        SetupFixture::installReady(EngineManager::godot3());
        server().setRoute(SetupFixture::gamePath(), archiveWith("\"v2\"", december));
        auto model = makeModel(200ms);
        QVERIFY(!model->fields().installRecord());
        // An empty optional means that no question was put at all, whereas Unknown means a
        // question that brought no answer.
        QCOMPARE(test::awaitTask(model->updateChecks().checkForUpdate()), std::nullopt);
        model->updateChecks().startUpdateChecks();
        // Two intervals of 200 ms, enough for a periodic question to appear if one were scheduled.
        QTest::qWait(400);
        QCOMPARE(server().totalRequestCount(), 0);
        QVERIFY(!model->updateChecks().isUpdateAvailable());
    }

    // The question goes the way every request goes: redirects are followed, the conditions go
    // with every hop, and a hop the download hosts' rule refuses ends it without an answer.
    void theQuestionFollowsRedirects() {
        installRecorded({"\"v1\"", december, 5000});
        // A second path on the same server, so both hops can be observed there.
        const QString moved = QStringLiteral("/codeload/grix-master.zip");
        server().setRoute(SetupFixture::gamePath(),
                          HttpTestServer::Response::redirect(server().url(moved)));
        server().setRoute(moved, archiveWith("\"v2\"", december));
        auto model = makeModel();
        QCOMPARE(test::awaitTask(model->updateChecks().checkForUpdate()),
                 std::optional(Answer::Changed));
        QCOMPARE(server().requestHeaders(moved, "If-None-Match"), QList<QByteArray>{"\"v1\""});
        QCOMPARE(server().requestCount(moved, "HEAD"), 1);

        // Starts the second half from zero, so the total below covers only the refused redirect.
        server().resetRequestCounts();
        server().setRoute(SetupFixture::gamePath(),
                          HttpTestServer::Response::redirect(QUrl(
                              QStringLiteral("http://updates.example.invalid/grix-master.zip"))));
        QCOMPARE(test::awaitTask(model->updateChecks().checkForUpdate()),
                 std::optional(Answer::Unknown));
        // The one request is the first hop to the game's address. The refused question gives
        // Unknown, which does not overwrite the Changed from before.
        QCOMPARE(server().totalRequestCount(), 1);
        // The earlier answer still stands.
        QVERIFY(model->updateChecks().isUpdateAvailable());
    }

    void aRecentAnswerIsNotAskedAgain() {
        // The record says "changed" while the host would now say "unchanged". If the host were
        // asked after all, the notice would disappear, so the last line guards this as well as the
        // count.
        installRecorded({"\"v1\"", december, 5000}, 10min, true);
        server().setRoute(SetupFixture::gamePath(), archiveWith("\"v1\"", december));
        auto model = makeModel();
        // The answer of ten minutes ago shows at once.
        QVERIFY(model->updateChecks().isUpdateAvailable());
        model->updateChecks().startUpdateChecks();
        QTest::qWait(300);
        QCOMPARE(server().totalRequestCount(), 0);
        QVERIFY(model->updateChecks().isUpdateAvailable());
    }

    void anOldAnswerIsAskedAgainOnceAnInterval() {
        installRecorded({"\"v1\"", december, 5000});
        server().setRoute(SetupFixture::gamePath(), archiveWith("\"v1\"", december));
        // The time-out is much shorter than the interval, so a question that times out is over
        // long before the next one is due.
        auto model = makeModel(1500ms, 200ms);
        model->updateChecks().startUpdateChecks();
        QTRY_COMPARE_WITH_TIMEOUT(heads(), 1, 10'000);
        // Started twice, it still asks once an interval.
        model->updateChecks().startUpdateChecks();
        // Well inside the interval of 1500 ms: a second request here could only come from the
        // second start.
        QTest::qWait(300);
        QCOMPARE(heads(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(heads(), 2, 10'000);
        // Repeated questions stay HEAD requests; the archive itself is not fetched.
        QCOMPARE(server().requestCount(SetupFixture::gamePath(), "GET"), 0);
        QVERIFY(!model->updateChecks().isUpdateAvailable());

        // A host that stops answering is asked once an interval all the same, not again at
        // once after each time-out.
        auto silent = archiveWith("\"v2\"", december);
        silent.silent = true;
        server().setRoute(SetupFixture::gamePath(), silent);
        QTRY_COMPARE_WITH_TIMEOUT(heads(), 3, 10'000);
        // Longer than the time-out of 200 ms but shorter than the interval, so a retry straight
        // after the time-out would be counted and the next regular question would not.
        QTest::qWait(700);
        QCOMPARE(heads(), 3);
        QVERIFY(!model->updateChecks().isUpdateAvailable());
    }

    // The window's question waits on a host that takes it and never answers, well within its
    // time-out, when the window closes: the model that ends, or the front end ending the
    // hosts' questions, drops it at once, so nothing is left waiting.
    void anUpdateCheckEndsWithItsModel_data() {
        QTest::addColumn<bool>("modelEnds");
        QTest::newRow("the model ends") << true;
        QTest::newRow("the front end ends the questions") << false;
    }

    void anUpdateCheckEndsWithItsModel() {
        QFETCH(bool, modelEnds);
        installRecorded({"\"v1\"", december, 5000});
        auto silent = archiveWith("\"v2\"", december);
        silent.silent = true;
        server().setRoute(SetupFixture::gamePath(), silent);
        // At 20 s the time-out lies far beyond the 5 s limits below, so a connection that closes
        // in time was dropped and did not expire.
        auto model = makeModel(1h, 20s);
        model->updateChecks().startUpdateChecks();
        // The question has to be waiting at the host before anything is ended, otherwise the test
        // would pass without cancelling.
        QTRY_COMPARE_WITH_TIMEOUT(heads(), 1, 10'000);
        QCOMPARE(server().openConnectionCount(), 1);
        QElapsedTimer clock;
        clock.start();
        if (modelEnds) {
            model.reset();
        } else {
            // The model stays alive on this path, so its state can still be examined after the
            // questions have ended.
            test::awaitTask(model->endHostQuestions());
            QVERIFY2(clock.elapsed() < 5'000, qPrintable(QString::number(clock.elapsed())));
            QVERIFY(!model->updateChecks().isUpdateAvailable());
            // Ended, the model asks nothing more.
            QCOMPARE(test::awaitTask(model->updateChecks().checkForUpdate()),
                     std::optional(Answer::Unknown));
            // Still the one request from before: the Unknown above was given without going to the
            // host.
            QCOMPARE(heads(), 1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(server().openConnectionCount(), 0, 5'000);
        // Holds for both ways of ending, and includes the time until the server saw the connection
        // close.
        QVERIFY2(clock.elapsed() < 5'000, qPrintable(QString::number(clock.elapsed())));
    }

    void nothingIsAskedWhileARunIsInProgress() {
        installRecorded({"\"v1\"", december, 5000});
        server().setRoute(SetupFixture::gamePath(), archiveWith("\"v2\"", december));
        // The run has to outlast the 200 ms interval several times over, so that a question comes
        // due while it is in progress.
        qputenv("FAKE_GODOT_PLAY_MS", "1500");
        auto model = makeModel(200ms);
        // Started before the checks, so that the question already due from the old record finds
        // the run in progress.
        model->play();
        QVERIFY(model->isRunInProgress());
        // Connected first, so it counts before the checks' own handler of the run's end asks
        // the question that was held back (the request may reach the server at once).
        int askedDuringTheRun = -1;
        connect(model.get(), &AppModel::runFinished, this, [&] { askedDuringTheRun = heads(); });
        model->updateChecks().startUpdateChecks();
        QSignalSpy finished(model.get(), &AppModel::runFinished);
        QVERIFY(finished.wait(60'000));
        // The run is over, so the longer play time is no longer needed.
        qputenv("FAKE_GODOT_PLAY_MS", "400");
        QCOMPARE(askedDuringTheRun, 0);
        // Once the run is over, the due question is asked.
        QTRY_COMPARE_WITH_TIMEOUT(heads(), 1, 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(model->updateChecks().isUpdateAvailable(), 10'000);
    }

    // The notice goes once the new game is in place; a failed update keeps it.
    void anUpdateEndsTheNotice() {
        // The record already says "changed", so the notice is there from the start and the test
        // can follow when it goes.
        installRecorded({"\"v1\"", december, 5000}, 120min, true);
        fixture->serveGame();
        auto model = makeModel();
        QVERIFY(model->updateChecks().isUpdateAvailable());
        // Makes the first update fail at the game's download, with the installed game and its
        // record still in place.
        server().setRoute(SetupFixture::gamePath(), HttpTestServer::Response::error(404));
        model->updateGame();
        // One spy serves both runs; each wait() returns on a signal emitted after it was called.
        QSignalSpy finished(model.get(), &AppModel::runFinished);
        QVERIFY(finished.wait(60'000));
        QVERIFY(model->updateChecks().isUpdateAvailable());

        auto archive = HttpTestServer::Response::fromFile(fixture->gameArchive());
        // The new tag comes with the download itself. It must end up in the record, as the next
        // question compares against it.
        archive.etag = "\"v2\"";
        server().setRoute(SetupFixture::gamePath(), archive);
        model->updateGame();
        QVERIFY(finished.wait(60'000));
        QCOMPARE(model->fields().state(), AppState::ready());
        QVERIFY(!model->updateChecks().isUpdateAvailable());
        // Had the old tag stayed in the record, the question below would be answered with Changed
        // and bring the notice back.
        QCOMPARE(InstallRecord::read().value().archive.etag, QByteArray("\"v2\""));
        // Asked now, the host answers that nothing has changed since.
        QCOMPARE(test::awaitTask(model->updateChecks().checkForUpdate()),
                 std::optional(Answer::Unchanged));
    }
};

ZINDLE_TEST_MAIN(UpdateCheckTest)
#include "tst_updatecheck.moc"
