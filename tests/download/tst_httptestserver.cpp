/*
 * Drives the HTTP server used by the download tests over plain TCP sockets, so that framing,
 * cut-offs and stalls are seen as bytes instead of through an HTTP client that would hide them. A
 * typical test starts a server, registers a response for a path, sends a request through
 * exchange() and compares the parsed reply with the server's own request counters. exchange()
 * leaves the body undecoded, so chunk sizes and line ends are part of what is compared. Two tests
 * write to a socket themselves, because exchange() asks for the connection to be closed after one
 * answer.
 */
#include "HttpTestServer.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using zindle::test::HttpTestServer;
using Response = HttpTestServer::Response;
using Framing = HttpTestServer::Framing;
using namespace std::chrono_literals;

// Lets a Response travel inside a QVariant, which is how addColumn and QFETCH pass table cells to
// a test. The macro has to stand at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(HttpTestServer::Response)

using zindle::test::randomBytes;

namespace {

// What a blocking client on the main thread saw; the server answers from its own thread, so
// blocking here is exactly what the server must cope with.
struct Exchange {
    // Stays 0 when the connection failed or no complete header block arrived, so 0 means "no
    // answer" to the tests.
    int status = 0;
    // The status line comes first, then the headers, each without its line end.
    QList<QByteArray> headerLines;
    // What followed the blank line, exactly as sent: a chunked body still holds its size lines.
    QByteArray rawBody;
    // True when reading ended because the server hung up, false when it ended in silence or never
    // connected.
    bool closed = false;

    // Returns the value of the first header with this name, ignoring case. A missing header and an
    // empty one both give an empty array, which is why the tables use an empty array for "not
    // sent".
    QByteArray header(const QByteArray& name) const {
        for (const QByteArray& line : headerLines) {
            // Splits at the first colon, so colons inside a value survive: a Location holding a
            // URL with a port comes back whole. The status line has no colon here, gives -1 and is
            // passed over.
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
};

// Sends one request and reads until the server closes or `quiet` passes without data.
Exchange exchange(quint16 port, const QByteArray& method, const QByteArray& path,
                  std::chrono::milliseconds quiet = 2000ms, const QByteArray& extraHeaders = {}) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    Exchange result;
    // The default result goes back on failure, with status 0 and closed false, so a caller has to
    // compare the status to notice it.
    if (!socket.waitForConnected(5000))
        return result;
    // extraHeaders must be empty or whole lines that each end in CRLF, because the blank line that
    // ends the request follows directly. Connection: close has the server hang up after its
    // answer, which ends the loop below without waiting out the quiet period.
    socket.write(method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                 extraHeaders + "\r\n");
    QByteArray received;
    for (;;) {
        // Bytes already buffered are taken first, since waitForReadyRead() waits for new ones and
        // could time out beside unread data. The quiet period starts again with each wait, so it
        // limits the gap between pieces and not the whole transfer.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(quiet.count()))) {
            // waitForReadyRead() returns false both on a time-out and on a disconnect; the socket
            // state tells the two apart.
            result.closed = socket.state() == QAbstractSocket::UnconnectedState;
            break;
        }
        received += socket.readAll();
    }
    // The first blank line ends the headers. Later ones belong to the body, as in a chunked
    // answer, which itself ends in CRLF CRLF.
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (end < 0)
        return result;
    // Splitting at the line feed leaves a carriage return on each line, which the trimming below
    // removes.
    result.headerLines = received.left(end).split('\n');
    for (QByteArray& line : result.headerLines)
        line = line.trimmed();
    // "HTTP/1.1 200 OK" splits into three words, of which the second becomes 200. value() gives an
    // empty array for a missing word, so a malformed status line ends as 0 instead of an index
    // failure.
    result.status = result.headerLines.value(0).split(' ').value(1).toInt();
    result.rawBody = received.mid(end + 4);
    return result;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table
// for the slot of the same name, which then runs once per row. Servers are local to the test
// functions, so routes, ports and counters do not carry over from one test or row to the next.
class HttpTestServerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty contentLength means the header must be absent, while "0" means it must be sent.
    // closed is false for the stalling rows, and it also decides how long the test waits for more
    // data.
    void answersAsTheRouteSays_data() {
        QTest::addColumn<Response>("response");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentLength");
        QTest::addColumn<QByteArray>("rawBody");
        QTest::addColumn<bool>("closed");

        Response closeDelimited = Response::ok("abcdef");
        // No length is announced; the end of the connection is the end of the body.
        closeDelimited.framing = Framing::CloseDelimited;
        Response chunked = Response::ok("abcdef");
        chunked.framing = Framing::Chunked;
        // Six bytes in pieces of four give the chunks "abcd" and "ef", then the zero chunk that
        // ends the body.
        chunked.chunkSize = 4;
        Response cut = Response::ok("abcdef");
        // The headers still promise six bytes, but the connection closes after two, as in a broken
        // transfer.
        cut.cutAfter = 2;
        Response cutChunked = chunked;
        // The limit counts body bytes and not chunk framing. Four bytes fill the first chunk
        // exactly, so the cut falls between chunks and the closing zero chunk is missing.
        cutChunked.cutAfter = 4;
        Response cutInsideAChunk = chunked;
        // Five bytes are "abcd" and one byte of the next chunk, whose size line has already
        // announced 2.
        cutInsideAChunk.cutAfter = 5;
        Response stall = Response::ok("abcdef");
        stall.stallAfter = 3;
        Response stallAtHeaders = Response::ok("abcdef");
        // Zero is a real position, not "no stall": the headers go out and the body does not begin.
        stallAtHeaders.stallAfter = 0;
        Response silent = Response::ok("abcdef");
        silent.silent = true;
        Response refusesHead = Response::ok("abcdef");
        // Affects HEAD alone; the same route still answers GET with its body, as a pair of rows
        // below shows.
        refusesHead.refuseHead = true;

        QTest::newRow("length") << Response::ok("abcdef") << QByteArray("GET") << 200
                                << QByteArray("6") << QByteArray("abcdef") << true;
        QTest::newRow("empty body") << Response::ok({}) << QByteArray("GET") << 200
                                    << QByteArray("0") << QByteArray() << true;
        // HEAD announces the six bytes that a GET would bring, but sends none of them.
        QTest::newRow("HEAD has the length, not the body")
            << Response::ok("abcdef") << QByteArray("HEAD") << 200 << QByteArray("6")
            << QByteArray() << true;
        QTest::newRow("HEAD refused")
            << refusesHead << QByteArray("HEAD") << 405 << QByteArray("0") << QByteArray() << true;
        QTest::newRow("GET where HEAD is refused")
            << refusesHead << QByteArray("GET") << 200 << QByteArray("6") << QByteArray("abcdef")
            << true;
        QTest::newRow("given status") << Response::error(503, "busy") << QByteArray("GET") << 503
                                      << QByteArray("4") << QByteArray("busy") << true;
        QTest::newRow("close-delimited") << closeDelimited << QByteArray("GET") << 200
                                         << QByteArray() << QByteArray("abcdef") << true;
        QTest::newRow("chunked") << chunked << QByteArray("GET") << 200 << QByteArray()
                                 << QByteArray("4\r\nabcd\r\n2\r\nef\r\n0\r\n\r\n") << true;
        QTest::newRow("cut") << cut << QByteArray("GET") << 200 << QByteArray("6")
                             << QByteArray("ab") << true;
        QTest::newRow("cut chunked") << cutChunked << QByteArray("GET") << 200 << QByteArray()
                                     << QByteArray("4\r\nabcd\r\n") << true;
        QTest::newRow("cut inside a chunk")
            << cutInsideAChunk << QByteArray("GET") << 200 << QByteArray()
            << QByteArray("4\r\nabcd\r\n2\r\ne") << true;
        QTest::newRow("stall mid-body")
            << stall << QByteArray("GET") << 200 << QByteArray("6") << QByteArray("abc") << false;
        QTest::newRow("stall after the headers") << stallAtHeaders << QByteArray("GET") << 200
                                                 << QByteArray("6") << QByteArray() << false;
    }

    // Sends one request to a new server for each row, so the count at the end must be exactly one
    // under the row's own method.
    void answersAsTheRouteSays() {
        QFETCH(Response, response);
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(QByteArray, contentLength);
        QFETCH(QByteArray, rawBody);
        QFETCH(bool, closed);

        HttpTestServer server;
        QVERIFY(server.start());
        server.setRoute(QStringLiteral("/x"), response);
        // A stalled answer is recognised by silence; the others end with a close.
        const Exchange seen = exchange(server.port(), method, "/x", closed ? 5000ms : 300ms);
        QCOMPARE(seen.status, status);
        QCOMPARE(seen.header("Content-Length"), contentLength);
        QCOMPARE(seen.rawBody, rawBody);
        QCOMPARE(seen.closed, closed);
        QCOMPARE(server.requestCount(QStringLiteral("/x"), method), 1);
    }

    void silentServerSendsNothing() {
        HttpTestServer server;
        QVERIFY(server.start());
        Response silent = Response::ok("abc");
        silent.silent = true;
        server.setRoute(QStringLiteral("/x"), silent);
        const Exchange seen = exchange(server.port(), "GET", "/x", 300ms);
        QCOMPARE(seen.status, 0);
        QVERIFY(!seen.closed);
        // A failed connection would also give status 0 and closed false. The counter is what
        // proves that the request arrived and was left unanswered.
        QCOMPARE(server.requestCount(QStringLiteral("/x")), 1);
    }

    void unknownPathIs404AndCountsApart() {
        HttpTestServer server;
        QVERIFY(server.start());
        server.setRoute(QStringLiteral("/x"), Response::ok("x"));
        // The query is not part of the counted path: this request is found under "/nothing" below,
        // and it is counted although no route matches.
        QCOMPARE(exchange(server.port(), "GET", "/nothing?q=1").status, 404);
        QCOMPARE(exchange(server.port(), "HEAD", "/x").status, 200);
        QCOMPARE(exchange(server.port(), "GET", "/x").status, 200);
        QCOMPARE(exchange(server.port(), "GET", "/x").status, 200);
        QCOMPARE(server.requestCount(QStringLiteral("/nothing")), 1);
        // Without a method the count covers them together: one HEAD and two GETs. The total of 4
        // adds the request for the unknown path.
        QCOMPARE(server.requestCount(QStringLiteral("/x")), 3);
        QCOMPARE(server.requestCount(QStringLiteral("/x"), "GET"), 2);
        QCOMPARE(server.requestCount(QStringLiteral("/x"), "HEAD"), 1);
        QCOMPARE(server.totalRequestCount(), 4);
        server.resetRequestCounts();
        QCOMPARE(server.totalRequestCount(), 0);
    }

    // The server is already answering from its own thread when its routes change. A replaced route
    // must hold for the very next request, and a removed one must fall back to 404.
    void routesChangeWhileRunning() {
        HttpTestServer server;
        QVERIFY(server.start());
        server.setRoute(QStringLiteral("/x"), Response::ok("one"));
        QCOMPARE(exchange(server.port(), "GET", "/x").rawBody, QByteArray("one"));
        server.setRoute(QStringLiteral("/x"), Response::ok("two"));
        QCOMPARE(exchange(server.port(), "GET", "/x").rawBody, QByteArray("two"));
        server.removeRoute(QStringLiteral("/x"));
        QCOMPARE(exchange(server.port(), "GET", "/x").status, 404);
    }

    void redirectNamesItsTarget() {
        HttpTestServer first;
        HttpTestServer second;
        QVERIFY(first.start());
        QVERIFY(second.start());
        // Both servers run at once, so the later comparison of Location values can tell one from
        // the other by port.
        QVERIFY(first.port() != second.port());
        // exchange() does not follow redirects, so each hop can be examined alone. Without a
        // status argument the redirect is a 302; the next route asks for 307.
        first.setRoute(QStringLiteral("/a"), Response::redirect(first.url(QStringLiteral("/b"))));
        first.setRoute(QStringLiteral("/b"),
                       Response::redirect(second.url(QStringLiteral("/c")), 307));
        const Exchange a = exchange(first.port(), "GET", "/a");
        QCOMPARE(a.status, 302);
        QCOMPARE(a.header("Location"), first.url(QStringLiteral("/b")).toEncoded());
        const Exchange b = exchange(first.port(), "GET", "/b");
        QCOMPARE(b.status, 307);
        QCOMPARE(b.header("Location"), second.url(QStringLiteral("/c")).toEncoded());
    }

    void streamsALargeFileExactly() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.bin"));
        // 5,242,897 bytes: the odd 17 at the end keep the size from being a multiple of a round
        // buffer size, so a short last piece is tested too.
        const QByteArray contents = randomBytes(5 * 1024 * 1024 + 17);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // Closing flushes what QFile still buffers; the server opens the path separately and could
        // otherwise find a shorter file.
        file.close();

        HttpTestServer server;
        QVERIFY(server.start());
        server.setRoute(QStringLiteral("/big"), Response::fromFile(path));
        const Exchange seen = exchange(server.port(), "GET", "/big");
        QCOMPARE(seen.header("Content-Length"), QByteArray::number(contents.size()));
        QVERIFY(seen.rawBody == contents);
    }

    void slowBodyTakesItsDelays() {
        HttpTestServer server;
        QVERIFY(server.start());
        Response slow = Response::ok("abcdefghij");
        // Ten bytes in twos make five pieces, about 250 ms with 50 ms for each. Asking for 200 ms
        // leaves one delay of slack, and the gaps stay far below the quiet period of exchange().
        slow.chunkSize = 2;
        slow.chunkDelay = 50ms;
        server.setRoute(QStringLiteral("/slow"), slow);
        QElapsedTimer clock;
        clock.start();
        const Exchange seen = exchange(server.port(), "GET", "/slow");
        QCOMPARE(seen.rawBody, QByteArray("abcdefghij"));
        // Five pieces with a delay after each.
        QVERIFY(clock.elapsed() >= 200);
    }

    // Covers persistent connections. The first two requests name no Connection header, which in
    // HTTP/1.1 means keep open, and the third asks for the close that ends the reading loop.
    void keepsTheConnectionForTheNextRequest() {
        HttpTestServer server;
        QVERIFY(server.start());
        server.setRoute(QStringLiteral("/one"), Response::ok("first"));
        Response chunked = Response::ok("second");
        chunked.framing = Framing::Chunked;
        server.setRoute(QStringLiteral("/two"), chunked);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(socket.waitForConnected(5000));
        // Sent together, answered in turn.
        socket.write("HEAD /one HTTP/1.1\r\n\r\nGET /one HTTP/1.1\r\n\r\n"
                     "GET /two HTTP/1.1\r\nConnection: close\r\n\r\n");
        QByteArray received;
        // The loop ends on a close or after five silent seconds; the state check below accepts the
        // close alone.
        while (socket.waitForReadyRead(5000))
            received += socket.readAll();
        // Picks up bytes that may have arrived together with the close.
        received += socket.readAll();
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(received.count("HTTP/1.1 200 OK\r\n"), 3);
        // The body "first" must be followed at once by the next status line, so nothing stray lies
        // between answers. The HEAD answer before it contributes headers and no body.
        QVERIFY(received.contains("\r\n\r\nfirstHTTP/1.1 200 OK\r\n"));
        QVERIFY(received.endsWith("Connection: close\r\nTransfer-Encoding: chunked\r\n\r\n"
                                  "6\r\nsecond\r\n0\r\n\r\n"));
        QCOMPARE(server.totalRequestCount(), 3);
    }

    // The body has six bytes, numbered 0 to 5. "bytes=4-" therefore selects "ef" and is reported
    // as 4-5/6, the last number being the full size.
    void answersRangesAsTheValidatorsSay_data() {
        QTest::addColumn<QByteArray>("requestHeaders");
        QTest::addColumn<bool>("ranges");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("no range") << QByteArray() << true << 200 << QByteArray()
                                  << QByteArray("abcdef");
        QTest::newRow("the rest") << QByteArray("Range: bytes=4-\r\n") << true << 206
                                  << QByteArray("bytes 4-5/6") << QByteArray("ef");
        QTest::newRow("the rest, same ETag")
            << QByteArray("Range: bytes=1-\r\nIf-Range: \"v1\"\r\n") << true << 206
            << QByteArray("bytes 1-5/6") << QByteArray("bcdef");
        QTest::newRow("the rest, same date")
            << QByteArray("Range: bytes=5-\r\nIf-Range: Tue, 01 Dec 2026 10:00:00 GMT\r\n") << true
            << 206 << QByteArray("bytes 5-5/6") << QByteArray("f");
        // If-Range names a version the server no longer has, so the rest would not fit the bytes
        // already held; the whole body comes with 200 instead.
        QTest::newRow("other validator: everything")
            << QByteArray("Range: bytes=4-\r\nIf-Range: \"v0\"\r\n") << true << 200 << QByteArray()
            << QByteArray("abcdef");
        // Offset 6 is the first one past the end, while 5 still works in the row above for the
        // same date. The answer carries the full size but no bytes.
        QTest::newRow("past the end") << QByteArray("Range: bytes=6-\r\n") << true << 416
                                      << QByteArray("bytes */6") << QByteArray();
        QTest::newRow("ranges ignored") << QByteArray("Range: bytes=4-\r\n") << false << 200
                                        << QByteArray() << QByteArray("abcdef");
    }

    void answersRangesAsTheValidatorsSay() {
        QFETCH(QByteArray, requestHeaders);
        QFETCH(bool, ranges);
        QFETCH(int, status);
        QFETCH(QByteArray, contentRange);
        QFETCH(QByteArray, body);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file"));
        zindle::test::writeFile(path, "abcdef");
        // Runs each row against a body in memory and against the same bytes in a file, which must
        // be answered alike.
        for (const Response& whole : {Response::ok("abcdef"), Response::fromFile(path)}) {
            HttpTestServer server;
            QVERIFY(server.start());
            Response response = whole;
            response.ranges = ranges;
            // The quotes belong to the tag itself, so they appear in the header and in If-Range as
            // well.
            response.etag = "\"v1\"";
            response.lastModified = "Tue, 01 Dec 2026 10:00:00 GMT";
            server.setRoute(QStringLiteral("/x"), response);
            const Exchange seen = exchange(server.port(), "GET", "/x", 5000ms, requestHeaders);
            QCOMPARE(seen.status, status);
            QCOMPARE(seen.header("Content-Range"), contentRange);
            // The length is that of the part sent: 2 for "ef", 0 for the 416.
            QCOMPARE(seen.header("Content-Length"), QByteArray::number(body.size()));
            QCOMPARE(seen.header("ETag"), QByteArray("\"v1\""));
            QCOMPARE(seen.rawBody, body);
            // Shows that a range saves traffic: for "bytes=4-" the server counts two body bytes,
            // not six.
            QCOMPARE(server.bodyBytesSent(QStringLiteral("/x")), body.size());
            // The server lists one value per request, empty when the header was missing. The
            // expected value is cut from the row: its first line up to the carriage return, less
            // the seven characters of "Range: ", gives "bytes=4-". A row must therefore put Range
            // first.
            QCOMPARE(server.requestHeaders(QStringLiteral("/x"), "Range"),
                     QList<QByteArray>{requestHeaders.contains("Range")
                                           ? requestHeaders.split('\r').first().mid(7)
                                           : QByteArray()});
        }
    }

    void answersConditionsAsTheValidatorsSay_data() {
        QTest::addColumn<QByteArray>("requestHeaders");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const QByteArray whole = "abcdef";
        QTest::newRow("no condition") << QByteArray() << 200 << whole;
        QTest::newRow("the same tag")
            << QByteArray("If-None-Match: \"v1\"\r\n") << 304 << QByteArray();
        // The W/ prefix marks a weak tag; If-None-Match compares weakly, so the prefix does not
        // count.
        QTest::newRow("the same tag, weak")
            << QByteArray("If-None-Match: W/\"v1\"\r\n") << 304 << QByteArray();
        QTest::newRow("one of several tags")
            << QByteArray("If-None-Match: \"v0\", \"v1\"\r\n") << 304 << QByteArray();
        QTest::newRow("another tag") << QByteArray("If-None-Match: \"v0\"\r\n") << 200 << whole;
        // A tag that does not match wins over a date that would.
        QTest::newRow("another tag, the same date")
            << QByteArray("If-None-Match: \"v0\"\r\nIf-Modified-Since: Tue, 01 Dec 2026 "
                          "10:00:00 GMT\r\n")
            << 200 << whole;
        QTest::newRow("the same date")
            << QByteArray("If-Modified-Since: Tue, 01 Dec 2026 10:00:00 GMT\r\n") << 304
            << QByteArray();
        // The body dates from 1 December, so a client that asks for changes since the 2nd has
        // missed nothing. A date before the 1st, as in the next row, brings the body again.
        QTest::newRow("a later date")
            << QByteArray("If-Modified-Since: Wed, 02 Dec 2026 10:00:00 GMT\r\n") << 304
            << QByteArray();
        QTest::newRow("an earlier date")
            << QByteArray("If-Modified-Since: Mon, 30 Nov 2026 10:00:00 GMT\r\n") << 200 << whole;
    }

    void answersConditionsAsTheValidatorsSay() {
        QFETCH(QByteArray, requestHeaders);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        HttpTestServer server;
        QVERIFY(server.start());
        Response response = Response::ok("abcdef");
        response.etag = "\"v1\"";
        response.lastModified = "Tue, 01 Dec 2026 10:00:00 GMT";
        server.setRoute(QStringLiteral("/x"), response);
        for (const QByteArray& method : {QByteArray("GET"), QByteArray("HEAD")}) {
            const Exchange seen = exchange(server.port(), method, "/x", 5000ms, requestHeaders);
            QCOMPARE(seen.status, status);
            QCOMPARE(seen.header("ETag"), QByteArray("\"v1\""));
            // A HEAD answer has no body even when the condition fails and the status is 200.
            QCOMPARE(seen.rawBody, method == "GET" ? body : QByteArray());
        }
    }

    void sequenceAnswersInTurnThenKeepsItsLast() {
        HttpTestServer server;
        QVERIFY(server.start());
        server.setRouteSequence(
            QStringLiteral("/x"),
            {Response::error(503, "busy"), Response::ok("first"), Response::ok("second")});
        QList<int> statuses;
        QList<QByteArray> bodies;
        // Four requests for three responses: the fourth shows that the last one stays in force.
        for (int i = 0; i < 4; ++i) {
            const Exchange seen = exchange(server.port(), "GET", "/x");
            statuses.append(seen.status);
            bodies.append(seen.rawBody);
        }
        QCOMPARE(statuses, (QList<int>{503, 200, 200, 200}));
        QCOMPARE(bodies, (QList<QByteArray>{"busy", "first", "second", "second"}));
        // A plain route replaces what is left of a sequence.
        server.setRouteSequence(QStringLiteral("/x"), {Response::error(500), Response::ok("b")});
        server.setRoute(QStringLiteral("/x"), Response::ok("plain"));
        QCOMPARE(exchange(server.port(), "GET", "/x").rawBody, QByteArray("plain"));
    }

    void stopClosesOpenConnections() {
        HttpTestServer server;
        QVERIFY(server.start());
        Response stall = Response::ok("abc");
        // The answer never finishes, so the connection is still in use when stop() is called.
        stall.stallAfter = 0;
        server.setRoute(QStringLiteral("/x"), stall);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write("GET /x HTTP/1.1\r\n\r\n");
        // Waits for the headers, so the server is known to have taken up this connection before it
        // is stopped.
        QVERIFY(socket.waitForReadyRead(5000));
        server.stop();
        // The close may already have been noticed, and waitForDisconnected() returns false on a
        // socket that is no longer connected.
        if (socket.state() != QAbstractSocket::UnconnectedState)
            QVERIFY(socket.waitForDisconnected(5000));
    }
};

ZINDLE_TEST_MAIN(HttpTestServerTest)
#include "tst_httptestserver.moc"
