#include "base/PlatformError.h"
#include "download/FileDownloader.h"
#include "download/PartialDownload.h"
#include "platform/PlatformProfile.h"
#include "process/ProcessFailure.h"

#include "AwaitTask.h"
#include "HttpTestServer.h"
#include "SmallFilesystem.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <optional>
#include <sys/stat.h>
#include <thread>

using namespace zindle;
using test::HttpTestServer;
using Response = HttpTestServer::Response;
using Framing = HttpTestServer::Framing;
using namespace std::chrono_literals;

// Lets a Response be stored in a QVariant, which a column of a test table and QFETCH need. The
// macro has to stand outside every namespace.
Q_DECLARE_METATYPE(HttpTestServer::Response)

using zindle::test::randomBytes;
using zindle::test::readFile;
using zindle::test::writeFile;

namespace {

// The file's inode number, 0 when there is no file.
ino_t inode(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Hidden entries are listed too, so a partial file left beside the target shows up in the
// comparisons even if its name begins with a dot.
QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// What one download() call ended with.
struct Outcome {
    // Stays empty when the download throws, because the assignment in run() is then not reached.
    QString path;
    std::exception_ptr error;
    // Pairs of bytes written and total bytes, in the order reported. The total is -1 while the
    // server gives no length.
    QList<QPair<qint64, qint64>> progress;

    // A download that ends without an exception but returns an empty path does not count as a
    // success either.
    bool succeeded() const { return !error && !path.isEmpty(); }

    // The failure's type and description, for comparison.
    QString failure() const {
        if (!error)
            return QStringLiteral("(no failure)");
        // The exception is thrown again because only a catch clause can tell its type. A
        // cancellation is a PlatformError as well, so its own prefix is what lets the tests tell
        // it from a network failure or a time-out.
        try {
            std::rethrow_exception(error);
        } catch (const ProcessFailure& e) {
            return QStringLiteral("ProcessFailure: ") + e.description();
        } catch (const PlatformError& e) {
            return (e.isCancellation() ? QStringLiteral("cancellation: ")
                                       : QStringLiteral("PlatformError: ")) +
                   e.description();
        } catch (...) {
            return QStringLiteral("(another exception)");
        }
    }
};

// Catches every exception, so a test can examine a failure as a value. The progress callback
// refers to the local outcome, which is sound because awaitTask returns only after the task has
// ended. alsoOnProgress runs after the report is recorded, so a test that cancels from it still
// finds that report in the list.
Outcome run(FileDownloader& downloader, const QUrl& url,
            std::function<void(qint64, qint64)> alsoOnProgress = {}) {
    Outcome outcome;
    try {
        outcome.path = test::awaitTask(downloader.download(url, [&](qint64 written, qint64 total) {
            outcome.progress.append({written, total});
            if (alsoOnProgress)
                alsoOnProgress(written, total);
        }));
    } catch (...) {
        outcome.error = std::current_exception();
    }
    return outcome;
}

// The expected sentence with "{host}" standing for where the server is.
QString withHost(QString sentence, const HttpTestServer& server) {
    return sentence.replace(QStringLiteral("{host}"),
                            QStringLiteral("127.0.0.1:%1").arg(server.port()));
}

} // namespace

class FileDownloaderTest : public QObject {
    Q_OBJECT

private:
    // A running server, and a destination folder whose parents do not exist yet.
    struct Fixture {
        // Members are initialised in the order of declaration, and the later ones use the earlier:
        // destDir needs root, target needs destDir, and the downloader needs destDir. Destruction
        // runs the other way, so the downloader is gone before the folder and the server.
        HttpTestServer server;
        QTemporaryDir root;
        QString destDir = root.filePath(QStringLiteral("missing/parents/dest"));
        QString target = destDir + QStringLiteral("/game.zip");
        FileDownloader downloader{destDir, QStringLiteral("game.zip")};

        // Without a server each test would fail with a misleading network error, so qFatal ends
        // the whole program instead.
        Fixture() {
            if (!server.start())
                qFatal("the test server did not start");
            // Failures here are tried again at once; the waits have tests of their own.
            downloader.setRetryDelayScale(0);
        }

        // Takes a path on the fixture's own server. Tests that need an address elsewhere call
        // run() with the downloader directly.
        Outcome fetch(const QString& path, std::function<void(qint64, qint64)> onProgress = {}) {
            return run(downloader, server.url(path), std::move(onProgress));
        }

        // destDir exists and holds an old file of the target's name.
        void placeOldFile() {
            // Creates the missing parents too, so a test that checks that nothing was created must
            // not call this first.
            QDir().mkpath(destDir);
            writeFile(target, "old contents");
        }
    };

    // Sends 1024 bytes every 20 ms, so 200 KiB go out in 200 pieces over about four seconds. That
    // leaves a test ample time to cancel in the middle.
    static Response slowBody(qsizetype size) {
        Response response = Response::ok(randomBytes(size));
        response.chunkSize = 1024;
        response.chunkDelay = 20ms;
        return response;
    }

private Q_SLOTS:
    // Covers the ways a server can mark the end of a body: a length, the closing of the
    // connection, or chunks. The expected column is the total that each progress report must
    // carry, -1 where no length is sent.
    void downloadsTheBody_data() {
        QTest::addColumn<Response>("response");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("expected");

        // The 11 extra bytes keep the size from being a multiple of a usual buffer size, so the
        // last piece is a partial one and must still be written.
        const QByteArray body = randomBytes(3 * 1024 * 1024 + 11);
        Response closeDelimited = Response::ok(body);
        closeDelimited.framing = Framing::CloseDelimited;
        Response chunked = Response::ok(body);
        chunked.framing = Framing::Chunked;
        Response emptyCloseDelimited = Response::ok({});
        emptyCloseDelimited.framing = Framing::CloseDelimited;
        // The helper is named for errors but only sets the status here. 204 lies in the success
        // range and has no body, so the result must be an empty file.
        Response noContent = Response::error(204);

        QTest::newRow("length") << Response::ok(body) << body << qint64(body.size());
        QTest::newRow("no length, close-delimited") << closeDelimited << body << qint64(-1);
        QTest::newRow("no length, chunked") << chunked << body << qint64(-1);
        QTest::newRow("zero bytes") << Response::ok({}) << QByteArray() << qint64(0);
        QTest::newRow("zero bytes, no length") << emptyCloseDelimited << QByteArray() << qint64(-1);
        QTest::newRow("204 is a success") << noContent << QByteArray() << qint64(0);
    }

    void downloadsTheBody() {
        QFETCH(Response, response);
        QFETCH(QByteArray, body);
        QFETCH(qint64, expected);
        Fixture f;
        f.server.setRoute(QStringLiteral("/game.zip"), response);

        const Outcome outcome = f.fetch(QStringLiteral("/game.zip"));
        QVERIFY2(outcome.succeeded(), qPrintable(outcome.failure()));
        QCOMPARE(outcome.path, f.target);
        QVERIFY(QFileInfo(f.target).isFile());
        QVERIFY(readFile(f.target) == body);
        // The target must be the only entry, so no temporary file may remain after a success.
        QCOMPARE(entries(f.destDir), QStringList{QStringLiteral("game.zip")});

        // Reports may repeat a number but not go back, and the total must be the same from the
        // first report to the last.
        qint64 previous = 0;
        for (const auto& [written, total] : outcome.progress) {
            QCOMPARE(total, expected);
            QVERIFY(written >= previous);
            previous = written;
        }
        // An empty body may bring no report at all, and last() on an empty list is not allowed.
        if (!body.isEmpty()) {
            QVERIFY(!outcome.progress.isEmpty());
            QCOMPARE(outcome.progress.last().first, qint64(body.size()));
        }
    }

    void streamsAFileFromDiskWithProgress() {
        Fixture f;
        const QByteArray body = randomBytes(6 * 1024 * 1024);
        const QString source = f.root.filePath(QStringLiteral("source.bin"));
        QVERIFY(writeFile(source, body));
        // Slow enough for several of Qt's progress reports, which come at most every 100 ms.
        Response response = Response::fromFile(source);
        // Six pieces of 1 MiB, 100 ms apart, take roughly half a second. That is time for more
        // than the two reports which the check below requires to be exceeded.
        response.chunkSize = 1024 * 1024;
        response.chunkDelay = 100ms;
        f.server.setRoute(QStringLiteral("/big"), response);
        const Outcome outcome = f.fetch(QStringLiteral("/big"));
        QVERIFY2(outcome.succeeded(), qPrintable(outcome.failure()));
        QVERIFY(readFile(f.target) == body);
        // Reported as the bytes arrive, not once at the end.
        QVERIFY(outcome.progress.size() > 2);
        QCOMPARE(outcome.progress.last(), qMakePair(qint64(body.size()), qint64(body.size())));
    }

    // A finished download is the partial file under its new name: an archive of gigabytes is
    // never written twice, nor read into memory.
    void theFinishedFileIsThePartialFileMovedNotCopied() {
        Fixture f;
        const QByteArray body = randomBytes(300'000);
        Response response = Response::ok(body);
        response.chunkSize = 100'000;
        response.chunkDelay = 20ms;
        f.server.setRoute(QStringLiteral("/game.zip"), response);
        const PartialDownload partial(PlatformProfile::current().downloadsFolder(),
                                      f.server.url(QStringLiteral("/game.zip")));
        std::optional<ino_t> partialFile;
        const Outcome outcome = f.fetch(QStringLiteral("/game.zip"), [&](qint64 written, qint64) {
            if (written > 0 && !partialFile)
                partialFile = inode(partial.dataPath());
        });
        QVERIFY2(outcome.succeeded(), qPrintable(outcome.failure()));
        QVERIFY(readFile(f.target) == body);
        QVERIFY(partialFile && *partialFile != 0);
        QCOMPARE(inode(f.target), *partialFile);
        QVERIFY(!QFileInfo::exists(partial.dataPath()));
        QVERIFY(!QFileInfo::exists(partial.recordPath()));
    }

    void replacesAnExistingFile() {
        Fixture f;
        f.placeOldFile();
        f.server.setRoute(QStringLiteral("/game.zip"), Response::ok("new contents"));
        const Outcome outcome = f.fetch(QStringLiteral("/game.zip"));
        QVERIFY2(outcome.succeeded(), qPrintable(outcome.failure()));
        QCOMPARE(readFile(f.target), QByteArray("new contents"));
        QCOMPARE(entries(f.destDir), QStringList{QStringLiteral("game.zip")});
    }

    void createsAMissingDestDirWithItsParents() {
        Fixture f;
        // Makes sure that the folders really are absent, since the test would otherwise prove
        // nothing about creating them.
        QVERIFY(!QFileInfo::exists(f.root.filePath(QStringLiteral("missing"))));
        f.server.setRoute(QStringLiteral("/game.zip"), Response::ok("zip"));
        const Outcome outcome = f.fetch(QStringLiteral("/game.zip"));
        QVERIFY2(outcome.succeeded(), qPrintable(outcome.failure()));
        QCOMPARE(readFile(f.target), QByteArray("zip"));
    }

    void destDirThatCannotBeCreatedIsThePlatformsError() {
        Fixture f;
        // A plain file now has the name of the first folder to be created, so creating the path
        // fails. The server's answer is a good one, which leaves the folder as the only cause of
        // the failure.
        QVERIFY(writeFile(f.root.filePath(QStringLiteral("missing")), "a file in the way"));
        f.server.setRoute(QStringLiteral("/game.zip"), Response::ok("zip"));
        const Outcome outcome = f.fetch(QStringLiteral("/game.zip"));
        QVERIFY(outcome.failure().startsWith(QLatin1String("PlatformError: ")));
    }

    void statusOutsideSuccessFailsAndKeepsTheOldFile_data() {
        QTest::addColumn<Response>("response");
        QTest::addColumn<QString>("failure");
        QTest::newRow("404 with a body")
            << Response::error(404, "<html>Not Found</html>")
            << QStringLiteral("ProcessFailure: The server answered with error 404. The file's "
                              "address no longer exists on {host}; a newer version of 3D Zindle "
                              "may know where it moved.");
        QTest::newRow("500 without a body")
            << Response::error(500)
            << QStringLiteral("ProcessFailure: The server answered with error 500. {host} has a "
                              "problem of its own; try again later.");
        Response chunkedError = Response::error(403, randomBytes(100000));
        chunkedError.framing = Framing::Chunked;
        QTest::newRow("403 chunked")
            << chunkedError
            << QStringLiteral("ProcessFailure: The server answered with error 403. {host} "
                              "refused; try again later.");
        QTest::newRow("redirect without a target")
            << Response::error(302)
            << QStringLiteral("ProcessFailure: The server answered with error 302. {host} did "
                              "not accept the request; try again later.");
    }

    void statusOutsideSuccessFailsAndKeepsTheOldFile() {
        QFETCH(Response, response);
        QFETCH(QString, failure);
        {
            Fixture f;
            f.server.setRoute(QStringLiteral("/game.zip"), response);
            QCOMPARE(f.fetch(QStringLiteral("/game.zip")).failure(), withHost(failure, f.server));
            // Nothing written, not even the folder.
            QVERIFY(!QFileInfo::exists(f.root.filePath(QStringLiteral("missing"))));
        }
        Fixture f;
        f.placeOldFile();
        f.server.setRoute(QStringLiteral("/game.zip"), response);
        QCOMPARE(f.fetch(QStringLiteral("/game.zip")).failure(), withHost(failure, f.server));
        QCOMPARE(readFile(f.target), QByteArray("old contents"));
        QCOMPARE(entries(f.destDir), QStringList{QStringLiteral("game.zip")});
    }

    // Every hop is asked once, and the length reported is the final answer's, not that of a
    // redirect's body: Qt 6.4's own following at times asked twice and mixed the two.
    void followsRedirects() {
        // The chain runs from /a through /b and /c to /file on a second server. It mixes the
        // statuses 301 and 307, an absolute and a relative target, and a change of port.
        Fixture f;
        HttpTestServer other;
        QVERIFY(other.start());
        const QByteArray body = randomBytes(100000);
        Response withBody = Response::redirect(f.server.url(QStringLiteral("/b")), 301);
        withBody.body = "Moved";
        f.server.setRoute(QStringLiteral("/a"), withBody);
        // This target has neither scheme nor host. It can be followed, and checked against the
        // address rules, only once it is resolved against the address of /b.
        f.server.setRoute(QStringLiteral("/b"), Response::redirect(QUrl(QStringLiteral("/c"))));
        f.server.setRoute(QStringLiteral("/c"),
                          Response::redirect(other.url(QStringLiteral("/file")), 307));
        other.setRoute(QStringLiteral("/file"), Response::ok(body));

        const Outcome outcome = f.fetch(QStringLiteral("/a"));
        QVERIFY2(outcome.succeeded(), qPrintable(outcome.failure()));
        QVERIFY(readFile(f.target) == body);
        QCOMPARE(f.server.requestCount(QStringLiteral("/a")), 1);
        QCOMPARE(f.server.requestCount(QStringLiteral("/b")), 1);
        QCOMPARE(f.server.requestCount(QStringLiteral("/c")), 1);
        QCOMPARE(other.requestCount(QStringLiteral("/file"), "GET"), 1);
        // Both numbers must be 100000. A total of 5 would be the length of the body "Moved" that
        // came with the first redirect.
        QCOMPARE(outcome.progress.last(), qMakePair(qint64(body.size()), qint64(body.size())));
        // Every hop names the launcher and its version.
        const QList<QByteArray> launcher{
            QByteArrayLiteral("zindle/" ZINDLE_VERSION " (3D Zindle)")};
        for (const QString& hop :
             {QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")})
            QCOMPARE(f.server.userAgents(hop), launcher);
        QCOMPARE(other.userAgents(QStringLiteral("/file")), launcher);
    }

    // The second server has the file ready, so following the redirect would succeed and replace
    // the old file. That it counts no request shows that the target is checked before a connection
    // is made.
    void refusesARedirectToAnAddressThatIsNotAllowed() {
        Fixture f;
        HttpTestServer other;
        QVERIFY(other.start());
        other.setRoute(QStringLiteral("/file"), Response::ok("elsewhere"));
        f.placeOldFile();
        // 0.0.0.0 is not a loopback address, but connecting to it reaches this computer.
        f.server.setRoute(
            QStringLiteral("/a"),
            Response::redirect(QUrl(QStringLiteral("http://0.0.0.0:%1/file").arg(other.port()))));
        const QString failure = f.fetch(QStringLiteral("/a")).failure();
        QVERIFY2(failure.startsWith(QLatin1String("ProcessFailure: The address")) &&
                     failure.contains(QLatin1String("0.0.0.0")),
                 qPrintable(failure));
        QCOMPARE(other.totalRequestCount(), 0);
        QCOMPARE(readFile(f.target), QByteArray("old contents"));
    }

    void endlessRedirectsEnd() {
        Fixture f;
        f.server.setRoute(QStringLiteral("/loop"),
                          Response::redirect(f.server.url(QStringLiteral("/loop"))));
        QCOMPARE(f.fetch(QStringLiteral("/loop")).failure(),
                 QStringLiteral("ProcessFailure: The server redirected the download too many "
                                "times."));
        // The first request and 20 followed redirects make 21 requests. The redirect in the last
        // answer is the one refused.
        QCOMPARE(f.server.requestCount(QStringLiteral("/loop")), 21);
    }

    void refusesAddressesBeforeSendingAnything_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("plain HTTP elsewhere") << QStringLiteral("http://192.0.2.1/game.zip");
        // The %1 stands for the server's port, which is not known yet: the fixture is built later,
        // in the test itself. With the right port only the scheme is left as a reason to refuse.
        QTest::newRow("another scheme") << QStringLiteral("ftp://127.0.0.1:%1/game.zip");
        QTest::newRow("a file") << QStringLiteral("file:///etc/hostname");
        QTest::newRow("no host") << QStringLiteral("https:///game.zip");
        QTest::newRow("empty") << QString();
    }

    void refusesAddressesBeforeSendingAnything() {
        QFETCH(QString, address);
        Fixture f;
        f.server.setRoute(QStringLiteral("/game.zip"), Response::ok("zip"));
        // arg() is called only where there is a place to fill, because Qt prints a warning when
        // the marker is missing.
        const QUrl url(address.contains(QLatin1String("%1")) ? address.arg(f.server.port())
                                                             : address);
        const Outcome outcome = run(f.downloader, url);
        QVERIFY2(outcome.failure().startsWith(QLatin1String("ProcessFailure: The address")),
                 qPrintable(outcome.failure()));
        // A refusal has to come before any traffic and before any folder is created, so both are
        // checked.
        QCOMPARE(f.server.totalRequestCount(), 0);
        QVERIFY(!QFileInfo::exists(f.root.filePath(QStringLiteral("missing"))));
    }

    void cancelBeforeTheDownloadEndsItAtOnce() {
        Fixture f;
        f.server.setRoute(QStringLiteral("/game.zip"), Response::ok("zip"));
        // The cancellation comes before there is anything to cancel. It has to be remembered, so
        // that the download that follows ends without a request.
        f.downloader.cancel();
        const Outcome outcome = f.fetch(QStringLiteral("/game.zip"));
        QVERIFY2(outcome.failure().startsWith(QLatin1String("cancellation: ")),
                 qPrintable(outcome.failure()));
        QCOMPARE(f.server.totalRequestCount(), 0);
        QVERIFY(!QFileInfo::exists(f.target));
    }

    void cancelDuringTheTransferFailsOnceAndKeepsTheOldFile() {
        Fixture f;
        f.placeOldFile();
        f.server.setRoute(QStringLiteral("/game.zip"), slowBody(200 * 1024));
        int calls = 0;
        const Outcome outcome = f.fetch(QStringLiteral("/game.zip"), [&](qint64 written, qint64) {
            // Cancels from inside the progress callback, on up to three reports that carry data.
            // Repeated calls must still end in one ordinary cancellation, and calling back into
            // the downloader from its own report must do no harm.
            if (written > 0 && ++calls <= 3)
                f.downloader.cancel();
        });
        QVERIFY2(outcome.failure().startsWith(QLatin1String("cancellation: ")),
                 qPrintable(outcome.failure()));
        // Shows that the transfer was really cut short and not merely reported as cancelled after
        // the full 200 KiB.
        QVERIFY(outcome.progress.last().first < 200 * 1024);
        QCOMPARE(readFile(f.target), QByteArray("old contents"));
        QCOMPARE(entries(f.destDir), QStringList{QStringLiteral("game.zip")});
    }

    void cancelFromAnotherThreadDuringTheTransfer() {
        Fixture f;
        f.server.setRoute(QStringLiteral("/game.zip"), slowBody(400 * 1024));
        // Set by the progress callback and read by the other thread, hence atomic. It holds the
        // cancellation back until data has arrived, so the test does not repeat the case of
        // cancelling beforehand.
        std::atomic<bool> receiving = false;
        std::thread canceller([&] {
            while (!receiving)
                std::this_thread::sleep_for(5ms);
            f.downloader.cancel();
        });
        const Outcome outcome = f.fetch(QStringLiteral("/game.zip"), [&](qint64 written, qint64) {
            if (written > 0)
                receiving = true;
        });
        // If the download ended before any data came, the flag would still be false and the thread
        // would loop for good. Setting it here lets join() return, and the test then fails on its
        // checks.
        receiving = true;
        canceller.join();
        QVERIFY2(outcome.failure().startsWith(QLatin1String("cancellation: ")),
                 qPrintable(outcome.failure()));
        QVERIFY(!QFileInfo::exists(f.target));
    }

    void cancelWhileWaitingForTheServer() {
        Fixture f;
        Response silent = Response::ok("zip");
        silent.silent = true;
        f.server.setRoute(QStringLiteral("/game.zip"), silent);
        // No data arrives from a silent server, so there is no progress report to cancel from. The
        // thread watches the server's request count instead and cancels once the request is in and
        // the downloader is waiting for an answer.
        std::thread canceller([&] {
            while (f.server.requestCount(QStringLiteral("/game.zip")) == 0)
                std::this_thread::sleep_for(5ms);
            f.downloader.cancel();
        });
        const Outcome outcome = f.fetch(QStringLiteral("/game.zip"));
        canceller.join();
        QVERIFY2(outcome.failure().startsWith(QLatin1String("cancellation: ")),
                 qPrintable(outcome.failure()));
    }

    void cancelAfterTheDownloadChangesNothing() {
        Fixture f;
        f.server.setRoute(QStringLiteral("/game.zip"), Response::ok("zip"));
        const Outcome outcome = f.fetch(QStringLiteral("/game.zip"));
        QVERIFY2(outcome.succeeded(), qPrintable(outcome.failure()));
        // Cancels once from this thread and once from another. The wait afterwards runs the event
        // loop, so anything these calls may have queued is carried out before the file is read.
        f.downloader.cancel();
        std::thread([&] { f.downloader.cancel(); }).join();
        QTest::qWait(50);
        QCOMPARE(readFile(f.target), QByteArray("zip"));
    }

    void downloaderMayBeDeletedAsSoonAsItReturns() {
        HttpTestServer server;
        QVERIFY(server.start());
        server.setRoute(QStringLiteral("/game.zip"), Response::ok(randomBytes(50000)));
        QTemporaryDir dir;
        auto downloader = std::make_unique<FileDownloader>(dir.path(), QStringLiteral("f"));
        bool done = false;
        // The downloader is destroyed inside the coroutine, straight after its co_await resumes,
        // which is the earliest moment a caller could do so. The lambda must outlive the
        // coroutine, since the coroutine reaches its captures through it; the local variable keeps
        // it alive until awaitTask returns.
        auto run = [&]() -> QCoro::Task<void> {
            co_await downloader->download(server.url(QStringLiteral("/game.zip")), {});
            downloader.reset();
            done = true;
        };
        test::awaitTask(run());
        QVERIFY(done);
        // Lets events still pending after the deletion run, so that one which used the deleted
        // downloader would show up here.
        QTest::qWait(20);
        QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("f"))).size(), 50000);
    }

    // Only a body with a length: Qt 6.4 at times takes a chunked body cut short for a complete
    // one, and nothing above it can tell (the unzip or the checksum refuses such a file).
    // An endless body with the downloads folder on a small file system mounted for the test:
    // the failure says the disk is full, and nothing arrives in the destination.
    void aFullDiskIsSaidPlainly() {
        test::SmallFilesystem small(1024 * 1024);
        if (!small.isMounted())
            QSKIP(qPrintable(small.skipReason()));
        Fixture f;
        const QString disk = small.path();
        Response endless = Response::ok(QByteArray(64 * 1024, 'z'));
        endless.endless = true;
        f.server.setRoute(QStringLiteral("/game.zip"), endless);
        const QByteArray cache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(disk));
        const auto restoreCache = qScopeGuard([&] { qputenv("XDG_CACHE_HOME", cache); });
        const QString downloads = PlatformProfile::current().downloadsFolder();
        const QString failure = f.fetch(QStringLiteral("/game.zip")).failure();
        QVERIFY2(failure.startsWith(
                     QStringLiteral("ProcessFailure: There is not enough free space in %1: ")
                         .arg(downloads)),
                 qPrintable(failure));
        QVERIFY(!QFileInfo::exists(f.target));
        // The refusal is final: the part already written does not keep the disk full.
        QCOMPARE(QDir(downloads).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A body longer than its announced length (a chunked body that also names a length, which
    // the network library reads by its chunks) is not a fault that a later attempt mends: one
    // request, stopped where it passes the length, a failure that says so, nothing kept.
    void aBodyLongerThanItsLengthIsNotTriedAgain() {
        Fixture f;
        f.placeOldFile();
        Response longer = Response::ok(randomBytes(2 * 1024 * 1024));
        longer.framing = Framing::Chunked;
        longer.chunkSize = 64 * 1024;
        longer.headers = {{"Content-Length", "300000"}};
        f.server.setRoute(QStringLiteral("/game.zip"), longer);
        QCOMPARE(f.fetch(QStringLiteral("/game.zip")).failure(),
                 QStringLiteral("ProcessFailure: The server sent more than the 300 kB it "
                                "announced for the file."));
        QCOMPARE(f.server.requestCount(QStringLiteral("/game.zip"), "GET"), 1);
        QCOMPARE(readFile(f.target), QByteArray("old contents"));
        const PartialDownload partial(PlatformProfile::current().downloadsFolder(),
                                      f.server.url(QStringLiteral("/game.zip")));
        QVERIFY(!QFileInfo::exists(partial.dataPath()));
        QVERIFY(!partial.resumable());
    }

    void cutConnectionIsANetworkError() {
        Fixture f;
        f.placeOldFile();
        // The answer announces 300000 bytes and the connection ends after 100000. The missing
        // 200000 are what tells this from a complete download.
        Response cut = Response::ok(randomBytes(300000));
        cut.cutAfter = 100000;
        f.server.setRoute(QStringLiteral("/game.zip"), cut);
        const QString failure = f.fetch(QStringLiteral("/game.zip")).failure();
        // The second condition requires text after the prefix, so an error without a description
        // does not pass.
        QVERIFY2(failure.startsWith(QLatin1String("PlatformError: ")) &&
                     failure.size() > QStringLiteral("PlatformError: ").size(),
                 qPrintable(failure));
        QCOMPARE(readFile(f.target), QByteArray("old contents"));
        QCOMPARE(entries(f.destDir), QStringList{QStringLiteral("game.zip")});
    }

    // The three rows stop the server at different stages: before the first byte of the body, after
    // 30000 of 100000 bytes, and before any answer. The time-out has to cover all of them.
    void stallTimesOutAndIsNoCancellation_data() {
        QTest::addColumn<Response>("response");
        Response afterHeaders = Response::ok(randomBytes(100000));
        afterHeaders.stallAfter = 0;
        Response midBody = afterHeaders;
        midBody.stallAfter = 30000;
        Response silent = afterHeaders;
        silent.silent = true;
        QTest::newRow("after the headers") << afterHeaders;
        QTest::newRow("in the middle of the body") << midBody;
        QTest::newRow("no answer at all") << silent;
    }

    void stallTimesOutAndIsNoCancellation() {
        QFETCH(Response, response);
        Fixture f;
        f.placeOldFile();
        f.server.setRoute(QStringLiteral("/game.zip"), response);
        f.downloader.setStallTimeout(300ms);
        QCOMPARE(f.fetch(QStringLiteral("/game.zip")).failure(),
                 QStringLiteral("PlatformError: The download timed out. 127.0.0.1:%1 was too slow "
                                "or sent nothing. Check that this computer is online, then try "
                                "again.")
                     .arg(f.server.port()));
        QCOMPARE(readFile(f.target), QByteArray("old contents"));
    }

    void slowButSteadyTransferIsNoStall() {
        Fixture f;
        Response slow = slowBody(8 * 1024);
        // Replaces the 20 ms of slowBody(). Eight pieces of 1024 bytes then take about 800 ms,
        // twice the time-out set below, while each single gap stays well under it.
        slow.chunkDelay = 100ms;
        f.server.setRoute(QStringLiteral("/game.zip"), slow);
        // Eight pieces 100 ms apart take longer than the time-out, which restarts with each.
        f.downloader.setStallTimeout(400ms);
        const Outcome outcome = f.fetch(QStringLiteral("/game.zip"));
        QVERIFY2(outcome.succeeded(), qPrintable(outcome.failure()));
        QCOMPARE(QFileInfo(f.target).size(), 8 * 1024);
    }

    void unreachableServerIsTheNetworksError() {
        Fixture f;
        quint16 closedPort = 0;
        {
            // Starting a server is a way to get a port that was free a moment ago. The block ends
            // its life before the download begins, so nothing listens there and the connection
            // fails.
            HttpTestServer gone;
            QVERIFY(gone.start());
            closedPort = gone.port();
        }
        const Outcome outcome =
            run(f.downloader, QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort)));
        QVERIFY2(outcome.failure().startsWith(QLatin1String("PlatformError: ")),
                 qPrintable(outcome.failure()));
    }
};

// The macro takes the test class, and the moc file included after it supplies the code that
// Q_OBJECT declares, including the list of slots that Qt Test runs.
ZINDLE_TEST_MAIN(FileDownloaderTest)
#include "tst_filedownloader.moc"
