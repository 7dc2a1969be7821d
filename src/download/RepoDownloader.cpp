/*
 * Asks a server for a file's size with a HEAD request and turns a launcher error, an unsuccessful
 * status or a missing length into an empty result.
 */
#include "download/RepoDownloader.h"

#include "base/Cancellation.h"
#include "base/LauncherError.h"
#include "download/Http.h"

namespace zindle::RepoDownloader {

QCoro::Task<std::optional<qint64>> remoteSize(QUrl url, std::chrono::milliseconds timeout,
                                              std::shared_ptr<const Cancellation> cancellation) {
    const Http::Request probe{Http::Method::Head, std::move(url), timeout};
    try {
        const Http::Reply reply = co_await Http::send(Http::sharedAccess(), probe, *cancellation);
        const std::optional<int> status = Http::status(*reply);
        const qint64 length = Http::announcedLength(*reply);
        // A length of 0 counts as unknown, just like the -1 of an answer that announces none.
        if (!status || !Http::isSuccess(*status) || length <= 0)
            co_return std::nullopt;
        co_return length;
    } catch (const LauncherError&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<qint64>> remoteSize(QUrl url, std::chrono::milliseconds timeout) {
    // The coroutine's by-value parameter keeps this fresh cancellation alive until the probe ends.
    return remoteSize(std::move(url), timeout, std::make_shared<const Cancellation>());
}

} // namespace zindle::RepoDownloader
