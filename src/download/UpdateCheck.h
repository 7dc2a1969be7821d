#pragma once

#include "download/ArchiveValidators.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>
#include <chrono>
#include <memory>

namespace zindle {

class Cancellation;

// The question whether the archive on the host is still the one installed, asked without
// downloading anything: a HEAD whose conditions name what was installed.
namespace UpdateCheck {

enum class Answer {
    Changed,   // the host has another archive now
    Unchanged, // the host still has the archive installed
    Unknown,   // no answer (offline, a time-out, an error status), or nothing to compare by
};

// "If-None-Match" with the ETag and "If-Modified-Since" with the Last-Modified date, each as
// the host gave it and only when it gave one.
QList<QPair<QByteArray, QByteArray>> conditions(const ArchiveValidators& installed);

// What an answer says: 304 is unchanged. A 2xx is compared by the ETag (weakly: "W/" does not
// count), else by the Last-Modified date, else by the length, by the first that both the
// installed archive and the answer have. Anything else says nothing.
Answer judge(const ArchiveValidators& installed, int status, const ArchiveValidators& served);

// Asks `url` through the one HTTP path (redirects followed, each checked), giving up after
// `timeout` in all or once `stop` is cancelled; never fails.
QCoro::Task<Answer> ask(QUrl url, ArchiveValidators installed, std::chrono::milliseconds timeout,
                        std::shared_ptr<const Cancellation> stop);

} // namespace UpdateCheck
} // namespace zindle
