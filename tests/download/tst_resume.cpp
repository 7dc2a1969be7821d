#include "base/PlatformError.h"
#include "download/FileDownloader.h"
#include "download/PartialDownload.h"
#include "download/Sha512Stream.h"
#include "platform/FreeSpace.h"
#include "platform/PlatformProfile.h"
#include "process/ProcessFailure.h"

#include "AwaitTask.h"
#include "HttpTestServer.h"
#include "SmallFilesystem.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace zindle;
using test::HttpTestServer;
using Response = HttpTestServer::Response;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(HttpTestServer::Response)

using zindle::test::randomBytes;
using zindle::test::readFile;
using zindle::test::writeFile;

namespace {

const QString path = QStringLiteral("/engine.zip");
// Random content makes a lost, doubled or misplaced piece show up when the result is compared. It
// is shared by the tests, so the sizes below are all measured against these 2'000'000 bytes.
const QByteArray whole = randomBytes(2'000'000);

// The whole file, ranges honoured, under a strong validator.
Response rangedFile(const QByteArray& body = whole, const QByteArray& etag = "\"v1\"") {
    Response response = Response::ok(body);
    response.ranges = true;
    response.etag = etag;
    response.chunkSize = 64 * 1024;
    return response;
}

// Takes the response by value, so only the copy is cut. The count is of the body bytes in that one
// answer, not a position in the file: a resumed answer cut after 1000 adds 1000 bytes to those
// already kept.
Response cutAt(Response response, qint64 bytes) {
    response.cutAfter = bytes;
    return response;
}

// What one download() call ended with.
struct Outcome {
    // Stays empty when the download failed, since it is set only from the finished task.
    QString path;
    QString failure; // "" on success; "cancellation" for a cancel
    // Pairs of bytes written and total bytes, in the order reported; the first pair shows where a
    // resumed download began.
    QList<QPair<qint64, qint64>> progress;
    QStringList retries;
};

// Each test builds its own, which gives it a fresh server and an empty downloads folder. A test
// that changes where the downloads folder lies must do so before constructing it.
struct Fixture {
    HttpTestServer server;
    QTemporaryDir root;
    // Relies on root being declared above it, because members are initialised in order of
    // declaration.
    QString destDir = root.filePath(QStringLiteral("dest"));

    Fixture() {
        if (!server.start())
            qFatal("the test server did not start");
        // Partial files are kept in the platform's downloads folder, not under root, so the
        // temporary folder's own clean-up does not reach them. Without this, bytes kept by one
        // test could be found by the next.
        QDir(PlatformProfile::current().downloadsFolder()).removeRecursively();
    }

    // Built anew on each call from the folder and the address, the pair under which the
    // downloader's kept bytes are found, so size() can be asked between two runs.
    PartialDownload partial() const {
        return PartialDownload(PlatformProfile::current().downloadsFolder(), server.url(path));
    }

    // Turns the two exception types into text in the Outcome, so a test can compare a failed run
    // like a successful one. Exceptions of other types pass through.
    Outcome fetch(std::shared_ptr<Sha512Stream> digest = {},
                  std::function<void(FileDownloader&)> prepare = {},
                  std::function<void(FileDownloader&, qint64)> onProgress = {}) {
        FileDownloader downloader(destDir, QStringLiteral("engine.zip"));
        // Scales the waits to nothing, while the announced lines still name the unscaled 1, 4 and
        // 16 seconds.
        downloader.setRetryDelayScale(0);
        downloader.setDigest(std::move(digest));
        Outcome outcome;
        downloader.setRetryHandler([&](const QString& line) { outcome.retries.append(line); });
        // Runs after the settings above, so a test can add to them or override them before the
        // download starts.
        if (prepare)
            prepare(downloader);
        try {
            outcome.path = test::awaitTask(
                downloader.download(server.url(path), [&](qint64 written, qint64 total) {
                    // Recorded before the test's own callback, so the report on which a test
                    // cancels is in the list too.
                    outcome.progress.append({written, total});
                    if (onProgress)
                        onProgress(downloader, written);
                }));
        } catch (const PlatformError& error) {
            // A cancel arrives as a PlatformError like other errors; the fixed word lets tests
            // tell it from a real failure without knowing its description.
            outcome.failure =
                error.isCancellation() ? QStringLiteral("cancellation") : error.description();
        } catch (const ProcessFailure& error) {
            outcome.failure = error.description();
        }
        return outcome;
    }
};

// Hashes in one go, independently of Sha512Stream, and gives lower-case hex, the form finish() is
// compared with.
QString sha512(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha512).toHex());
}

} // namespace

class ResumeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cutThenSecondRunAsksOnlyForTheRest() {
        Fixture f;
        // Every attempt of the first run is cut at 90 % of what it was sent.
        const qint64 cut = whole.size() * 9 / 10;
        f.server.setRouteSequence(path, {cutAt(rangedFile(), cut), cutAt(rangedFile(), 1000),
                                         cutAt(rangedFile(), 1000), cutAt(rangedFile(), 1000)});
        const Outcome first = f.fetch();
        QVERIFY(!first.failure.isEmpty());
        QCOMPARE(first.retries.size(), 3);
        QCOMPARE(first.retries.first(),
                 QStringLiteral("The connection to 127.0.0.1:%1 was lost; trying again in 1 s (1 "
                                "of 3).")
                     .arg(f.server.port()));
        QCOMPARE(f.partial().size(), cut + 3000);
        QVERIFY(!QFileInfo::exists(f.destDir + QStringLiteral("/engine.zip")));

        f.server.setRoute(path, rangedFile());
        f.server.resetRequestCounts();
        const Outcome second = f.fetch();
        QCOMPARE(second.failure, QString());
        QCOMPARE(readFile(second.path), whole);
        // Progress starts at the bytes already there, and no byte came twice.
        QCOMPARE(second.progress.first(), qMakePair(cut + 3000, qint64(whole.size())));
        QCOMPARE(f.server.requestHeaders(path, "Range").last(),
                 "bytes=" + QByteArray::number(cut + 3000) + '-');
        QCOMPARE(f.server.requestHeaders(path, "If-Range").last(), QByteArray("\"v1\""));
        QCOMPARE(f.server.bodyBytesSent(path), whole.size() - (cut + 3000));
        // Complete and in place: nothing is kept.
        QCOMPARE(QDir(f.partial().folder()).entryList(QDir::Files), QStringList());
    }

    void cutOnceIsTakenUpWithinTheSameDownload() {
        Fixture f;
        const qint64 cut = whole.size() * 8 / 10;
        f.server.setRouteSequence(path, {cutAt(rangedFile(), cut), rangedFile()});
        const Outcome outcome = f.fetch();
        QCOMPARE(outcome.failure, QString());
        QCOMPARE(readFile(outcome.path), whole);
        QCOMPARE(outcome.retries,
                 QStringList{QStringLiteral("The connection to 127.0.0.1:%1 was lost; trying "
                                            "again in 1 s (1 of 3).")
                                 .arg(f.server.port())});
        // The second attempt goes on from the cut, and no byte comes to the file twice.
        QVERIFY(outcome.progress.contains(qMakePair(cut, qint64(whole.size()))));
        for (qsizetype i = 1; i < outcome.progress.size(); ++i)
            QVERIFY(outcome.progress[i].first >= outcome.progress[i - 1].first);
        // The rest is asked for once, last. Qt 6.11 at times sends the cut request once more by
        // itself, as soon as the connection closes; nobody reads that answer, and it ends with
        // the failed attempt's network access. Nothing else is asked.
        const QList<QByteArray> ranges = f.server.requestHeaders(path, "Range");
        const QByteArray rest = "bytes=" + QByteArray::number(cut) + '-';
        QVERIFY2(ranges == (QList<QByteArray>{{}, rest}) ||
                     ranges == (QList<QByteArray>{{}, {}, rest}),
                 ranges.join(' ').constData());
        if (ranges.size() == 2)
            QCOMPARE(f.server.bodyBytesSent(path), whole.size());
    }

    void cancelThenResume() {
        Fixture f;
        Response slow = rangedFile();
        // About 122 pieces with 20 ms between them take over two seconds, so the cancel at 200'000
        // bytes comes long before the end.
        slow.chunkSize = 16 * 1024;
        slow.chunkDelay = 20ms;
        f.server.setRoute(path, slow);
        const Outcome cancelled = f.fetch({}, {}, [](FileDownloader& downloader, qint64 written) {
            if (written >= 200'000)
                downloader.cancel();
        });
        QCOMPARE(cancelled.failure, QStringLiteral("cancellation"));
        const qint64 kept = f.partial().size();
        // Only bounds are checked, since the number of bytes on disk when the cancel takes effect
        // depends on timing. The exact number is read back and used for the resumed run.
        QVERIFY2(kept >= 200'000 && kept < whole.size(), qPrintable(QString::number(kept)));

        f.server.setRoute(path, rangedFile());
        const Outcome resumed = f.fetch();
        QCOMPARE(resumed.failure, QString());
        QCOMPARE(readFile(resumed.path), whole);
        QCOMPARE(resumed.progress.first().first, kept);
        QCOMPARE(f.server.requestHeaders(path, "Range").last(),
                 "bytes=" + QByteArray::number(kept) + '-');
    }

    void keptBytesThatDoNotFitStartOver_data() {
        QTest::addColumn<Response>("now");
        QTest::addColumn<QByteArray>("expected");

        // Base64 turns 1'500'000 bytes into 2'000'000 characters, of which 1'500'000 are kept. The
        // new file is longer than the 1'000'030 bytes kept from the old one, so the range asked
        // for exists in it and only the validator shows that the halves do not belong together.
        const QByteArray changed = randomBytes(1'500'000).toBase64().left(1'500'000);
        Response ignoresRanges = rangedFile();
        // The server then answers a range request with the whole file; appending that to the kept
        // bytes would give a file of 3'000'030 bytes.
        ignoresRanges.ranges = false;
        QTest::newRow("server ignores Range") << ignoresRanges << whole;
        QTest::newRow("validator changed") << rangedFile(changed, "\"v2\"") << changed;
        // The same validator but a shorter file: the part asked for lies past its end.
        QTest::newRow("416") << rangedFile(whole.left(100'000)) << whole.left(100'000);
    }

    void keptBytesThatDoNotFitStartOver() {
        QFETCH(Response, now);
        QFETCH(QByteArray, expected);
        Fixture f;
        // Leaves 1'000'000 + 3 × 10 = 1'000'030 bytes under validator "v1" for the second run to
        // find.
        f.server.setRouteSequence(path, {cutAt(rangedFile(), 1'000'000), cutAt(rangedFile(), 10),
                                         cutAt(rangedFile(), 10), cutAt(rangedFile(), 10)});
        QVERIFY(!f.fetch().failure.isEmpty());
        QCOMPARE(f.partial().size(), 1'000'030);

        f.server.setRoute(path, now);
        f.server.resetRequestCounts();
        const Outcome outcome = f.fetch();
        QCOMPARE(outcome.failure, QString());
        // The content must be what the server holds now, with no byte left from the first run.
        QCOMPARE(readFile(outcome.path), expected);
        QCOMPARE(QDir(f.partial().folder()).entryList(QDir::Files), QStringList());
    }

    void transientFailuresAreTriedAgain_data() {
        QTest::addColumn<QList<Response>>("answers");
        QTest::addColumn<QStringList>("retries");
        QTest::addColumn<QString>("failure");

        Response busy = Response::error(503, "busy");
        Response soon = Response::error(429);
        soon.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray("2")));
        Response later = Response::error(503);
        later.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray("120")));
        const QString busyLine =
            QStringLiteral("{host} answered with error 503; trying again in %1 s (%2 of 3).");
        QTest::newRow("two busy answers")
            << QList<Response>{busy, busy, rangedFile()}
            << QStringList{busyLine.arg(1).arg(1), busyLine.arg(4).arg(2)} << QString();
        QTest::newRow("Retry-After under a minute is taken")
            << QList<Response>{soon, rangedFile()}
            << QStringList{QStringLiteral(
                   "{host} answered with error 429; trying again in 2 s (1 of 3).")}
            << QString();
        QTest::newRow("Retry-After of two minutes is not")
            << QList<Response>{later, rangedFile()} << QStringList{busyLine.arg(1).arg(1)}
            << QString();
        QTest::newRow("always busy")
            << QList<Response>{busy}
            << QStringList{busyLine.arg(1).arg(1), busyLine.arg(4).arg(2), busyLine.arg(16).arg(3)}
            << QStringLiteral("The server answered with error 503. {host} has a problem of its "
                              "own; try again later.");
        QTest::newRow("404 fails at once")
            << QList<Response>{Response::error(404)} << QStringList()
            << QStringLiteral("The server answered with error 404. The file's address no longer "
                              "exists on {host}; a newer version of 3D Zindle may know where it "
                              "moved.");
    }

    void transientFailuresAreTriedAgain() {
        QFETCH(QList<Response>, answers);
        QFETCH(QStringList, retries);
        QFETCH(QString, failure);
        Fixture f;
        // Each sentence names the host it went to.
        const QString host = QStringLiteral("127.0.0.1:%1").arg(f.server.port());
        retries.replaceInStrings(QStringLiteral("{host}"), host);
        failure.replace(QStringLiteral("{host}"), host);
        f.server.setRouteSequence(path, answers);
        const Outcome outcome = f.fetch();
        QCOMPARE(outcome.retries, retries);
        QCOMPARE(outcome.failure, failure);
        QCOMPARE(f.server.requestCount(path), retries.size() + 1);
        // Every attempt comes on a connection of its own: nothing of a failed one lives on.
        QCOMPARE(f.server.connectionCount(), retries.size() + 1);
        if (failure.isEmpty())
            QCOMPARE(readFile(outcome.path), whole);
    }

    void refusedConnectionIsTriedAgain() {
        Fixture f;
        quint16 closedPort = 0;
        {
            HttpTestServer gone;
            QVERIFY(gone.start());
            closedPort = gone.port();
        }
        FileDownloader downloader(f.destDir, QStringLiteral("engine.zip"));
        downloader.setRetryDelayScale(0);
        QStringList retries;
        downloader.setRetryHandler([&](const QString& line) { retries.append(line); });
        QVERIFY_THROWS_EXCEPTION(
            PlatformError, test::awaitTask(downloader.download(
                               QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort)), {})));
        QCOMPARE(retries.size(), 3);
        QCOMPARE(retries.last(), QStringLiteral("The connection to 127.0.0.1:%1 was refused; "
                                                "trying again in 16 s (3 of 3).")
                                     .arg(closedPort));
    }

    void cancelDuringTheWaitEndsAtOnce() {
        Fixture f;
        f.server.setRoute(path, Response::error(503));
        FileDownloader downloader(f.destDir, QStringLiteral("engine.zip"));
        // A wait of a thousand seconds, which only the cancel can end.
        downloader.setRetryDelayScale(1000);
        // The handler is called when a wait is announced, so the cancel comes from inside the
        // downloader's own callback.
        downloader.setRetryHandler([&](const QString&) { downloader.cancel(); });
        try {
            test::awaitTask(downloader.download(f.server.url(path), {}));
            QFAIL("the download did not fail");
        } catch (const PlatformError& error) {
            QVERIFY(error.isCancellation());
        }
        // No further request may follow the cancel.
        QCOMPARE(f.server.requestCount(path), 1);
    }

    void digestOfAResumedDownloadIsTheWholeFilesDigest() {
        Fixture f;
        // 700'001 is not a multiple of SHA-512's 128-byte block, so the digest must carry a partly
        // filled block across the break.
        f.server.setRouteSequence(path, {cutAt(rangedFile(), 700'001), rangedFile()});
        auto digest = std::make_shared<Sha512Stream>();
        const Outcome outcome = f.fetch(digest);
        QCOMPARE(outcome.failure, QString());
        QCOMPARE(digest->finish(), sha512(whole));

        // Bytes kept from an earlier run are hashed from the file first.
        f.server.setRouteSequence(path, {cutAt(rangedFile(), 1'200'000), cutAt(rangedFile(), 0),
                                         cutAt(rangedFile(), 0), cutAt(rangedFile(), 0)});
        QVERIFY(!f.fetch().failure.isEmpty());
        f.server.setRoute(path, rangedFile());
        auto resumed = std::make_shared<Sha512Stream>();
        QCOMPARE(f.fetch(resumed).failure, QString());
        QCOMPARE(resumed->finish(), sha512(whole));
    }

    void tamperedKeptHalfIsInTheDigest() {
        Fixture f;
        f.server.setRouteSequence(path, {cutAt(rangedFile(), 1'000'000), cutAt(rangedFile(), 0),
                                         cutAt(rangedFile(), 0), cutAt(rangedFile(), 0)});
        QVERIFY(!f.fetch().failure.isEmpty());
        QByteArray tampered = readFile(f.partial().dataPath());
        QCOMPARE(tampered.size(), 1'000'000);
        // One changed byte leaves the length as it was, so the download still resumes and
        // succeeds; only the digest can show the change.
        tampered[500] = char(tampered[500] ^ 0x55);
        QVERIFY(writeFile(f.partial().dataPath(), tampered));

        f.server.setRoute(path, rangedFile());
        auto digest = std::make_shared<Sha512Stream>();
        const Outcome outcome = f.fetch(digest);
        QCOMPARE(outcome.failure, QString());
        const QString actual = digest->finish();
        QVERIFY(actual != sha512(whole));
        // The digest describes the file as it now lies on disk, changed byte included, not the
        // file the server sent.
        QCOMPARE(actual, sha512(readFile(outcome.path)));
    }

    void downloadThatDoesNotFitIsRefusedFirst() {
        test::SmallFilesystem disk(1024 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.skipReason()));
        const QByteArray cache = qgetenv("XDG_CACHE_HOME");
        // Must come before the Fixture, whose constructor and partial() ask for the downloads
        // folder, which has to lie on the small disk by then.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(disk.path()));
        const QString downloads = PlatformProfile::current().downloadsFolder();
        Fixture f;
        f.server.setRoute(path, rangedFile());
        const Outcome refused = f.fetch({}, [&](FileDownloader& downloader) {
            // The check is given the bytes still to come, here all 2'000'000 for a disk of
            // 1'048'576, and stops the download by throwing.
            downloader.setRoomCheck(
                [&](qint64 stillToCome) { FreeSpace::ensureRoom(downloads, stillToCome); });
        });
        // The free space is measured again after the refusal; the texts match only if the refused
        // download left the disk as it was.
        QCOMPARE(refused.failure,
                 FreeSpace::shortage(downloads, whole.size(), *FreeSpace::available(downloads)));
        QVERIFY(!QFileInfo::exists(f.partial().dataPath()));

        // Without the check, or with no length announced, the disk fills and says so.
        Response unannounced = rangedFile();
        unannounced.framing = HttpTestServer::Framing::Chunked;
        f.server.setRoute(path, unannounced);
        const Outcome filled = f.fetch();
        // Only the beginning is compared, since the figures after it depend on how the disk
        // filled.
        QVERIFY2(filled.failure.startsWith(QStringLiteral("There is not enough free space in ") +
                                           downloads + QStringLiteral(": ")),
                 qPrintable(filled.failure));
        QVERIFY(!QFileInfo::exists(f.destDir + QStringLiteral("/engine.zip")));
        qputenv("XDG_CACHE_HOME", cache);
    }
};

ZINDLE_TEST_MAIN(ResumeTest)
#include "tst_resume.moc"
