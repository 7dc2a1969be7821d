#include "engine/EngineManager.h"

#include "download/DownloadHosts.h"
#include "download/NetworkAccess.h"
#include "engine/ChecksumList.h"
#include "engine/EngineAddresses.h"
#include "process/PlatformError.h"
#include "process/ProcessFailure.h"

#include <QCoroSignal>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>
#include <openssl/evp.h>
#include <vector>

namespace zindle::EngineManager {

namespace {

// Blocks that stay in the processor's cache between the copy out of the page cache and the hash;
// 1 MiB blocks measured a quarter slower than openssl's own reads.
constexpr qint64 hashBlockSize = 64 * 1024;

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

} // namespace

QCoro::Task<QString> expectedChecksum(EngineSpec spec, std::chrono::milliseconds timeout) {
    const QUrl url = EngineAddresses::checksumList(spec);
    if (!url.isValid())
        throw ProcessFailure(QStringLiteral("Bad checksum address."));
    DownloadHosts::ensureAllowed(url);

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
    const QByteArray list = reply->readAll();
    const std::optional<QString> digest = ChecksumList::digestFor(list, spec.zipName);
    if (!digest)
        throw ProcessFailure(
            QStringLiteral("The checksum list has no entry for %1.").arg(spec.zipName));
    co_return *digest;
}

QString sha512(const QString& file) {
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw PlatformError(input.errorString());

    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha512(), nullptr) != 1)
        throw PlatformError(QStringLiteral("The SHA-512 computation could not be started."));

    std::vector<char> block(hashBlockSize);
    for (;;) {
        const qint64 count = input.read(block.data(), hashBlockSize);
        if (count < 0)
            throw PlatformError(input.errorString());
        if (count == 0)
            break;
        if (EVP_DigestUpdate(context.get(), block.data(), static_cast<std::size_t>(count)) != 1)
            throw PlatformError(QStringLiteral("The SHA-512 computation failed."));
    }

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        throw PlatformError(QStringLiteral("The SHA-512 computation failed."));
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)).toHex());
}

} // namespace zindle::EngineManager
