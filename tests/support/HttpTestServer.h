#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>

namespace zindle::test {

struct HttpTestServerState;

// A real HTTP/1.1 server on 127.0.0.1 with an ephemeral port, able to misbehave on purpose.
// It answers from a thread of its own, so a test may block its main thread (waiting for a child
// process, say) while requests are served. Every call below is thread-safe.
//
//     HttpTestServer server;
//     server.start();
//     server.setRoute("/game.zip", HttpTestServer::Response::fromFile(zipPath));
//     server.setRoute("/old", HttpTestServer::Response::redirect(server.url("/game.zip")));
//     download(server.url("/old"));
//     QCOMPARE(server.requestCount("/game.zip", "GET"), 1);
//
// Connections are kept alive between requests, as clients expect of HTTP/1.1, except after a
// close-delimited body or a request with "Connection: close". A path without a route is
// answered 404 "Not found". Routes match the path alone; a query is ignored.
class HttpTestServer {
public:
    // How the body is framed on the wire.
    enum class Framing {
        ContentLength,  // "Content-Length" announced
        CloseDelimited, // no length: the end of the body is the end of the connection
        Chunked,        // "Transfer-Encoding: chunked"
    };

    struct Response {
        int status = 200;
        // The body, unless `file` names a file on disk, which is then streamed as the body.
        QByteArray body;
        QString file;
        // Extra header lines, e.g. {"Location", "http://..."}.
        QList<QPair<QByteArray, QByteArray>> headers;
        Framing framing = Framing::ContentLength;

        // The body goes out in pieces of `chunkSize` bytes with `chunkDelay` between them; a
        // delay makes a slow body.
        qint64 chunkSize = 256 * 1024;
        std::chrono::milliseconds chunkDelay{0};

        // Misbehaviour. Each takes a number of body bytes sent first, -1 for off:
        // `cutAfter` closes the connection there; `stallAfter` keeps it open and sends nothing
        // more (0: the headers, then nothing). Either may fall inside a chunk of a chunked body,
        // which then announces more than arrives.
        qint64 cutAfter = -1;
        qint64 stallAfter = -1;
        // Sends `body` over and over and never ends (no length is announced).
        bool endless = false;
        // Reads the request and never answers at all.
        bool silent = false;
        // Answers HEAD with 405 (GET is served as usual).
        bool refuseHead = false;

        // Validators sent as "ETag" and "Last-Modified" when not empty. A request whose
        // "If-None-Match" names the tag (weakly compared), or, without that header, whose
        // "If-Modified-Since" is not before the date, gets 304 without a body.
        QByteArray etag;
        QByteArray lastModified;
        // Honours "Range: bytes=N-": 206 with "Content-Range" and the rest of the body, or 416
        // when N is past the end; an "If-Range" that names neither validator gets the whole
        // body with 200. Off, a Range is ignored and the whole body is sent.
        bool ranges = false;

        static Response ok(QByteArray body);
        static Response fromFile(QString path);
        static Response error(int status, QByteArray body = {});
        // A redirect to `target` (another path of this server, or another server).
        static Response redirect(const QUrl& target, int status = 302);
    };

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Binds 127.0.0.1 on an ephemeral port and starts serving (once); false when binding
    // failed. Stopping (also done by the destructor) closes every open connection.
    bool start();
    void stop();
    // Before start(): serves HTTPS with the certificate and RSA key in these PEM files; false
    // when they cannot be read.
    bool useTls(const QString& certificateFile, const QString& keyFile);

    quint16 port() const;
    // "http://127.0.0.1:{port}" ("https://" with TLS), for the ZINDLE_*_BASE_URL variables.
    QUrl baseUrl() const;
    QUrl url(const QString& path) const;

    // Routes may be changed at any time; a request uses the route in place when it arrived.
    void setRoute(const QString& path, Response response);
    // The n-th request for `path` from now on gets the n-th response, the last one every later
    // request: a cut, then the whole file; two failures, then success; one body, then another.
    void setRouteSequence(const QString& path, QList<Response> responses);
    void removeRoute(const QString& path);

    // Requests received for `path` with `method` ("GET", "HEAD"); an empty method counts all.
    int requestCount(const QString& path, const QByteArray& method = {}) const;
    int totalRequestCount() const;
    // Connections accepted so far.
    int connectionCount() const;
    // Connections open now; one that its client closes is gone once the server has seen it.
    int openConnectionCount() const;
    // The User-Agent of every request received for `path`, in order (empty where none was sent).
    QList<QByteArray> userAgents(const QString& path) const;
    // Forgets the counts and the user agents.
    void resetRequestCounts();
    // The value of header `name` in each request for `path` so far, in order (empty where a
    // request had none).
    QList<QByteArray> requestHeaders(const QString& path, const QByteArray& name) const;
    // Body bytes sent for `path` so far, over all requests.
    qint64 bodyBytesSent(const QString& path) const;

private:
    class Thread;

    std::shared_ptr<HttpTestServerState> m_state;
    std::unique_ptr<Thread> m_thread;
    quint16 m_port = 0;
};

// The body that a plain GET of `url` gets, or nothing when it has not ended within 10 s.
QByteArray fetch(const QUrl& url);

} // namespace zindle::test
