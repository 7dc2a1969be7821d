#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QNetworkReply>
#include <QString>
#include <chrono>
#include <optional>

// When a failed download is tried again, after how long, and how that is told. A flaky line
// cuts, refuses or stalls now and then, and busy servers answer 429 or 503 for a moment; a few
// spaced attempts get through where one would fail the whole setup.
namespace zindle::RetryPolicy {

// Attempts after the first.
constexpr int maxRetries = 3;

// The statuses a server gives for a passing trouble: 408, 429, 500, 502, 503, 504.
bool isTransientStatus(int status);

// What went wrong and where, for the network errors worth another attempt ("The connection to
// github.com was lost"); nothing for the others (a refused certificate, say), which fail at once.
// `where` is the host, as FailureSentences::where() gives it.
std::optional<QString> transientCause(QNetworkReply::NetworkError error, const QString& where);
// A connection that closed before the whole body had come.
QString lostCause(const QString& where);
// A busy server's answer: "github.com answered with error 503".
QString statusCause(int status, const QString& where);

// The wait before retry `retry` (1 to maxRetries): 1 s, 4 s, then 16 s, or the server's
// Retry-After instead when that is shorter than 60 s.
std::chrono::seconds delay(int retry, std::optional<std::chrono::seconds> retryAfter);

// A Retry-After value, seconds or an HTTP date (a date in the past is 0 s); nothing when it is
// neither.
std::optional<std::chrono::seconds> parseRetryAfter(const QByteArray& value, const QDateTime& now);

// The log line and progress text of a retry: "The connection to github.com was lost; trying
// again in 4 s (2 of 3)."
QString announcement(const QString& cause, std::chrono::seconds delay, int retry);

} // namespace zindle::RetryPolicy
