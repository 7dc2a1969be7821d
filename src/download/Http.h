#pragma once

#include "base/PlatformError.h"
#include "download/ArchiveValidators.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace zindle {

class Cancellation;

// The one way the launcher speaks HTTP: every request (downloads, size probes, the checksum
// list) is sent by send(), which follows redirects itself.
namespace Http {

// A chain of more redirects than this is refused.
constexpr int maxRedirects = 20;

// Handlers connected to a reply refer to their caller's locals, so they go before it does.
struct DisconnectAndDeleteLater {
    void operator()(QNetworkReply* reply) const;
};
using Reply = std::unique_ptr<QNetworkReply, DisconnectAndDeleteLater>;

enum class Method { Get, Head };

struct Request {
    Method method = Method::Get;
    QUrl url;
    // A transfer that receives nothing for this long fails with `timedOut`; zero for never.
    std::chrono::milliseconds stallTimeout{0};
    QString timedOut = QCoreApplication::translate("Download", "The download timed out.");
    // Extra header lines ("Range", say).
    QList<QPair<QByteArray, QByteArray>> headers = {};
};

// A transfer that ended without a complete answer: the sentence that says so (with the network's
// own description in it), its error code and where the request went; the stall time-out counts
// as TimeoutError whatever Qt calls it.
class TransferError : public PlatformError {
public:
    TransferError(QString description, QNetworkReply::NetworkError code, QString where)
        : PlatformError(std::move(description)), m_code(code), m_where(std::move(where)) {}
    QNetworkReply::NetworkError code() const { return m_code; }
    // The host, as FailureSentences::where() gives it.
    const QString& where() const { return m_where; }

private:
    QNetworkReply::NetworkError m_code;
    QString m_where;
};

// The main thread's network access for small requests (size probes, the checksum list).
// Downloads each use their own, so no connection, cookie or credential outlives them.
QNetworkAccessManager& sharedAccess();
// Ends the shared network access while the application object still exists. Left to that
// object's end, it ended after the object was gone, and its own thread, if it only then came to
// start its event loop, found no application object (a warning at the program's end).
void endSharedAccess();

// Sends the request and follows its redirects, one request per hop, each target checked by
// the download hosts' rule before it is asked. Returns the reply of the first answer that is
// not a redirect as soon as its headers are there; its body may still be arriving. Throws
// ProcessFailure for a refused address and after more than 20 redirects, and what
// ensureNoFailure() says for a transfer that ended before any answer.
QCoro::Task<Reply> send(QNetworkAccessManager& network, Request request,
                        const Cancellation& cancellation);

// Resumes once more of the body has arrived or the reply has ended.
QCoro::Task<void> moreOfTheBody(QNetworkReply& reply);

// Returns when the ended reply has no failure. Otherwise throws the cancellation when
// `cancellation` was cancelled, else TransferError with the sentence of FailureSentences:
// stalled() after `timedOut` for the stall time-out, network() for any other failure.
void ensureNoFailure(const QNetworkReply& reply, const Cancellation& cancellation,
                     const QString& timedOut);

// The cancellation a cancelled transfer fails with.
[[noreturn]] void throwCancelled();

// The answer's status, or nothing for an answer that is not HTTP (or has not arrived).
std::optional<int> status(const QNetworkReply& reply);
bool isSuccess(int status);
// The length the headers announce, or -1 when they announce none.
qint64 announcedLength(const QNetworkReply& reply);
// The answer's "ETag" and "Last-Modified" as sent (trimmed), and the length it announces.
ArchiveValidators validators(const QNetworkReply& reply);

} // namespace Http
} // namespace zindle
