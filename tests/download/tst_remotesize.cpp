/*
 * Checks the probe that asks for the size of a remote file before it is downloaded. remoteSize()
 * sends a HEAD request and yields the announced length, or an empty optional when there is no
 * usable answer, so failures of different kinds look alike to the caller. The tests point it at
 * local HttpTestServer instances, wait for the result with awaitTask() and then read the server's
 * counters to see what was really requested.
 */
#include "base/Cancellation.h"
#include "download/RepoDownloader.h"

#include "AwaitTask.h"
#include "HttpTestServer.h"
#include "TestEnvironment.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace zindle;
using test::HttpTestServer;
using Response = HttpTestServer::Response;
using Framing = HttpTestServer::Framing;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(HttpTestServer::Response)

class RemoteSizeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A size of -1 stands for an empty result, matching value_or(-1) in the test.
    void announcedLengthOrNothing_data() {
        QTest::addColumn<Response>("response");
        QTest::addColumn<qint64>("size");

        Response refusesHead = Response::ok(QByteArray(1234, 'x'));
        refusesHead.refuseHead = true;
        Response closeDelimited = Response::ok(QByteArray(1234, 'x'));
        // The answer is a normal 200 but carries no Content-Length, so there is nothing to report.
        closeDelimited.framing = Framing::CloseDelimited;
        Response chunked = Response::ok(QByteArray(1234, 'x'));
        chunked.framing = Framing::Chunked;
        Response silent = Response::ok(QByteArray(1234, 'x'));
        silent.silent = true;

        QTest::newRow("200 with a length") << Response::ok(QByteArray(1234, 'x')) << qint64(1234);
        QTest::newRow("HEAD refused with 405") << refusesHead << qint64(-1);
        QTest::newRow("no length") << closeDelimited << qint64(-1);
        QTest::newRow("chunked") << chunked << qint64(-1);
        // The server does announce a length here, namely 0, and the probe treats that as unknown
        // too.
        QTest::newRow("zero length") << Response::ok({}) << qint64(-1);
        QTest::newRow("404") << Response::error(404, "Not found") << qint64(-1);
        QTest::newRow("no answer within the time-out") << silent << qint64(-1);
    }

    void announcedLengthOrNothing() {
        QFETCH(Response, response);
        QFETCH(qint64, size);
        HttpTestServer server;
        QVERIFY(server.start());
        server.setRoute(QStringLiteral("/master.zip"), response);
        const std::optional<qint64> result = test::awaitTask(
            RepoDownloader::remoteSize(server.url(QStringLiteral("/master.zip")), 500ms));
        QCOMPARE(result.value_or(-1), size);
        QCOMPARE(server.requestCount(QStringLiteral("/master.zip"), "HEAD"), 1);
        // Even when HEAD is refused, the probe must not fall back to GET, which would start the
        // download itself.
        QCOMPARE(server.requestCount(QStringLiteral("/master.zip"), "GET"), 0);
    }

    // Follows /a to /b on one server and on to /c on another. The size has to come from the last
    // answer, and the request must still be a HEAD when it gets there.
    void lengthOfTheFinalServerAfterRedirects() {
        HttpTestServer first;
        HttpTestServer second;
        QVERIFY(first.start());
        QVERIFY(second.start());
        first.setRoute(QStringLiteral("/a"), Response::redirect(first.url(QStringLiteral("/b"))));
        first.setRoute(QStringLiteral("/b"), Response::redirect(second.url(QStringLiteral("/c"))));
        second.setRoute(QStringLiteral("/c"), Response::ok(QByteArray(98765, 'z')));
        const std::optional<qint64> result =
            test::awaitTask(RepoDownloader::remoteSize(first.url(QStringLiteral("/a"))));
        QCOMPARE(result.value_or(-1), qint64(98765));
        QCOMPARE(second.requestCount(QStringLiteral("/c"), "HEAD"), 1);
        // The server keeps one user agent per request, so comparing with a list of one also shows
        // that each address was asked once. The launcher's name has to survive the redirects,
        // including the one to another server.
        const QList<QByteArray> launcher{
            QByteArrayLiteral("zindle/" ZINDLE_VERSION " (3D Zindle)")};
        QCOMPARE(first.userAgents(QStringLiteral("/a")), launcher);
        QCOMPARE(first.userAgents(QStringLiteral("/b")), launcher);
        QCOMPARE(second.userAgents(QStringLiteral("/c")), launcher);
    }

    void endlessRedirectsAreNothing() {
        HttpTestServer server;
        QVERIFY(server.start());
        server.setRoute(QStringLiteral("/loop"),
                        Response::redirect(server.url(QStringLiteral("/loop"))));
        QVERIFY(!test::awaitTask(RepoDownloader::remoteSize(server.url(QStringLiteral("/loop"))))
                     .has_value());
        // The first request and twenty followed redirects make 21; after that the probe gives up
        // with nothing.
        QCOMPARE(server.requestCount(QStringLiteral("/loop"), "HEAD"), 21);
    }

    // Cancelled while the host is silent, before the request or before the answer.
    void cancelledProbeEndsAtOnceWithNothing_data() {
        QTest::addColumn<bool>("cancelFirst");
        QTest::newRow("cancelled before it starts") << true;
        QTest::newRow("cancelled while it waits") << false;
    }

    void cancelledProbeEndsAtOnceWithNothing() {
        QFETCH(bool, cancelFirst);
        HttpTestServer server;
        QVERIFY(server.start());
        Response silent = Response::ok(QByteArray(1234, 'x'));
        silent.silent = true;
        server.setRoute(QStringLiteral("/master.zip"), silent);
        const auto cancellation = std::make_shared<Cancellation>();
        if (cancelFirst)
            cancellation->cancel();
        // Otherwise once the request has arrived.
        QTimer asked;
        // Polls the server's counter every 10 ms while awaitTask() waits. In the row that cancels
        // first the count stays 0, so this does nothing. The timer goes on after the request is
        // seen, so cancel() can be called more than once.
        connect(&asked, &QTimer::timeout, this, [&] {
            if (server.requestCount(QStringLiteral("/master.zip"), "HEAD") == 1)
                cancellation->cancel();
        });
        asked.start(10);
        QElapsedTimer clock;
        clock.start();
        // The time-out of 60 s is twice the limit checked below, so a probe that ignored the
        // cancellation could not pass.
        const std::optional<qint64> result = test::awaitTask(RepoDownloader::remoteSize(
            server.url(QStringLiteral("/master.zip")), 60s, cancellation));
        QVERIFY(!result.has_value());
        // Far from the time-out.
        QVERIFY2(clock.elapsed() < 30'000, QByteArray::number(clock.elapsed()));
        // A probe cancelled beforehand must not contact the server at all.
        QCOMPARE(server.requestCount(QStringLiteral("/master.zip"), "HEAD"), cancelFirst ? 0 : 1);
        // The cancelled request has to give up its connection too. The server notices that on its
        // own thread a little later, hence the repeated check.
        QTRY_COMPARE_WITH_TIMEOUT(server.openConnectionCount(), 0, 5'000);
    }

    void unreachableOrRefusedAddressIsNothing_data() {
        QTest::addColumn<QUrl>("url");
        // A server is started just to obtain a port and is destroyed at the end of the block,
        // which leaves a port where nobody listens.
        quint16 closedPort = 0;
        {
            HttpTestServer gone;
            QVERIFY(gone.start());
            closedPort = gone.port();
        }
        QTest::newRow("nobody listening")
            << QUrl(QStringLiteral("http://127.0.0.1:%1/master.zip").arg(closedPort));
        // This address belongs to a range reserved for documentation, so no real host is meant.
        QTest::newRow("plain HTTP elsewhere") << QUrl(QStringLiteral("http://192.0.2.1/x.zip"));
        // A local file has a size, but the probe must not report one for a scheme other than HTTP.
        QTest::newRow("not HTTP") << QUrl(QStringLiteral("file:///etc/hostname"));
        QTest::newRow("empty") << QUrl();
    }

    // The short time-out keeps a row from waiting long if the address simply does not answer.
    void unreachableOrRefusedAddressIsNothing() {
        QFETCH(QUrl, url);
        QVERIFY(!test::awaitTask(RepoDownloader::remoteSize(url, 500ms)).has_value());
    }
};

ZINDLE_TEST_MAIN(RemoteSizeTest)
#include "tst_remotesize.moc"
