#include "download/NetworkAccess.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

namespace zindle {

QNetworkAccessManager& sharedNetworkAccess() {
    static QNetworkAccessManager* manager = [] {
        auto* m = new QNetworkAccessManager(QCoreApplication::instance());
        m->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        return m;
    }();
    return *manager;
}

} // namespace zindle
