#pragma once

#include <QNetworkReply>
#include <QString>
#include <QUrl>

// The sentences a failed request ends in, the same in the window, the terminal and the log:
// what failed and where, the system's own reason, and what to do next.
namespace zindle::FailureSentences {

// Where a request went: the host, with the port when the address names one ("github.com",
// "127.0.0.1:8080"), never a user name or password.
QString where(const QUrl& url);

// A transfer that ended without an answer, for any error but the stall (see stalled()):
// "The connection to github.com was refused (Connection refused). Check ...". `reason` is the
// network's own description.
QString network(QNetworkReply::NetworkError error, const QString& where, const QString& reason);

// A connection that broke off on the way, whatever part of it the system blames.
bool isLostConnection(QNetworkReply::NetworkError error);

// Nothing arrived for too long. `what` says what timed out ("The download timed out.").
QString stalled(const QString& what, const QString& where);

// An answer outside 2xx. `first` names the status ("The server answered with error 404.") and
// `address` what was asked for ("the game's address"), for an answer that says it is gone.
QString status(const QString& first, int status, const QString& where, const QString& address);

} // namespace zindle::FailureSentences
