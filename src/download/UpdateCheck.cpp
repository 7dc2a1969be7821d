#include "download/UpdateCheck.h"

#include "base/Cancellation.h"
#include "base/LauncherError.h"
#include "download/Deadline.h"
#include "download/Http.h"

#include <optional>

namespace zindle::UpdateCheck {

namespace {

// The opaque part of an entity tag: a weak tag names the same archive as the strong one.
QByteArray opaqueTag(const QByteArray& etag) {
    return etag.startsWith("W/") ? etag.mid(2) : etag;
}

// Whether two values differ, when both are known.
std::optional<bool> differ(const QByteArray& installed, const QByteArray& served) {
    if (installed.isEmpty() || served.isEmpty())
        return std::nullopt;
    return installed != served;
}

// A value read back from the record goes into a header line only if it is one line: an edited
// record must not add lines of its own to the request.
bool fitsOneHeaderLine(const QByteArray& value) {
    return !value.isEmpty() && !value.contains('\r') && !value.contains('\n') &&
           !value.contains('\0');
}

} // namespace

QList<QPair<QByteArray, QByteArray>> conditions(const ArchiveValidators& installed) {
    QList<QPair<QByteArray, QByteArray>> headers;
    if (fitsOneHeaderLine(installed.etag))
        headers.append({"If-None-Match", installed.etag});
    if (fitsOneHeaderLine(installed.lastModified))
        headers.append({"If-Modified-Since", installed.lastModified});
    return headers;
}

Answer judge(const ArchiveValidators& installed, int status, const ArchiveValidators& served) {
    if (status == 304)
        return Answer::Unchanged;
    if (!Http::isSuccess(status))
        return Answer::Unknown;
    std::optional<bool> changed = differ(opaqueTag(installed.etag), opaqueTag(served.etag));
    if (!changed)
        changed = differ(installed.lastModified, served.lastModified);
    if (!changed && installed.length >= 0 && served.length >= 0)
        changed = installed.length != served.length;
    if (!changed)
        return Answer::Unknown;
    return *changed ? Answer::Changed : Answer::Unchanged;
}

QCoro::Task<Answer> ask(QUrl url, ArchiveValidators installed, std::chrono::milliseconds timeout,
                        std::shared_ptr<const Cancellation> stop) {
    if (stop->isCancelled())
        co_return Answer::Unknown;
    // The time-out bounds the whole question, every redirect included; `stop` (held here, so
    // it outlives its owner) ends it sooner.
    const Deadline deadline(timeout, *stop);
    Http::Request request{Http::Method::Head, std::move(url), timeout};
    request.headers = conditions(installed);
    try {
        const Http::Reply reply =
            co_await Http::send(Http::sharedAccess(), request, deadline.stop());
        const std::optional<int> status = Http::status(*reply);
        if (!status)
            co_return Answer::Unknown;
        co_return judge(installed, *status, Http::validators(*reply));
    } catch (const LauncherError&) {
        co_return Answer::Unknown;
    }
}

} // namespace zindle::UpdateCheck
