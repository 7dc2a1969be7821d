#pragma once

#include <QCoroTask>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace zindle {

// Fetches one file into a folder under a name, with progress and cancellation. One instance
// serves one download.
class FileDownloader : public QObject {
    Q_OBJECT

public:
    using ProgressHandler = std::function<void(qint64 written, qint64 expected)>;

    FileDownloader(QString destDir, QString fileName, QObject* parent = nullptr);

    // Downloads `url` to destDir/fileName and returns that path. The file is replaced only after
    // a complete transfer with a 2xx status. `expected` is -1 when no length was announced.
    QCoro::Task<QString> download(QUrl url, ProgressHandler onProgress);

    // Callable from any thread at any time; a waiting download() then fails once with a
    // PlatformError marked as a cancellation.
    void cancel();

    // A transfer that receives nothing for this long fails with a time-out (60 s by default).
    void setStallTimeout(std::chrono::milliseconds timeout);

private:
    void abortTransfer();

    const QString m_destDir;
    const QString m_fileName;
    std::chrono::milliseconds m_stallTimeout = std::chrono::seconds(60);
    // Its own manager, so no connection, cookie or credential outlives the download.
    QNetworkAccessManager* m_network;
    // The transfer in flight; main thread only.
    QNetworkReply* m_reply = nullptr;

    // Guards the two flags, which cancel() reads and writes from any thread.
    QMutex m_lock;
    bool m_cancelRequested = false;
    bool m_finished = false;
};

} // namespace zindle
