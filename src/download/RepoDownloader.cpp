/*
 * Asks for a file's size with a HEAD request through the shared access, turning failures of the
 * launcher's own error type into an empty result.
 */
#include "download/RepoDownloader.h"

#include "download/Cancellation.h"
#include "download/Http.h"
#include "process/LauncherError.h"

namespace zindle::RepoDownloader {

QCoro::Task<std::optional<qint64>> remoteSize(QUrl url, std::chrono::milliseconds timeout) {
    // send() requires a cancellation; this one is never triggered, so only the timeout cuts a
    // stalled probe short.
    const Cancellation never;
    const Http::Request probe{Http::Method::Head, std::move(url), timeout};
    try {
        const Http::Reply reply = co_await Http::send(Http::sharedAccess(), probe, never);
        const std::optional<int> status = Http::status(*reply);
        const qint64 length = Http::announcedLength(*reply);
        // Covers both -1, no length announced, and 0.
        if (!status || !Http::isSuccess(*status) || length <= 0)
            co_return std::nullopt;
        co_return length;
    } catch (const LauncherError&) {
        co_return std::nullopt;
    }
}

} // namespace zindle::RepoDownloader
