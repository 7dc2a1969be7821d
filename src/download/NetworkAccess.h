#pragma once

#include <QFuture>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace zindle {

// The main thread's shared network access for small requests (size probes, the checksum
// list). Downloads each use their own manager.
QNetworkAccessManager& sharedNetworkAccess();

// Finishes once the TLS backend is loaded and its default configuration made, which is done
// once, on a worker thread: doing it on the main thread with the first request held up the
// window's first frame by several milliseconds.
QFuture<void> tlsReady();

// Downloads and size probes follow redirects in their own code, one request per hop, each
// target checked before it is asked: Qt 6.4's own following at times sends a request twice and
// mixes the headers of a redirect into the final answer, its length among them.
constexpr int maxRedirects = 20;

// Where a finished redirect answer (301, 302, 303, 307, 308 with a location) points, resolved
// against the address it came from; nothing for any other answer.
std::optional<QUrl> redirectTarget(const QNetworkReply& reply);

} // namespace zindle
