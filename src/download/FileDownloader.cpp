#include "download/FileDownloader.h"

#include "download/Cancellation.h"
#include "download/Http.h"
#include "platform/ByteCountFormatter.h"
#include "process/PlatformError.h"
#include "process/ProcessFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTemporaryFile>
#include <filesystem>
#include <sys/statvfs.h>

namespace zindle {

namespace {

// Writes beside the target and renames itself over it on commit, so a failed or cancelled
// download never leaves a partial file under the target's name. Unlike QSaveFile it does not
// flush the file to disk first: the download is unpacked and deleted right away, and that flush
// alone took longer than the whole 1 GiB transfer on loopback.
class PartialFile {
public:
    // Creates `destDir` with its parents and the temporary file in it; throws PlatformError.
    PartialFile(const QString& destDir, const QString& fileName)
        : m_target(QDir(destDir).filePath(fileName)),
          m_temporary(m_target + QStringLiteral(".XXXXXX")) {
        std::error_code error;
        std::filesystem::create_directories(QFile::encodeName(destDir).toStdString(), error);
        if (error)
            throw PlatformError(QString::fromLocal8Bit(error.message()));
        if (!m_temporary.open())
            throw PlatformError(m_temporary.errorString());
    }

    void write(const QByteArray& data) {
        if (m_temporary.write(data) != data.size())
            failWriting(data.size());
        m_written += data.size();
    }

    // Puts the file in place under the target's name and returns that path.
    QString commit() {
        if (!m_temporary.flush())
            failWriting(0);
        m_temporary.close();
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(m_temporary.fileName()).toStdString(),
                                QFile::encodeName(m_target).toStdString(), error);
        if (error)
            throw PlatformError(QString::fromLocal8Bit(error.message()));
        m_temporary.setAutoRemove(false);
        return m_target;
    }

private:
    // A write that failed on a full disk says so, with the folder and how much arrived, rather
    // than the file's own description of the failure (often "Unknown error").
    [[noreturn]] void failWriting(qint64 pending) {
        const QString folder = QFileInfo(m_target).path();
        struct statvfs info;
        const bool full = ::statvfs(QFile::encodeName(folder).constData(), &info) == 0 &&
                          qint64(info.f_bavail) * qint64(info.f_frsize) <= pending + (1 << 16);
        if (full)
            throw PlatformError(QStringLiteral("The disk is full: the download into %1 stopped "
                                               "after %2, with no space left.")
                                    .arg(folder, ByteCountFormatter::format(m_written)));
        throw PlatformError(m_temporary.errorString());
    }

    QString m_target;
    QTemporaryFile m_temporary; // removed with this object unless committed
    qint64 m_written = 0;
};

} // namespace

FileDownloader::FileDownloader(QString destDir, QString fileName)
    : m_destDir(std::move(destDir)), m_fileName(std::move(fileName)),
      m_network(std::make_unique<QNetworkAccessManager>()),
      m_cancellation(std::make_unique<Cancellation>()) {}

FileDownloader::~FileDownloader() = default;

QCoro::Task<QString> FileDownloader::download(QUrl url, ProgressHandler onProgress) {
    if (m_cancellation->isCancelled())
        Http::throwCancelled();
    Http::Request request{Http::Method::Get, std::move(url), m_stallTimeout};
    const Http::Reply reply = co_await Http::send(*m_network, request, *m_cancellation);

    if (const std::optional<int> status = Http::status(*reply); status && !Http::isSuccess(*status))
        throw ProcessFailure(QStringLiteral("The server answered with error %1.").arg(*status));

    PartialFile file(m_destDir, m_fileName);
    const qint64 expected = Http::announcedLength(*reply);
    // Qt's own reports come at most every 100 ms however small the pieces; those it made
    // before this point are lost, so the end is reported here as well.
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [&onProgress, expected](qint64 received, qint64) {
                         if (onProgress)
                             onProgress(received, expected);
                     });
    qint64 written = 0;
    for (;;) {
        if (reply->bytesAvailable() > 0) {
            const QByteArray data = reply->readAll();
            file.write(data);
            written += data.size();
        }
        if (reply->isFinished())
            break;
        co_await Http::moreOfTheBody(*reply);
    }
    Http::ensureNoFailure(*reply, *m_cancellation, request.timedOut);
    // Qt 6.4 now and then reports a body cut short by a closed connection as complete.
    if (expected >= 0 && written != expected)
        throw PlatformError(
            QStringLiteral("The connection closed before the download was complete."));
    if (onProgress && written > 0)
        onProgress(written, expected);
    co_return file.commit();
}

void FileDownloader::cancel() {
    m_cancellation->cancel();
}

void FileDownloader::setStallTimeout(std::chrono::milliseconds timeout) {
    m_stallTimeout = timeout;
}

} // namespace zindle
