#include "download/Http.h"

#include "base/Cancellation.h"
#include "base/PlatformError.h"
#include "download/DownloadHosts.h"
#include "download/FailureSentences.h"
#include "platform/AppIdentity.h"
#include "process/ProcessFailure.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <coroutine>

namespace zindle::Http {

namespace {

// Without a bound a reply buffers the whole body in memory when its reader is slower than the
// network; 4 MiB keeps the full speed of loopback.
constexpr qint64 readBufferSize = 4 * 1024 * 1024;

QNetworkRequest networkRequest(const QUrl& url, std::chrono::milliseconds stallTimeout) {
    QNetworkRequest request(url);
    // Redirects are followed by send(), see there.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // One large body gains nothing from HTTP/2, and HTTP/1.1 is where the bounded read buffer
    // is known to hold.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // The bytes of the file itself, so the announced length is the file's.
    request.setRawHeader("Accept-Encoding", "identity");
    // Hosts see which program asks, and which version of it.
    request.setHeader(QNetworkRequest::UserAgentHeader, AppIdentity::userAgent());
    request.setTransferTimeout(static_cast<int>(stallTimeout.count()));
    // Only a TLS connection has a peer to verify. A plain request (to this computer) leaves the
    // TLS configuration alone: making one loads the TLS library and its settings, some 8 ms.
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        QSslConfiguration tls = request.sslConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        request.setSslConfiguration(tls);
    }
    return request;
}

// Where a redirect answer (301, 302, 303, 307, 308 with a location) points, resolved against
// the address it came from; nothing for any other answer.
std::optional<QUrl> redirectTarget(const QNetworkReply& reply) {
    const std::optional<int> code = status(reply);
    const QUrl location = reply.attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    const bool redirect = code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
    if (!redirect || location.isEmpty())
        return std::nullopt;
    return reply.url().resolved(location);
}

// Waits until the reply emits `signal` or finishes, and resumes from the event loop rather
// than inside the reply's own signal, so that the waiting code may delete the reply (or its
// network access) at once.
template <typename Signal> class SignalOrEnd {
public:
    SignalOrEnd(QNetworkReply& reply, Signal signal) : m_reply(reply), m_signal(signal) {}

    bool await_ready() const noexcept { return m_reply.isFinished(); }

    void await_suspend(std::coroutine_handle<> waiting) {
        const auto wake = [this, waiting] {
            QObject::disconnect(m_onSignal);
            QObject::disconnect(m_onEnd);
            QMetaObject::invokeMethod(
                &m_reply, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
        };
        m_onSignal = QObject::connect(&m_reply, m_signal, &m_reply, wake);
        m_onEnd = QObject::connect(&m_reply, &QNetworkReply::finished, &m_reply, wake);
    }

    void await_resume() const noexcept {}

private:
    QNetworkReply& m_reply;
    Signal m_signal;
    QMetaObject::Connection m_onSignal;
    QMetaObject::Connection m_onEnd;
};

QCoro::Task<void> headersOf(QNetworkReply& reply) {
    while (!reply.isFinished() && !status(reply))
        co_await SignalOrEnd(reply, &QNetworkReply::metaDataChanged);
}

} // namespace

void DisconnectAndDeleteLater::operator()(QNetworkReply* reply) const {
    reply->disconnect();
    reply->deleteLater();
}

namespace {
QPointer<QNetworkAccessManager> sharedAccessInstance;
} // namespace

QNetworkAccessManager& sharedAccess() {
    if (!sharedAccessInstance)
        sharedAccessInstance = new QNetworkAccessManager(QCoreApplication::instance());
    return *sharedAccessInstance;
}

void endSharedAccess() {
    delete sharedAccessInstance.data();
}

// Qt can follow redirects itself, but Qt 6.4 at times sends a request twice on the way and
// mixes the headers of a redirect into the final answer, its length among them. So every hop
// is a request of its own, and each target is checked before it is asked.
QCoro::Task<Reply> send(QNetworkAccessManager& network, Request request,
                        const Cancellation& cancellation) {
    DownloadHosts::ensureAllowed(request.url);
    QUrl location = request.url;
    for (int redirects = 0;; ++redirects) {
        if (cancellation.isCancelled())
            throwCancelled();
        QNetworkRequest hop = networkRequest(location, request.stallTimeout);
        // Every hop carries them: the part asked for is of the file at the end of the chain.
        for (const auto& [name, value] : request.headers)
            hop.setRawHeader(name, value);
        Reply reply(request.method == Method::Head ? network.head(hop) : network.get(hop));
        reply->setReadBufferSize(readBufferSize);
        QObject::connect(&cancellation, &Cancellation::cancelled, reply.get(),
                         &QNetworkReply::abort);
        co_await headersOf(*reply);

        if (!status(*reply)) {
            ensureNoFailure(*reply, cancellation, request.timedOut);
            co_return reply;
        }
        const std::optional<QUrl> next = redirectTarget(*reply);
        if (!next)
            co_return reply;
        if (redirects == maxRedirects)
            throw ProcessFailure(QCoreApplication::translate(
                "Download", "The server redirected the download too many times."));
        DownloadHosts::ensureAllowedRedirect(location, *next);
        location = *next;
    }
}

QCoro::Task<void> moreOfTheBody(QNetworkReply& reply) {
    if (reply.bytesAvailable() == 0)
        co_await SignalOrEnd(reply, &QNetworkReply::readyRead);
}

void ensureNoFailure(const QNetworkReply& reply, const Cancellation& cancellation,
                     const QString& timedOut) {
    if (cancellation.isCancelled())
        throwCancelled();
    const QString where = FailureSentences::where(reply.url());
    switch (reply.error()) {
    case QNetworkReply::NoError:
        return;
    // Nothing but our own cancel, ruled out above, and the transfer time-out aborts a reply;
    // Qt reports the time-out as an abort up to 6.7 and as a time-out later.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        throw TransferError(FailureSentences::stalled(timedOut, where), QNetworkReply::TimeoutError,
                            where);
    default:
        throw TransferError(FailureSentences::network(
                                reply.error(), where,
                                DownloadHosts::withoutUserInfo(reply.errorString(), reply.url())),
                            reply.error(), where);
    }
}

void throwCancelled() {
    // The words Qt gives its own aborted transfers.
    throw PlatformError::cancelled(
        QCoreApplication::translate("QNetworkReply", "Operation canceled"));
}

std::optional<int> status(const QNetworkReply& reply) {
    bool isHttp = false;
    const int code = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(&isHttp);
    return isHttp ? std::optional<int>(code) : std::nullopt;
}

bool isSuccess(int status) {
    return status >= 200 && status <= 299;
}

qint64 announcedLength(const QNetworkReply& reply) {
    bool known = false;
    const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    return known ? length : -1;
}

ArchiveValidators validators(const QNetworkReply& reply) {
    return {reply.rawHeader("ETag").trimmed(), reply.rawHeader("Last-Modified").trimmed(),
            announcedLength(reply)};
}

} // namespace zindle::Http
