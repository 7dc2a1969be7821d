#include "download/FileDownloader.h"

#include "base/Cancellation.h"
#include "base/OnCancel.h"
#include "base/PlatformError.h"
#include "download/FailureSentences.h"
#include "download/Http.h"
#include "download/PartialDownload.h"
#include "download/RetryPolicy.h"
#include "download/Sha512Stream.h"
#include "platform/ByteCountFormatter.h"
#include "platform/FreeSpace.h"
#include "platform/PlatformProfile.h"
#include "process/ProcessFailure.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QNetworkAccessManager>
#include <QTimer>
#include <QtConcurrent>
#include <filesystem>
#include <optional>

namespace zindle {

namespace {

// A failure worth another attempt: what to throw when none is left, and how to tell it.
struct Transient {
    std::exception_ptr error;
    QString cause;
    std::optional<std::chrono::seconds> retryAfter;
};

Transient connectionLost(const QString& where) {
    return {std::make_exception_ptr(PlatformError(
                QCoreApplication::translate(
                    "Download", "The connection to %1 closed before the download was complete. "
                                "Check that this computer is online, then try again.")
                    .arg(where))),
            RetryPolicy::lostCause(where), std::nullopt};
}

// Rethrows a transfer failure as a Transient when another attempt may get through.
[[noreturn]] void rethrowClassified(const Http::TransferError& error) {
    if (const std::optional<QString> cause =
            RetryPolicy::transientCause(error.code(), error.where()))
        throw Transient{std::current_exception(), *cause, std::nullopt};
    throw;
}

// The validator If-Range may carry: a strong ETag, else the Last-Modified date; empty when the
// answer has neither, and its bytes can then not be taken up later.
QByteArray validatorOf(const QNetworkReply& reply) {
    const QByteArray etag = reply.rawHeader("ETag").trimmed();
    if (!etag.isEmpty() && !etag.startsWith("W/"))
        return etag;
    return reply.rawHeader("Last-Modified").trimmed();
}

// The first byte and the whole length a "Content-Range: bytes first-last/length" names.
struct ContentRange {
    qint64 first = -1;
    qint64 length = -1;
};

std::optional<ContentRange> contentRange(const QByteArray& header) {
    const QByteArray value = header.trimmed();
    if (!value.startsWith("bytes "))
        return std::nullopt;
    const qsizetype dash = value.indexOf('-');
    const qsizetype slash = value.indexOf('/');
    if (dash < 0 || slash < dash)
        return std::nullopt;
    bool firstOk = false;
    bool lastOk = false;
    ContentRange range;
    range.first = value.mid(6, dash - 6).toLongLong(&firstOk);
    const qint64 last = value.mid(dash + 1, slash - dash - 1).toLongLong(&lastOk);
    const QByteArray length = value.mid(slash + 1);
    bool lengthOk = length == "*";
    if (!lengthOk)
        range.length = length.toLongLong(&lengthOk);
    if (!firstOk || !lastOk || !lengthOk || last < range.first)
        return std::nullopt;
    return range;
}

} // namespace

FileDownloader::FileDownloader(QString destDir, QString fileName)
    : m_destDir(std::move(destDir)), m_fileName(std::move(fileName)),
      m_network(std::make_unique<QNetworkAccessManager>()),
      m_cancellation(std::make_unique<Cancellation>()) {}

FileDownloader::~FileDownloader() = default;

QCoro::Task<QString> FileDownloader::download(QUrl url, ProgressHandler onProgress) {
    if (m_cancellation->isCancelled())
        Http::throwCancelled();
    const PartialDownload partial(PlatformProfile::current().downloadsFolder(), url);
    for (int retry = 0;;) {
        std::optional<Transient> failed;
        try {
            if (co_await attempt(url, partial, onProgress) == Attempt::Complete)
                break;
            // The bytes kept were of another version of the file: from the start, at once.
            continue;
        } catch (const Transient& transient) {
            failed = transient;
        }
        // Qt (6.11) sends a request whose answer was cut short once more by itself, and keeps
        // receiving that unread answer beside the next attempt until its network access ends:
        // so it ends here, with every connection of the failed attempt.
        m_network = std::make_unique<QNetworkAccessManager>();
        if (retry == RetryPolicy::maxRetries)
            std::rethrow_exception(failed->error);
        ++retry;
        const std::chrono::seconds delay = RetryPolicy::delay(retry, failed->retryAfter);
        if (m_onRetry)
            m_onRetry(RetryPolicy::announcement(failed->cause, delay, retry));
        co_await waitBeforeRetry(std::chrono::milliseconds(
            static_cast<qint64>(static_cast<double>(delay.count()) * 1000 * m_retryDelayScale)));
    }
    co_return moveIntoPlace(partial);
}

QCoro::Task<FileDownloader::Attempt> FileDownloader::attempt(const QUrl& url,
                                                             const PartialDownload& partial,
                                                             const ProgressHandler& onProgress) {
    const std::optional<PartialRecord> record = partial.resumable();
    qint64 have = record ? partial.size() : 0;
    Http::Request request{Http::Method::Get, url, m_stallTimeout};
    if (have > 0)
        request.headers = {{"Range", "bytes=" + QByteArray::number(have) + '-'},
                           {"If-Range", record->validator}};

    Http::Reply reply;
    try {
        reply = co_await Http::send(*m_network, request, *m_cancellation);
    } catch (const Http::TransferError& error) {
        rethrowClassified(error);
    }

    const int status = Http::status(*reply).value_or(200);
    const QString where = FailureSentences::where(reply->url());
    if (RetryPolicy::isTransientStatus(status))
        throw Transient{std::make_exception_ptr(ProcessFailure(statusFailure(status, where))),
                        RetryPolicy::statusCause(status, where),
                        RetryPolicy::parseRetryAfter(reply->rawHeader("Retry-After"),
                                                     QDateTime::currentDateTimeUtc())};
    // The part asked for lies past the end: the file is no longer the one partly kept.
    if (status == 416 && have > 0) {
        partial.discard();
        co_return Attempt::StartOver;
    }
    if (!Http::isSuccess(status))
        throw ProcessFailure(statusFailure(status, where));

    const QByteArray validator = validatorOf(*reply);
    qint64 total = Http::announcedLength(*reply);
    if (status == 206) {
        const std::optional<ContentRange> range = contentRange(reply->rawHeader("Content-Range"));
        const bool fits = have > 0 && range && range->first == have &&
                          (record->length < 0 || range->length == record->length) &&
                          (validator.isEmpty() || validator == record->validator);
        if (!fits) {
            if (have == 0)
                throw ProcessFailure(QCoreApplication::translate(
                    "Download", "The server sent a part of the file that was not asked for."));
            partial.discard();
            co_return Attempt::StartOver;
        }
        total = range->length;
    } else {
        // The whole file, a new one or one whose server ignores ranges: from the start.
        have = 0;
    }
    if (m_roomCheck)
        m_roomCheck(total >= 0 ? total - have : -1);
    partial.writeRecord({url, validator, total});

    // Unbuffered, so that a full disk fails the write that hit it, not a flush at the end.
    QFile file(partial.dataPath());
    if (!file.open(QIODevice::Unbuffered | QIODevice::WriteOnly |
                   (have > 0 ? QIODevice::Append : QIODevice::Truncate)))
        throw PlatformError(file.errorString());
    if (m_digest && m_digested != have) {
        // The part kept from before is read again, off the window's thread; the future is made
        // before it is awaited (gcc12-coroutines).
        m_digest->restart();
        QFuture<void> hashing = QtConcurrent::run(
            [digest = m_digest, path = partial.dataPath(), have] { digest->addFile(path, have); });
        {
            const OnCancel reach(*m_cancellation, [digest = m_digest] { digest->cancel(); });
            co_await hashing;
        }
        if (m_cancellation->isCancelled())
            Http::throwCancelled();
        m_digested = have;
    }

    if (onProgress)
        onProgress(have, total);
    // Qt's own reports come at most every 100 ms however small the pieces; those it made before
    // this point are lost, so the end is reported below as well.
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [&onProgress, have, total](qint64 received, qint64) {
                         if (onProgress)
                             onProgress(have + received, total);
                     });
    qint64 written = have;
    for (;;) {
        if (reply->bytesAvailable() > 0) {
            const QByteArray data = reply->readAll();
            // Another attempt would get the same: stopped at once, and nothing kept.
            if (total >= 0 && written + data.size() > total) {
                file.close();
                partial.discard();
                throw ProcessFailure(
                    QCoreApplication::translate(
                        "Download", "The server sent more than the %1 it announced for the file.")
                        .arg(ByteCountFormatter::format(total)));
            }
            if (file.write(data) != data.size()) {
                const qint64 stillNeeded = total >= 0 ? total - written : data.size();
                if (const std::optional<QString> shortage =
                        FreeSpace::shortageAfterFailedWrite(partial.folder(), stillNeeded)) {
                    // Final: the part written so far would keep the disk full.
                    file.close();
                    partial.discard();
                    throw ProcessFailure(*shortage);
                }
                throw PlatformError(file.errorString());
            }
            written += data.size();
            if (m_digest) {
                m_digest->add(data);
                m_digested = written;
            }
        }
        if (reply->isFinished())
            break;
        co_await Http::moreOfTheBody(*reply);
    }
    file.close();
    try {
        Http::ensureNoFailure(*reply, *m_cancellation, request.timedOut);
    } catch (const Http::TransferError& error) {
        rethrowClassified(error);
    }
    // Qt 6.4 now and then reports a body cut short by a closed connection as complete.
    if (total >= 0 && written != total)
        throw connectionLost(where);
    if (onProgress && written > have)
        onProgress(written, total);
    m_served = Http::validators(*reply);
    m_served.length = written;
    co_return Attempt::Complete;
}

QString FileDownloader::statusFailure(int status, const QString& where) const {
    return FailureSentences::status(
        QCoreApplication::translate("Download", "The server answered with error %1.").arg(status),
        status, where, m_address);
}

QCoro::Task<void> FileDownloader::waitBeforeRetry(std::chrono::milliseconds delay) {
    QTimer timer;
    timer.setSingleShot(true);
    // A cancel ends the wait at once.
    QObject::connect(m_cancellation.get(), &Cancellation::cancelled, &timer,
                     [&timer] { timer.start(0); });
    if (!m_cancellation->isCancelled()) {
        timer.start(delay);
        // The timer's own awaiter: QCoro 0.8 awaiting QTimer::timeout as a signal binds the
        // signal's private argument to a null reference, which is undefined behaviour.
        co_await timer;
    }
    if (m_cancellation->isCancelled())
        Http::throwCancelled();
}

QString FileDownloader::moveIntoPlace(const PartialDownload& partial) const {
    const QString target = QDir(m_destDir).filePath(m_fileName);
    const auto from = std::filesystem::path(QFile::encodeName(partial.dataPath()).toStdString());
    const auto to = std::filesystem::path(QFile::encodeName(target).toStdString());
    std::error_code error;
    std::filesystem::create_directories(to.parent_path(), error);
    // Renamed, never copied: an archive of gigabytes is not written a second time.
    if (!error)
        std::filesystem::rename(from, to, error);
    if (error)
        throw PlatformError(
            QCoreApplication::translate("Download", "The download could not be moved to %1: %2")
                .arg(target, QString::fromLocal8Bit(error.message())));
    // Complete and in place: nothing is left to take up.
    partial.discard();
    return target;
}

void FileDownloader::cancel() {
    m_cancellation->cancel();
}

void FileDownloader::setStallTimeout(std::chrono::milliseconds timeout) {
    m_stallTimeout = timeout;
}

void FileDownloader::setRetryHandler(RetryHandler handler) {
    m_onRetry = std::move(handler);
}

void FileDownloader::setRetryDelayScale(double scale) {
    m_retryDelayScale = scale;
}

void FileDownloader::setAddressName(QString address) {
    m_address = std::move(address);
}

void FileDownloader::setRoomCheck(RoomCheck check) {
    m_roomCheck = std::move(check);
}

void FileDownloader::setDigest(std::shared_ptr<Sha512Stream> digest) {
    m_digest = std::move(digest);
    m_digested = -1;
}

} // namespace zindle
