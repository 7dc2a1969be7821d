#pragma once

#include "download/ArchiveValidators.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace zindle {

class Cancellation;
class PartialDownload;
class Sha512Stream;

// Fetches one file into a folder under a name, with progress and cancellation. One instance
// serves one download; it has a network access of its own, so no connection, cookie or
// credential outlives it.
//
// The bytes arrive in a partial file in the downloads folder, which outlives a cut, a cancel or
// a killed launcher: a later download of the same address asks only for the rest. A passing
// failure (a lost connection, a stall, a busy server) is tried again a few times.
class FileDownloader {
public:
    using ProgressHandler = std::function<void(qint64 written, qint64 expected)>;
    // Told, on the downloader's thread, before each wait for another attempt, with the
    // sentence that says so ("The connection was lost; trying again in 4 s (2 of 3).").
    using RetryHandler = std::function<void(const QString& announcement)>;
    // Called once the answer's length is known and before any byte is written, with the bytes
    // still to come (-1 when no length was announced); throwing refuses the download.
    using RoomCheck = std::function<void(qint64 stillToCome)>;

    FileDownloader(QString destDir, QString fileName);
    ~FileDownloader();
    FileDownloader(const FileDownloader&) = delete;
    FileDownloader& operator=(const FileDownloader&) = delete;

    // Downloads `url` to destDir/fileName and returns that path. The file is replaced only after
    // a complete transfer with a 2xx status, by a rename of the partial file: destDir must lie
    // on the downloads folder's file system. `written` counts the bytes taken up from an earlier
    // attempt too; `expected` is -1 when no length was announced.
    QCoro::Task<QString> download(QUrl url, ProgressHandler onProgress);
    // What the server said about the file of the download that completed (its length the whole
    // file's, also when the rest of a partial file was asked for); empty before.
    const ArchiveValidators& served() const { return m_served; }

    // Callable from any thread at any time; a waiting download() then fails once with a
    // PlatformError marked as a cancellation, and a later one fails at once. A wait before
    // another attempt ends at once too.
    void cancel();

    // A transfer that receives nothing for this long fails with a time-out (60 s by default).
    void setStallTimeout(std::chrono::milliseconds timeout);
    void setRetryHandler(RetryHandler handler);
    // The waits between attempts are multiplied by this; tests shorten them.
    void setRetryDelayScale(double scale);
    void setRoomCheck(RoomCheck check);
    // What the address is, as the failure of a server that says it is gone names it: "the
    // game's address" ("the file's address" by default).
    void setAddressName(QString address);
    // Every byte of the file goes to `digest` as it is written, the bytes taken up from an
    // earlier attempt first.
    void setDigest(std::shared_ptr<Sha512Stream> digest);

private:
    enum class Attempt { Complete, StartOver };
    QCoro::Task<Attempt> attempt(const QUrl& url, const PartialDownload& partial,
                                 const ProgressHandler& onProgress);
    QCoro::Task<void> waitBeforeRetry(std::chrono::milliseconds delay);
    QString moveIntoPlace(const PartialDownload& partial) const;
    QString statusFailure(int status, const QString& where) const;

    const QString m_destDir;
    const QString m_fileName;
    std::chrono::milliseconds m_stallTimeout = std::chrono::seconds(60);
    double m_retryDelayScale = 1.0;
    RetryHandler m_onRetry;
    RoomCheck m_roomCheck;
    QString m_address = QCoreApplication::translate("Download", "the file's address");
    std::shared_ptr<Sha512Stream> m_digest;
    // The bytes of the partial file the digest has had, -1 before any.
    qint64 m_digested = -1;
    ArchiveValidators m_served;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<Cancellation> m_cancellation;
};

} // namespace zindle
