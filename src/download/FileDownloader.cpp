#include "download/FileDownloader.h"

#include "download/DownloadHosts.h"
#include "download/NetworkAccess.h"
#include "process/PlatformError.h"
#include "process/ProcessFailure.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QDir>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTemporaryFile>
#include <QTimer>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

namespace zindle {

namespace {

// Without a bound the reply buffers the whole body in memory when the disk is slower than the
// network; 4 MiB keeps the full speed of loopback.
constexpr qint64 readBufferSize = 4 * 1024 * 1024;

// Writes beside the target and renames itself over it on commit, so a failed or cancelled
// download never leaves a partial file under the target's name. Unlike QSaveFile it does not
// flush the file to disk first: the download is unpacked and deleted right away, and that flush
// alone took longer than the whole 1 GiB transfer on loopback.
class PartialFile {
public:
    explicit PartialFile(QString target)
        : m_target(std::move(target)), m_temporary(m_target + QStringLiteral(".XXXXXX")) {}

    bool open() { return m_temporary.open(); }
    bool isOpen() const { return m_temporary.isOpen(); }
    qint64 write(const QByteArray& data) { return m_temporary.write(data); }
    QString errorString() const { return m_error.isEmpty() ? m_temporary.errorString() : m_error; }

    bool commit() {
        if (!m_temporary.flush())
            return false;
        m_temporary.close();
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(m_temporary.fileName()).toStdString(),
                                QFile::encodeName(m_target).toStdString(), error);
        if (error) {
            m_error = QString::fromLocal8Bit(error.message());
            return false;
        }
        m_temporary.setAutoRemove(false);
        return true;
    }

private:
    QString m_target;
    QTemporaryFile m_temporary; // removed with this object unless committed
    QString m_error;
};

bool isSuccess(int status) {
    return status >= 200 && status <= 299;
}

// The status of the response so far, or nothing for a response that is not HTTP (yet).
std::optional<int> httpStatus(const QNetworkReply& reply) {
    bool isHttp = false;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(&isHttp);
    return isHttp ? std::optional<int>(status) : std::nullopt;
}

// Qt reports a length at the end even when none was announced; the caller is told -1 throughout.
qint64 announcedLength(const QNetworkReply& reply) {
    bool known = false;
    const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    return known ? length : -1;
}

std::exception_ptr statusFailure(int status) {
    return std::make_exception_ptr(
        ProcessFailure(QStringLiteral("The server answered with error %1.").arg(status)));
}

// The wording Qt gives its own cancelled transfers, for a cancel that came before any transfer.
QString cancelledDescription() {
    return QCoreApplication::translate("QNetworkReply", "Operation canceled");
}

QNetworkRequest downloadRequest(const QUrl& url) {
    QNetworkRequest request(url);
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
    QSslConfiguration tls = request.sslConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    return request;
}

// Why the download may not follow a redirect from `from` to `to`, or nothing.
std::exception_ptr refusedRedirect(int redirectsSoFar, const QUrl& from, const QUrl& to) {
    if (redirectsSoFar == maxRedirects)
        return std::make_exception_ptr(
            ProcessFailure(QStringLiteral("The server redirected the download too many times.")));
    try {
        DownloadHosts::ensureAllowedRedirect(from, to);
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

// The handlers refer to the download's locals, so they go before the reply itself does.
struct DisconnectAndDeleteLater {
    void operator()(QObject* object) const {
        object->disconnect();
        object->deleteLater();
    }
};

} // namespace

// Its own network manager, so no connection, cookie or credential outlives the download.
class HttpFileTransfer : public QObject {
public:
    using ProgressHandler = FileDownloader::ProgressHandler;

    HttpFileTransfer(QString destDir, QString fileName)
        : m_destDir(std::move(destDir)), m_fileName(std::move(fileName)),
          m_network(new QNetworkAccessManager(this)) {}

    QCoro::Task<QString> download(QUrl url, ProgressHandler onProgress);
    void cancel();
    void setStallTimeout(std::chrono::milliseconds timeout) { m_stallTimeout = timeout; }

private:
    void abortTransfer();

    const QString m_destDir;
    const QString m_fileName;
    std::chrono::milliseconds m_stallTimeout = std::chrono::seconds(60);
    QNetworkAccessManager* m_network;
    // The transfer in flight; main thread only.
    QNetworkReply* m_reply = nullptr;

    // Guards the two flags, which cancel() reads and writes from any thread.
    QMutex m_lock;
    bool m_cancelRequested = false;
    bool m_finished = false;
};

void HttpFileTransfer::cancel() {
    {
        QMutexLocker locker(&m_lock);
        if (m_finished || m_cancelRequested)
            return;
        m_cancelRequested = true;
    }
    // Queued even from the main thread, so that the waiting download never resumes inside the
    // caller's cancel().
    QMetaObject::invokeMethod(this, &HttpFileTransfer::abortTransfer, Qt::QueuedConnection);
}

void HttpFileTransfer::abortTransfer() {
    if (m_reply && m_reply->isRunning())
        m_reply->abort();
}

QCoro::Task<QString> HttpFileTransfer::download(QUrl url, ProgressHandler onProgress) {
    {
        QMutexLocker locker(&m_lock);
        if (m_cancelRequested) {
            m_finished = true;
            throw PlatformError::cancelled(cancelledDescription());
        }
    }
    DownloadHosts::ensureAllowed(url);

    const QString target = QDir(m_destDir).filePath(m_fileName);
    // Writes to a temporary file in destDir and renames it over the target on commit only.
    PartialFile file(target);
    qint64 written = 0;
    std::exception_ptr failure;
    QUrl location = url;

    for (int redirects = 0;; ++redirects) {
        const std::unique_ptr<QNetworkReply, DisconnectAndDeleteLater> reply(
            m_network->get(downloadRequest(location)));
        m_reply = reply.get();
        reply->setReadBufferSize(readBufferSize);

        // The first cause of a failure wins.
        const auto record = [&](std::exception_ptr error) {
            if (!failure)
                failure = std::move(error);
        };
        // The abort is queued because the reply must not be finished from inside its signals.
        const auto fail = [&](std::exception_ptr error) {
            record(std::move(error));
            QMetaObject::invokeMethod(
                reply.get(),
                [running = reply.get()] {
                    if (running->isRunning())
                        running->abort();
                },
                Qt::QueuedConnection);
        };
        // Only the body of a 2xx answer is the file. An error answer is received to its end and
        // thrown away rather than aborted: Qt reports the status itself when the body ends, and
        // an abort before that confuses it.
        const auto isTheFile = [&] {
            const std::optional<int> status = httpStatus(*reply);
            if (status && status >= 300 && status <= 399)
                return false;
            if (status && !isSuccess(*status)) {
                record(statusFailure(*status));
                return false;
            }
            return true;
        };
        const auto openFile = [&] {
            std::error_code error;
            std::filesystem::create_directories(QFile::encodeName(m_destDir).toStdString(), error);
            if (error) {
                fail(std::make_exception_ptr(
                    PlatformError(QString::fromLocal8Bit(error.message()))));
                return false;
            }
            if (!file.open()) {
                fail(std::make_exception_ptr(PlatformError(file.errorString())));
                return false;
            }
            return true;
        };

        QTimer stall;
        stall.setSingleShot(true);
        stall.setInterval(m_stallTimeout);
        connect(&stall, &QTimer::timeout, reply.get(), [&] {
            fail(std::make_exception_ptr(PlatformError(QStringLiteral("The download timed out."))));
        });
        connect(reply.get(), &QNetworkReply::metaDataChanged, &stall, qOverload<>(&QTimer::start));
        connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
            stall.start();
            const QByteArray data = reply->readAll();
            if (failure || !isTheFile() || (!file.isOpen() && !openFile()))
                return;
            if (file.write(data) != data.size())
                fail(std::make_exception_ptr(PlatformError(file.errorString())));
            written += data.size();
        });
        connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [&](qint64 received) {
            stall.start();
            if (!failure && onProgress && isTheFile())
                onProgress(received, announcedLength(*reply));
        });
        stall.start();

        if (!reply->isFinished())
            co_await qCoro(reply.get(), &QNetworkReply::finished);
        // Carry on from the event loop rather than from inside the reply's own signal, so that
        // the caller may delete this downloader as soon as the download returns.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        stall.stop();
        m_reply = nullptr;

        bool cancelled = false;
        {
            QMutexLocker locker(&m_lock);
            cancelled = m_cancelRequested;
        }
        if (!failure && !cancelled && reply->error() == QNetworkReply::NoError) {
            if (const std::optional<QUrl> next = redirectTarget(*reply)) {
                failure = refusedRedirect(redirects, location, *next);
                if (!failure) {
                    location = *next;
                    continue;
                }
            }
        }

        {
            QMutexLocker locker(&m_lock);
            m_finished = true;
            cancelled = m_cancelRequested;
        }
        if (failure)
            std::rethrow_exception(failure);
        if (cancelled)
            throw PlatformError::cancelled(reply->error() == QNetworkReply::OperationCanceledError
                                               ? reply->errorString()
                                               : cancelledDescription());
        if (const std::optional<int> status = httpStatus(*reply); status && !isSuccess(*status))
            std::rethrow_exception(statusFailure(*status));
        if (reply->error() != QNetworkReply::NoError)
            throw PlatformError(reply->errorString());
        // Qt 6.4 now and then reports a body cut short by a closed connection as complete.
        if (const qint64 length = announcedLength(*reply); length >= 0 && written != length)
            throw PlatformError(
                QStringLiteral("The connection closed before the download was complete."));
        if (!file.isOpen() && !openFile())
            std::rethrow_exception(failure);
        if (!file.commit())
            throw PlatformError(file.errorString());
        co_return target;
    }
}

FileDownloader::FileDownloader(QString destDir, QString fileName)
    : m_transfer(std::make_unique<HttpFileTransfer>(std::move(destDir), std::move(fileName))) {}

FileDownloader::~FileDownloader() = default;

QCoro::Task<QString> FileDownloader::download(QUrl url, ProgressHandler onProgress) {
    return m_transfer->download(std::move(url), std::move(onProgress));
}

void FileDownloader::cancel() {
    m_transfer->cancel();
}

void FileDownloader::setStallTimeout(std::chrono::milliseconds timeout) {
    m_transfer->setStallTimeout(timeout);
}

} // namespace zindle
