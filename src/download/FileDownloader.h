#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace zindle {

class Cancellation;

// Fetches one file into a folder under a name, with progress and cancellation. One instance
// serves one download; it has a network access of its own, so no connection, cookie or
// credential outlives it.
class FileDownloader {
public:
    using ProgressHandler = std::function<void(qint64 written, qint64 expected)>;

    FileDownloader(QString destDir, QString fileName);
    ~FileDownloader();
    FileDownloader(const FileDownloader&) = delete;
    FileDownloader& operator=(const FileDownloader&) = delete;

    // Downloads `url` to destDir/fileName and returns that path. The file is replaced only after
    // a complete transfer with a 2xx status. `expected` is -1 when no length was announced.
    QCoro::Task<QString> download(QUrl url, ProgressHandler onProgress);

    // Callable from any thread at any time; a waiting download() then fails once with a
    // PlatformError marked as a cancellation, and a later one fails at once.
    void cancel();

    // A transfer that receives nothing for this long fails with a time-out (60 s by default).
    void setStallTimeout(std::chrono::milliseconds timeout);

private:
    const QString m_destDir;
    const QString m_fileName;
    std::chrono::milliseconds m_stallTimeout = std::chrono::seconds(60);
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<Cancellation> m_cancellation;
};

} // namespace zindle
