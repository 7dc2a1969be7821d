#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

namespace zindle {

class Cancellation;
class LogStore;

namespace RepoDownloader {

// The size the server announces for `url` (HEAD, redirects followed), or nothing; never fails.
// A cancel of `cancellation` ends the probe at once, with nothing.
QCoro::Task<std::optional<qint64>> remoteSize(QUrl url, std::chrono::milliseconds timeout,
                                              std::shared_ptr<const Cancellation> cancellation);
// The same, never cancelled.
QCoro::Task<std::optional<qint64>>
remoteSize(QUrl url, std::chrono::milliseconds timeout = std::chrono::seconds(15));

// Empties `destination` and unpacks the zip `archive` into it, off the main thread; complaints
// go to the log. Throws ProcessFailure "Unpacking the download failed: " and the reason on any
// failure (a full disk is said with what was needed), PlatformError when the destination cannot
// be created. A cancel of `cancellation` stops it between two entries (or two blocks of a large
// one) with a PlatformError marked as a cancellation; what was unpacked stays in `destination`
// for the caller to remove.
QCoro::Task<void> unzip(QString archive, QString destination, LogStore& log,
                        std::shared_ptr<const Cancellation> cancellation);
// The same, never cancelled.
QCoro::Task<void> unzip(QString archive, QString destination, LogStore& log);

} // namespace RepoDownloader
} // namespace zindle
