#include "download/RepoDownloader.h"

#include "download/DownloadHosts.h"
#include "download/NetworkAccess.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

namespace zindle::RepoDownloader {

namespace {

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

} // namespace

QCoro::Task<std::optional<qint64>> remoteSize(QUrl url, std::chrono::milliseconds timeout) {
    if (!DownloadHosts::isAllowed(url))
        co_return std::nullopt;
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

} // namespace zindle::RepoDownloader
