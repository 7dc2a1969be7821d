#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

namespace zindle {

class HttpFileTransfer;

// Fetches one file into a folder under a name, with progress and cancellation. One instance
// serves one download.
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
    // PlatformError marked as a cancellation.
    void cancel();

    // A transfer that receives nothing for this long fails with a time-out (60 s by default).
    void setStallTimeout(std::chrono::milliseconds timeout);

private:
    std::unique_ptr<HttpFileTransfer> m_transfer;
};

} // namespace zindle
