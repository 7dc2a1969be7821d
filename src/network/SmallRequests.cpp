#include "network/NetworkParts.h"

#include "download/DownloadHosts.h"
#include "network/NetworkAccess.h"
#include "process/PlatformError.h"
#include "process/ProcessFailure.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace zindle::NetworkParts {

namespace {

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

} // namespace

QCoro::Task<std::optional<qint64>> remoteSize(QUrl url, std::chrono::milliseconds timeout) {
    // Otherwise the first request would load the TLS backend on this thread.
    QFuture<void> tls = tlsReady();
    co_await tls;
    for (int redirects = 0; redirects <= maxRedirects; ++redirects) {
        QNetworkRequest request(url);
        request.setTransferTimeout(int(timeout.count()));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        // The size on disk, not of a compressed transfer.
        request.setRawHeader("Accept-Encoding", "identity");
        const std::unique_ptr<QNetworkReply, DeleteLater> reply(
            sharedNetworkAccess().head(request));
        if (!reply->isFinished())
            co_await qCoro(reply.get(), &QNetworkReply::finished);

        if (reply->error() != QNetworkReply::NoError)
            co_return std::nullopt;
        if (const std::optional<QUrl> next = redirectTarget(*reply)) {
            if (!DownloadHosts::isAllowedRedirect(url, *next))
                co_return std::nullopt;
            url = *next;
            continue;
        }
        bool isHttp = false;
        const int status =
            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(&isHttp);
        if (!isHttp || status < 200 || status > 299)
            co_return std::nullopt;
        bool known = false;
        const qint64 length =
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (!known || length <= 0)
            co_return std::nullopt;
        co_return length;
    }
    co_return std::nullopt;
}

QCoro::Task<QByteArray> checksumList(QUrl url, std::chrono::milliseconds timeout) {
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    std::unique_ptr<QNetworkReply, DeleteLater> reply(sharedNetworkAccess().get(request));
    if (!reply->isFinished())
        co_await qCoro(reply.get(), &QNetworkReply::finished);

    // An HTTP error status is our own sentence; a failure without a status is the network's.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        const int code = status.toInt();
        if (code < 200 || code > 299)
            throw ProcessFailure(
                QStringLiteral("Could not get the engine checksum list (error %1).").arg(code));
    }
    // Nothing else aborts this request, so a cancellation is the transfer time-out, which Qt
    // reports in the words of an abort.
    if (reply->error() == QNetworkReply::OperationCanceledError)
        throw PlatformError(QStringLiteral("The engine checksum list download timed out."));
    if (reply->error() != QNetworkReply::NoError)
        throw PlatformError(reply->errorString());
    co_return reply->readAll();
}

} // namespace zindle::NetworkParts
