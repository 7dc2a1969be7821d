/*
 * Answers HTTP requests on a loopback port with canned responses, and lets the owner shape how
 * each body travels: framed in different ways, paced, cut short, stalled or endless. A listener
 * thread runs its own event loop and wraps each accepted socket in an object that reads one
 * request, picks its response, adapts it to the conditional and range headers, and sends it in
 * pieces. The caller's thread talks to that loop only through one mutex-guarded state object,
 * which holds the routes going in and the request statistics coming out. Routes may change while
 * the server runs, but TLS must be chosen before the start. Starting blocks until the port is
 * known, and stopping joins the thread.
 */
#include "HttpTestServer.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimeZone>
#include <QTimer>
#include <future>
#include <limits>

namespace zindle::test {

// Shared by the owner, the thread and each connection through a shared_ptr, so the statistics stay
// readable after the thread has ended. Both sides take the lock for the routes and the counts.
struct HttpTestServerState {
    mutable QMutex lock;
    QHash<QString, HttpTestServer::Response> routes;
    // Responses still to come before a route's last one, which then stays as its route.
    QHash<QString, QList<HttpTestServer::Response>> sequences;
    // Keyed by path and method, with the query dropped: "GET /a?x=1" and "GET /a?x=2" both count
    // for "/a" and "GET". Paths without a route are counted too, but malformed request lines are
    // not.
    QHash<QPair<QString, QByteArray>, int> counts;
    QHash<QString, QList<QByteArray>> userAgents;
    // The raw lines of each request head, request line included, so that any header can be looked
    // up later.
    QHash<QString, QList<QList<QByteArray>>> requestLines;
    // Body bytes handed to the socket, without chunk framing; the client may have received fewer.
    QHash<QString, qint64> bodyBytes;
    // Connections ever accepted, against those whose Connection object still lives. Resetting the
    // request counts leaves both alone.
    int connections = 0;
    int openConnections = 0;
    // Set before the start: TLS with this identity instead of plain HTTP.
    std::optional<QSslConfiguration> tls;
};

namespace {

using Response = HttpTestServer::Response;
using Framing = HttpTestServer::Framing;

// Keeps this much queued in the socket: enough to fill loopback, little enough for a 1 GiB file.
constexpr qint64 highWater = 1024 * 1024;

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 416:
        return "Range Not Satisfiable";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

// Takes the first matching line, ignoring case. The lines were split at '\n' and still end in
// '\r', which the trimming removes. A missing header and an empty one both give an empty value.
QByteArray headerValue(const QList<QByteArray>& lines, const QByteArray& name) {
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// The first byte a "Range: bytes=N-" asks for, or -1 for no range of that form.
qint64 rangeStart(const QByteArray& range) {
    if (!range.startsWith("bytes=") || !range.endsWith('-'))
        return -1;
    bool ok = false;
    // Strips the six characters of "bytes=" and the final dash: "bytes=500-" has 10 characters, so
    // mid(6, 3) leaves "500". A list such as "bytes=0-1,5-" leaves "0-1,5", which is no number and
    // gives -1.
    const qint64 start = range.mid(6, range.size() - 7).toLongLong(&ok);
    return ok && start >= 0 ? start : -1;
}

// Drops the weak marker, so that W/"a" and "a" compare equal, as If-None-Match requires.
QByteArray opaqueTag(const QByteArray& tag) {
    const QByteArray trimmed = tag.trimmed();
    return trimmed.startsWith("W/") ? trimmed.mid(2) : trimmed;
}

// The C locale reads the English day and month names whatever the system locale. The quoted 'GMT'
// is matched as plain text only, so the parsed time carries no zone; setTimeZone then keeps the
// clock reading and declares it UTC. Unreadable text gives an invalid date, which the caller must
// check.
QDateTime httpDate(const QByteArray& text) {
    QDateTime date = QLocale::c().toDateTime(QString::fromLatin1(text.trimmed()),
                                             QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    date.setTimeZone(QTimeZone::utc());
    return date;
}

// Whether the conditions of a request say that the client has the file already.
bool notModified(const Response& response, const QByteArray& ifNoneMatch,
                 const QByteArray& ifModifiedSince) {
    if (response.status != 200)
        return false;
    // If-None-Match takes precedence: once it is present the dates are not consulted, even when no
    // tag matches.
    if (!ifNoneMatch.isEmpty()) {
        if (response.etag.isEmpty())
            return false;
        for (const QByteArray& tag : ifNoneMatch.split(','))
            if (tag.trimmed() == "*" || opaqueTag(tag) == opaqueTag(response.etag))
                return true;
        return false;
    }
    if (ifModifiedSince.isEmpty() || response.lastModified.isEmpty())
        return false;
    const QDateTime since = httpDate(ifModifiedSince);
    const QDateTime modified = httpDate(response.lastModified);
    return since.isValid() && modified.isValid() && modified <= since;
}

// Turns a whole-file answer into what the request's Range and If-Range ask for; returns where
// the body starts.
qint64 applyRange(Response& response, const QByteArray& range, const QByteArray& ifRange) {
    const qint64 start = rangeStart(range);
    if (!response.ranges || response.status != 200 || start < 0)
        return 0;
    // If-Range must equal the current tag or date byte for byte. Otherwise the client's partial
    // copy is of another file, and it gets the whole body with status 200.
    if (!ifRange.isEmpty() && ifRange != response.etag && ifRange != response.lastModified)
        return 0;
    const qint64 size =
        response.file.isEmpty() ? response.body.size() : QFileInfo(response.file).size();
    if (start >= size) {
        response.status = 416;
        response.body.clear();
        response.file.clear();
        response.headers.append(
            qMakePair(QByteArray("Content-Range"), "bytes */" + QByteArray::number(size)));
        return 0;
    }
    response.status = 206;
    response.headers.append(
        qMakePair(QByteArray("Content-Range"), "bytes " + QByteArray::number(start) + '-' +
                                                   QByteArray::number(size - 1) + '/' +
                                                   QByteArray::number(size)));
    return start;
}

// One connection: answers its requests one after the other, as their routes say. It stays open
// after an answer of known length unless the client asked for "Connection: close".
class Connection : public QObject {
public:
    Connection(QTcpSocket* socket, std::shared_ptr<HttpTestServerState> state, QObject* parent)
        : QObject(parent), m_socket(socket), m_state(std::move(state)) {
        // The socket becomes a child of the connection, so deleting the connection also deletes
        // the socket.
        m_socket->setParent(this);
        connect(m_socket, &QTcpSocket::readyRead, this, &Connection::readRequest);
        // Without a delay, sending resumes whenever the socket has drained a little. With a delay
        // the timer sets the pace, and pumping here would send pieces early.
        connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
            if (m_sending && m_response.chunkDelay.count() == 0)
                pump();
        });
        connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        {
            QMutexLocker locker(&m_state->lock);
            ++m_state->openConnections;
        }
        // Data may have arrived before readyRead was connected, and no further signal would
        // announce it.
        readRequest();
    }

    ~Connection() override {
        QMutexLocker locker(&m_state->lock);
        --m_state->openConnections;
    }

private:
    void readRequest() {
        // Requests that arrive during an answer wait their turn.
        if (m_busy)
            return;
        // Input gathers here across calls until a head and its body are complete. With the blank
        // line at 100 and a Content-Length of 20, nothing happens before 124 bytes are in; bytes
        // beyond that belong to the next request and stay in the buffer.
        m_request += m_socket->readAll();
        const qsizetype end = m_request.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = m_request.left(end).split('\n');
        const qint64 bodyLength = headerValue(lines, "Content-Length").toLongLong();
        if (m_request.size() < end + 4 + bodyLength)
            return;
        // A request body is read and ignored.
        m_request.remove(0, end + 4 + bodyLength);
        m_busy = true;

        const QList<QByteArray> words = lines.value(0).trimmed().split(' ');
        // Without method, target and version there is no path to count or look up, so the request
        // gets a 400 and the connection closes.
        if (words.size() != 3) {
            m_keepAlive = false;
            answer(Response::error(400), false);
            return;
        }
        m_keepAlive = words[2] == "HTTP/1.1" &&
                      headerValue(lines, "Connection").compare("close", Qt::CaseInsensitive) != 0;
        const QByteArray method = words[0];
        const QString path = QUrl(QString::fromLatin1(words[1])).path();
        Response response = Response::error(404, "Not found");
        {
            // Counting and choosing happen under one lock, so a caller that sees the count also
            // sees the sequence advanced. The response is copied out, and sending needs no lock on
            // the routes.
            QMutexLocker locker(&m_state->lock);
            ++m_state->counts[{path, method}];
            m_state->userAgents[path].append(headerValue(lines, "User-Agent"));
            m_state->requestLines[path].append(lines);
            const auto sequence = m_state->sequences.find(path);
            // HEAD requests use up a step of the sequence just like GET. The list may be empty,
            // since a sequence of one response is stored only as its route.
            if (sequence != m_state->sequences.end() && !sequence->isEmpty()) {
                response = sequence->takeFirst();
                if (sequence->isEmpty())
                    m_state->sequences.erase(sequence);
            } else if (const auto route = m_state->routes.constFind(path);
                       route != m_state->routes.constEnd()) {
                response = *route;
            }
        }
        m_path = path;
        // Conditions come before the range: a 304 no longer has status 200, so applyRange leaves
        // it alone.
        if (notModified(response, headerValue(lines, "If-None-Match"),
                        headerValue(lines, "If-Modified-Since"))) {
            response.status = 304;
            response.body.clear();
            response.file.clear();
        }
        const qint64 offset =
            applyRange(response, headerValue(lines, "Range"), headerValue(lines, "If-Range"));
        if (method == "HEAD" && response.refuseHead) {
            response = Response::error(405);
            response.headers.append(qMakePair(QByteArray("Allow"), QByteArray("GET")));
        }
        answer(std::move(response), method != "HEAD", offset);
    }

    // Sends the response, its body from `offset` on.
    void answer(Response response, bool withBody, qint64 offset = 0) {
        m_response = std::move(response);
        // Sends nothing and leaves m_busy set, so the connection hangs with later requests unread
        // until the client leaves or the server stops.
        if (m_response.silent)
            return;
        m_bodySize = m_response.body.size();
        m_sent = 0;
        if (!m_response.file.isEmpty()) {
            m_file.setFileName(m_response.file);
            if (!m_file.open(QIODevice::ReadOnly))
                qFatal("HttpTestServer: cannot open %s", qPrintable(m_response.file));
            m_bodySize = m_file.size();
        }
        // An endless body has no length to announce, so Content-Length framing turns into closing
        // the connection at the end. Chunked framing can stay, as it never names a total.
        if (m_response.endless) {
            if (m_response.body.isEmpty() || !m_response.file.isEmpty())
                qFatal("HttpTestServer: an endless body repeats a body given in memory");
            m_bodySize = std::numeric_limits<qint64>::max();
            if (m_response.framing == Framing::ContentLength)
                m_response.framing = Framing::CloseDelimited;
        }
        // From here on the sizes and m_sent count from the offset. A 1000-byte file resumed at 400
        // has a body size of 600, and cutAfter and stallAfter count the bytes of this answer, not
        // positions in the file.
        if (offset > 0) {
            if (m_file.isOpen())
                m_file.seek(offset);
            else
                m_response.body = m_response.body.mid(offset);
            m_bodySize -= offset;
        }
        // The client learns the end of such a body only from the close, so the connection cannot
        // be reused.
        if (m_response.framing == Framing::CloseDelimited)
            m_keepAlive = false;

        QByteArray head = "HTTP/1.1 " + QByteArray::number(m_response.status) + ' ' +
                          reasonPhrase(m_response.status) + "\r\n";
        if (!m_keepAlive)
            head += "Connection: close\r\n";
        if (m_response.framing == Framing::ContentLength)
            head += "Content-Length: " + QByteArray::number(m_bodySize) + "\r\n";
        else if (m_response.framing == Framing::Chunked)
            head += "Transfer-Encoding: chunked\r\n";
        if (!m_response.etag.isEmpty())
            head += "ETag: " + m_response.etag + "\r\n";
        if (!m_response.lastModified.isEmpty())
            head += "Last-Modified: " + m_response.lastModified + "\r\n";
        if (m_response.ranges)
            head += "Accept-Ranges: bytes\r\n";
        for (const auto& [name, value] : m_response.headers)
            head += name + ": " + value + "\r\n";
        head += "\r\n";
        m_socket->write(head);

        // A HEAD answer carries the same Content-Length as the GET would, but no body follows.
        if (!withBody) {
            answered();
            return;
        }
        // The nearest of body end, cut and stall. A cut or stall of 0 stops right after the head;
        // negative values mean none.
        m_stopAt = m_bodySize;
        if (m_response.cutAfter >= 0)
            m_stopAt = qMin(m_stopAt, m_response.cutAfter);
        if (m_response.stallAfter >= 0)
            m_stopAt = qMin(m_stopAt, m_response.stallAfter);
        m_sending = true;
        pump();
    }

    // Sends pieces until the socket holds enough, the body ends, or a delay is due. A cut or a
    // stall may fall inside a piece; a chunk then announces more than arrives.
    void pump() {
        while (m_sending && m_socket->bytesToWrite() < highWater) {
            // Checked before any piece is made, so an empty body goes straight to finishBody.
            if (m_sent >= m_stopAt) {
                finishBody();
                return;
            }
            // At least one byte per piece, or a chunk size of 0 would loop forever.
            const qint64 pieceEnd =
                qMin(m_sent + qMax<qint64>(m_response.chunkSize, 1), m_bodySize);
            const qint64 sendEnd = qMin(pieceEnd, m_stopAt);
            const qint64 size = sendEnd - m_sent;
            const QByteArray data = m_file.isOpen()      ? m_file.read(size)
                                    : m_response.endless ? repeatedBody(size)
                                                         : m_response.body.mid(m_sent, size);
            if (data.size() != size)
                qFatal("HttpTestServer: cannot read %s", qPrintable(m_response.file));
            if (m_response.framing == Framing::Chunked) {
                // The announced size is that of the full piece, in hex. With pieces of 10 and a
                // stop at 15, the second chunk announces "a" but carries 5 bytes and no closing
                // line break, so the client sees it as incomplete.
                m_socket->write(QByteArray::number(pieceEnd - m_sent, 16) + "\r\n" + data +
                                (sendEnd == pieceEnd ? "\r\n" : ""));
            } else {
                m_socket->write(data);
            }
            m_sent = sendEnd;
            {
                QMutexLocker locker(&m_state->lock);
                m_state->bodyBytes[m_path] += size;
            }
            // One piece per tick, the last one included, so the end of the body also comes one
            // delay later. The timer is bound to this object and dies with the connection.
            if (m_response.chunkDelay.count() > 0) {
                QTimer::singleShot(m_response.chunkDelay, this, [this] { pump(); });
                return;
            }
        }
    }

    // The next `size` bytes of an endless body.
    QByteArray repeatedBody(qint64 size) const {
        const QByteArray& body = m_response.body;
        QByteArray data;
        data.reserve(size);
        // Resumes inside the pattern: for the body "abc" with 4 bytes sent, the next 5 bytes are
        // "bc" and then "abc". The body cannot be empty here, as answer() has ruled that out; the
        // modulo depends on it.
        qint64 offset = m_sent % body.size();
        while (data.size() < size) {
            const qint64 part = qMin(size - data.size(), body.size() - offset);
            data += body.mid(offset, part);
            offset = 0;
        }
        return data;
    }

    // Decides why sending stopped. If both a stall and a cut are set, the smaller one wins, and a
    // tie goes to the stall. A limit beyond the end of the body is never reached, so the answer
    // ends normally.
    void finishBody() {
        m_sending = false;
        const bool stall =
            m_response.stallAfter >= 0 && m_sent >= m_response.stallAfter &&
            (m_response.cutAfter < 0 || m_response.stallAfter <= m_response.cutAfter);
        // The connection stays open and busy, with the client waiting for the rest.
        if (stall)
            return;
        if (m_response.cutAfter >= 0 && m_sent >= m_response.cutAfter) {
            // The socket still sends what it has queued before closing, so the client can receive
            // every byte up to the cut. The final chunk is left out.
            m_socket->disconnectFromHost();
            return;
        }
        if (m_response.framing == Framing::Chunked)
            m_socket->write("0\r\n\r\n");
        answered();
    }

    // The answer is complete: close, or take the next request.
    void answered() {
        // pump() takes an open file as the source of the body, so the file must be closed before a
        // later answer from memory on this connection.
        m_file.close();
        if (!m_keepAlive) {
            m_socket->disconnectFromHost();
            return;
        }
        m_busy = false;
        // A request sent ahead may already lie complete in m_request, and no new readyRead would
        // come for it.
        readRequest();
    }

    QTcpSocket* m_socket;
    std::shared_ptr<HttpTestServerState> m_state;
    QByteArray m_request;
    QString m_path;
    // Set from the moment a request is taken until its answer is complete; it keeps answers in
    // order.
    bool m_busy = false;
    bool m_keepAlive = false;
    Response m_response;
    QFile m_file;
    qint64 m_bodySize = 0;
    // Where sending ends, and how far it has come; both count from the start of this answer's
    // body.
    qint64 m_stopAt = 0;
    qint64 m_sent = 0;
    bool m_sending = false;
};

} // namespace

// Owns the listening socket and every connection for the life of its event loop.
class HttpTestServer::Thread : public QThread {
public:
    explicit Thread(std::shared_ptr<HttpTestServerState> state) : m_state(std::move(state)) {}

    // Blocks until run() has tried to listen. A promise gives out its future only once, so this
    // may be called once per thread object.
    quint16 waitForPort() { return m_port.get_future().get(); }

protected:
    void run() override {
        // Created inside run() so that the listeners and their sockets belong to this thread,
        // whose event loop serves them.
        QSslServer tlsListener;
        QTcpServer plainListener;
        QTcpServer& listener = m_state->tls ? tlsListener : plainListener;
        if (m_state->tls)
            tlsListener.setSslConfiguration(*m_state->tls);
        // One signal may stand for several connections, hence the loop. Both signals below may
        // fire for the same connection; the second then finds the queue empty and does nothing.
        const auto takeConnections = [&] {
            while (QTcpSocket* socket = listener.nextPendingConnection()) {
                {
                    QMutexLocker locker(&m_state->lock);
                    ++m_state->connections;
                }
                new Connection(socket, m_state, &listener);
            }
        };
        QObject::connect(&listener, &QTcpServer::newConnection, &listener, takeConnections);
        // A TLS connection is pending only once its handshake is done.
        QObject::connect(&listener, &QTcpServer::pendingConnectionAvailable, &listener,
                         takeConnections);
        // Port 0 lets the system pick a free one, so that servers running side by side do not
        // collide.
        const bool listening = listener.listen(QHostAddress::LocalHost, 0);
        // Set on failure too, with 0 as the sign of it; otherwise start() would wait forever.
        m_port.set_value(listening ? listener.serverPort() : 0);
        if (listening)
            exec();
        // The connections are children of the listener and close with it, in this thread.
    }

private:
    std::shared_ptr<HttpTestServerState> m_state;
    std::promise<quint16> m_port;
};

Response Response::ok(QByteArray body) {
    Response response;
    response.body = std::move(body);
    return response;
}

Response Response::fromFile(QString path) {
    Response response;
    response.file = std::move(path);
    return response;
}

// Also serves as the plain way to build a response with a given status, such as the 404 for
// unknown paths.
Response Response::error(int status, QByteArray body) {
    Response response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

Response Response::redirect(const QUrl& target, int status) {
    Response response;
    response.status = status;
    response.headers.append(qMakePair(QByteArray("Location"), target.toEncoded()));
    return response;
}

HttpTestServer::HttpTestServer() : m_state(std::make_shared<HttpTestServerState>()) {}

HttpTestServer::~HttpTestServer() {
    stop();
}

// Refused once a thread exists, because run() reads the TLS settings only at its beginning and
// without the lock. Needs a PEM certificate and an RSA key in PEM; if either cannot be read, the
// state stays as it was.
bool HttpTestServer::useTls(const QString& certificateFile, const QString& keyFile) {
    QFile certificate(certificateFile);
    QFile key(keyFile);
    if (m_thread || !certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return false;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
    tls.setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem));
    // Clients are not asked for a certificate of their own.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    if (tls.localCertificate().isNull() || tls.privateKey().isNull())
        return false;
    QMutexLocker locker(&m_state->lock);
    m_state->tls = tls;
    return true;
}

// Returns only when the port is listening or has failed, so url() can be used right after a true
// result. A repeated call reports the first outcome.
bool HttpTestServer::start() {
    if (m_thread)
        return m_port != 0;
    m_thread = std::make_unique<Thread>(m_state);
    m_thread->start();
    m_port = m_thread->waitForPort();
    return m_port != 0;
}

// Waiting matters: the connections are destroyed in the server's thread, and a QThread must not be
// deleted while it runs. A second call, such as the destructor's after an explicit stop, returns
// at once.
void HttpTestServer::stop() {
    if (!m_thread)
        return;
    m_thread->quit();
    m_thread->wait();
}

quint16 HttpTestServer::port() const {
    return m_port;
}

QUrl HttpTestServer::baseUrl() const {
    QMutexLocker locker(&m_state->lock);
    return QUrl(QStringLiteral("%1://127.0.0.1:%2")
                    .arg(m_state->tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(m_port));
}

// The path needs its leading slash, as a URL with a host is invalid without it.
QUrl HttpTestServer::url(const QString& path) const {
    QUrl url = baseUrl();
    url.setPath(path);
    return url;
}

void HttpTestServer::setRoute(const QString& path, Response response) {
    QMutexLocker locker(&m_state->lock);
    m_state->routes.insert(path, std::move(response));
    // Steps left over from an earlier sequence would otherwise be served before the new route.
    m_state->sequences.remove(path);
}

void HttpTestServer::setRouteSequence(const QString& path, QList<Response> responses) {
    QMutexLocker locker(&m_state->lock);
    if (responses.isEmpty()) {
        m_state->routes.remove(path);
        m_state->sequences.remove(path);
        return;
    }
    // For the responses A, B, C the route becomes C and the sequence A, B: two requests use up the
    // sequence, and each later one gets C. An empty list removes the path, which then answers 404.
    m_state->routes.insert(path, responses.takeLast());
    m_state->sequences.insert(path, std::move(responses));
}

void HttpTestServer::removeRoute(const QString& path) {
    QMutexLocker locker(&m_state->lock);
    m_state->routes.remove(path);
    m_state->sequences.remove(path);
}

// An empty method adds up the counts of all methods.
int HttpTestServer::requestCount(const QString& path, const QByteArray& method) const {
    QMutexLocker locker(&m_state->lock);
    int count = 0;
    for (auto it = m_state->counts.constBegin(); it != m_state->counts.constEnd(); ++it) {
        if (it.key().first == path && (method.isEmpty() || it.key().second == method))
            count += it.value();
    }
    return count;
}

int HttpTestServer::totalRequestCount() const {
    QMutexLocker locker(&m_state->lock);
    int count = 0;
    for (int value : m_state->counts)
        count += value;
    return count;
}

int HttpTestServer::connectionCount() const {
    QMutexLocker locker(&m_state->lock);
    return m_state->connections;
}

int HttpTestServer::openConnectionCount() const {
    QMutexLocker locker(&m_state->lock);
    return m_state->openConnections;
}

QList<QByteArray> HttpTestServer::userAgents(const QString& path) const {
    QMutexLocker locker(&m_state->lock);
    return m_state->userAgents.value(path);
}

void HttpTestServer::resetRequestCounts() {
    QMutexLocker locker(&m_state->lock);
    m_state->counts.clear();
    m_state->userAgents.clear();
    m_state->requestLines.clear();
    m_state->bodyBytes.clear();
}

// One value per request, in order of arrival, and empty where a request lacked the header, so
// positions match between different headers of the same path.
QList<QByteArray> HttpTestServer::requestHeaders(const QString& path,
                                                 const QByteArray& name) const {
    QMutexLocker locker(&m_state->lock);
    QList<QByteArray> values;
    for (const QList<QByteArray>& lines : m_state->requestLines.value(path))
        values.append(headerValue(lines, name));
    return values;
}

qint64 HttpTestServer::bodyBytesSent(const QString& path) const {
    QMutexLocker locker(&m_state->lock);
    return m_state->bodyBytes.value(path);
}

// Runs a local event loop for up to ten seconds. A timeout gives an empty result, and so does an
// empty body; the HTTP status is not checked, so an error page comes back like any other body.
QByteArray fetch(const QUrl& url) {
    QNetworkAccessManager network;
    // Declared after the manager so that the reply is deleted first; the manager owns its replies
    // and would otherwise delete it a first time.
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!reply->isFinished() && !finished.wait(10'000))
        return {};
    return reply->readAll();
}

} // namespace zindle::test
