/*
 * Holds the shared network manager, the one-time TLS warm-up and the reading of redirect answers.
 * The first two are made on first call and kept in statics.
 */
#include "download/NetworkAccess.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QtConcurrent>

namespace zindle {

QNetworkAccessManager& sharedNetworkAccess() {
    // The application object owns the manager, so the first call must come after that object
    // exists, and the reference is good only while it lives.
    static QNetworkAccessManager* manager = [] {
        auto* m = new QNetworkAccessManager(QCoreApplication::instance());
        m->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        return m;
    }();
    return *manager;
}

// The first call starts the work; later calls get a copy of the same future, finished or not.
QFuture<void> tlsReady() {
    static const QFuture<void> ready = QtConcurrent::run([] {
        // The default configuration is what each request copies; making it builds a TLS
        // context, which is the other half of the cost.
        if (QSslSocket::supportsSsl())
            QSslConfiguration::defaultConfiguration();
    });
    return ready;
}

std::optional<QUrl> redirectTarget(const QNetworkReply& reply) {
    // Without an HTTP status toInt() gives 0, which matches no redirect code.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl location = reply.attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    const bool redirect =
        status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    if (!redirect || location.isEmpty())
        return std::nullopt;
    return reply.url().resolved(location);
}

} // namespace zindle
