#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

namespace zindle {

class LogStore;

namespace RepoDownloader {

// The size the server announces for `url` (HEAD, redirects followed), or nothing; never fails.
QCoro::Task<std::optional<qint64>>
remoteSize(QUrl url, std::chrono::milliseconds timeout = std::chrono::seconds(15));

// Empties `destination` and unpacks the zip `archive` into it, off the main thread; complaints
// go to the log. Throws ProcessFailure "Unpacking the download failed (ditto exit N)." on any
// failure, PlatformError when the destination cannot be created.
QCoro::Task<void> unzip(QString archive, QString destination, LogStore& log);

} // namespace RepoDownloader
} // namespace zindle
