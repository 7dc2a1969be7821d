/*
 * Sorts download failures into passing and final ones, works out the wait before the next attempt
 * and words its announcement. A failure arrives either as an HTTP status or as a network error;
 * its cause sentence then goes into announcement(). No state is kept here: the number of the retry
 * comes in as an argument.
 */
#include "download/RetryPolicy.h"

#include "download/FailureSentences.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTimeZone>

namespace zindle::RetryPolicy {

bool isTransientStatus(int status) {
    switch (status) {
    case 408:
    case 429:
    case 500:
    case 502:
    case 503:
    case 504:
        return true;
    default:
        return false;
    }
}

// The causes carry no full stop because announcement() continues the sentence after them.
std::optional<QString> transientCause(QNetworkReply::NetworkError error, const QString& where) {
    if (error == QNetworkReply::ConnectionRefusedError)
        return QCoreApplication::translate("Download", "The connection to %1 was refused")
            .arg(where);
    if (FailureSentences::isLostConnection(error))
        return lostCause(where);
    if (error == QNetworkReply::HostNotFoundError)
        return QCoreApplication::translate("Download", "The address of %1 could not be found")
            .arg(where);
    if (error == QNetworkReply::TimeoutError)
        return QCoreApplication::translate("Download", "The download from %1 stalled").arg(where);
    return std::nullopt;
}

QString lostCause(const QString& where) {
    return QCoreApplication::translate("Download", "The connection to %1 was lost").arg(where);
}

QString statusCause(int status, const QString& where) {
    return QCoreApplication::translate("Download", "%1 answered with error %2")
        .arg(where)
        .arg(status);
}

std::chrono::seconds delay(int retry, std::optional<std::chrono::seconds> retryAfter) {
    using namespace std::chrono_literals;
    // A server's wait is taken even when it is shorter than ours, 0 s included. Before retry 2, a
    // Retry-After of 30 s gives 30 s, while one of 60 s or more is ignored and gives 4 s.
    if (retryAfter && *retryAfter < 60s)
        return *retryAfter;
    // 1 s, 4 s, 16 s: each wait four times the one before.
    std::chrono::seconds wait = 1s;
    for (int i = 1; i < retry; ++i)
        wait *= 4;
    return wait;
}

std::optional<std::chrono::seconds> parseRetryAfter(const QByteArray& value, const QDateTime& now) {
    const QByteArray text = value.trimmed();
    bool isNumber = false;
    const qlonglong seconds = text.toLongLong(&isNumber);
    // A negative number is refused here and not tried as a date.
    if (isNumber)
        return seconds >= 0 ? std::optional(std::chrono::seconds(seconds)) : std::nullopt;
    // The HTTP date, "Tue, 15 Nov 1994 08:12:31 GMT", always in English and GMT.
    QDateTime date = QLocale::c().toDateTime(QString::fromLatin1(text),
                                             QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    if (!date.isValid())
        return std::nullopt;
    // The quoted 'GMT' in the format is only matched as text, so the parsed time counts as local.
    // This keeps the clock reading and makes it UTC; without it the wait would be off by the
    // machine's offset. With now at 08:12:01 UTC, a date of 08:12:31 gives 30 s.
    date.setTimeZone(QTimeZone::utc());
    return std::chrono::seconds(std::max<qint64>(0, now.secsTo(date)));
}

QString announcement(const QString& cause, std::chrono::seconds delay, int retry) {
    return QCoreApplication::translate("Download", "%1; trying again in %2 s (%3 of %4).")
        .arg(cause)
        .arg(delay.count())
        .arg(retry)
        .arg(maxRetries);
}

} // namespace zindle::RetryPolicy
