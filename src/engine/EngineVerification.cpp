/*
 * Fetches the checksum list of an engine's release and picks out the digest of the archive the
 * spec names. The address comes from the spec, the body is gathered piece by piece under one
 * deadline and a size limit, and the finished list is searched by file name. Whatever goes wrong
 * leaves as an exception, so a caller that gets a value has a digest found in the list.
 */
#include "engine/EngineManager.h"

#include "base/Cancellation.h"
#include "base/PlatformError.h"
#include "download/Deadline.h"
#include "download/FailureSentences.h"
#include "download/Http.h"
#include "engine/ChecksumList.h"
#include "engine/EngineAddresses.h"
#include "process/ProcessFailure.h"

#include <QCoreApplication>

namespace zindle::EngineManager {

namespace {

// Real lists are a few kilobytes; the bound keeps a broken or hostile server from filling the
// memory.
constexpr qsizetype checksumListLimit = 1024 * 1024;

QString listTimedOut() {
    return QCoreApplication::translate("Checksum", "The engine checksum list download timed out.");
}

// The list's body. The whole fetch has `limit`, so neither silence nor a trickle holds setup; a
// cancel of `cancellation` stops it at once.
QCoro::Task<QByteArray> fetchChecksumList(QUrl url, std::chrono::milliseconds limit,
                                          const Cancellation& cancellation) {
    // Taken before `url` is moved into the request, because the handler below still needs it.
    const QString where = FailureSentences::where(url);
    const Deadline deadline(limit, cancellation);
    const Cancellation& stop = deadline.stop();
    const Http::Request request{Http::Method::Get, std::move(url), {}, listTimedOut()};
    try {
        const Http::Reply reply = co_await Http::send(Http::sharedAccess(), request, stop);
        // A reply without a status passes this test and is left to the check after the loop.
        if (const std::optional<int> status = Http::status(*reply);
            status && !Http::isSuccess(*status))
            throw ProcessFailure(FailureSentences::status(
                QCoreApplication::translate("Checksum",
                                            "Could not get the engine checksum list (error %1).")
                    .arg(*status),
                *status, FailureSentences::where(reply->url()),
                QCoreApplication::translate("Checksum", "the engine checksum list's address")));
        QByteArray list;
        for (;;) {
            // Reads before asking whether the reply is finished, since a finished reply can still
            // hold unread bytes. The size is tested after each read, so a body that never ends is
            // given up soon after the limit.
            if (reply->bytesAvailable() > 0)
                list += reply->readAll();
            if (list.size() > checksumListLimit)
                throw ProcessFailure(QCoreApplication::translate(
                    "Checksum", "The engine checksum list is too large."));
            if (reply->isFinished())
                break;
            co_await Http::moreOfTheBody(*reply);
        }
        // A broken connection also finishes the reply and ends the loop, so the list may be cut
        // short until this has passed.
        Http::ensureNoFailure(*reply, stop, listTimedOut());
        co_return list;
    } catch (const PlatformError& error) {
        // The deadline stops the fetch the way a cancel does.
        if (deadline.timedOut() && error.isCancellation())
            throw PlatformError(FailureSentences::stalled(listTimedOut(), where));
        throw;
    }
}

} // namespace

QCoro::Task<QString> expectedChecksum(EngineSpec spec, std::chrono::milliseconds timeout,
                                      const Cancellation& cancellation) {
    const QUrl url = EngineAddresses::checksumList(spec);
    if (!url.isValid())
        throw ProcessFailure(QCoreApplication::translate("Checksum", "Bad checksum address."));
    const QByteArray list = co_await fetchChecksumList(url, timeout, cancellation);
    // The list covers several files, so the entry is looked up by the archive's name.
    const std::optional<QString> digest = ChecksumList::digestFor(list, spec.zipName);
    if (!digest)
        throw ProcessFailure(
            QCoreApplication::translate("Checksum", "The checksum list has no entry for %1.")
                .arg(spec.zipName));
    co_return *digest;
}

} // namespace zindle::EngineManager
