#include "download/FileDownloader.h"

#include "download/NetworkModule.h"

namespace zindle {

FileDownloader::FileDownloader(QString destDir, QString fileName)
    : m_transfer(NetworkModule::get().newFileTransfer(std::move(destDir), std::move(fileName))) {}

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
