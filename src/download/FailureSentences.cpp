/*
 * Words a failed download for the user: what happened, at which host, and what to try next.
 * network explains an error of the network library, stalled a transfer that took too long, and
 * status an HTTP answer. They join whole translated sentences with a single space, so the text
 * handed in as a first sentence must be complete with its full stop.
 */
#include "download/FailureSentences.h"

#include <QCoreApplication>

namespace zindle::FailureSentences {

namespace {

QString checkOnline() {
    return QCoreApplication::translate("Download",
                                       "Check that this computer is online, then try again.");
}

// Sentences of their own, one after the other.
QString sentences(const QString& first, const QString& second) {
    return first + QLatin1Char(' ') + second;
}

// The system's words inside our sentence, without a full stop of their own.
QString inParentheses(QString reason) {
    // A reason that is blank or only full stops gives an empty string, so the "%2" it fills
    // disappears without leaving empty brackets.
    reason = reason.trimmed();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    //: The system's reason for a failure, inside a sentence: " (Connection refused)".
    return reason.isEmpty() ? QString()
                            : QCoreApplication::translate("Download", " (%1)").arg(reason);
}

// Relies on Qt's numbering, where the proxy errors start at 101 and the content errors at 201, so
// the general proxy error 199 is included.
bool isProxyError(QNetworkReply::NetworkError error) {
    return error >= QNetworkReply::ProxyConnectionRefusedError &&
           error < QNetworkReply::ContentAccessDenied;
}

} // namespace

// A proxy that closes the connection counts as lost here, although its code also lies in the range
// of isProxyError.
bool isLostConnection(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionClosedError:
        return true;
    default:
        return false;
    }
}

QString where(const QUrl& url) {
    // The authority keeps a port that was given: "user:pw@host:8080" becomes "host:8080".
    return url.authority(QUrl::RemoveUserInfo | QUrl::FullyDecoded);
}

QString network(QNetworkReply::NetworkError error, const QString& where, const QString& reason) {
    // `where` and this text go into one arg call, which fills both places in a single pass; a "%1"
    // inside the system's reason is therefore left as it is.
    const QString because = inParentheses(reason);
    if (error == QNetworkReply::HostNotFoundError)
        return sentences(
            QCoreApplication::translate("Download", "The address of %1 could not be found%2.")
                .arg(where, because),
            checkOnline());
    if (error == QNetworkReply::ConnectionRefusedError)
        return QCoreApplication::translate(
                   "Download",
                   "The connection to %1 was refused%2. Check that this computer is online and "
                   "that no firewall or proxy blocks the connection, then try again.")
            .arg(where, because);
    if (error == QNetworkReply::SslHandshakeFailedError)
        return QCoreApplication::translate(
                   "Download",
                   "The secure connection to %1 could not be verified%2. Install the system's CA "
                   "certificates (the package ca-certificates); behind a proxy that intercepts "
                   "secure connections, add the proxy's certificate to them. Then try again.")
            .arg(where, because);
    // Asked before isProxyError, so a connection closed by the proxy is described as lost, not as
    // a matter of proxy settings.
    if (isLostConnection(error))
        return sentences(QCoreApplication::translate("Download", "The connection to %1 was lost%2.")
                             .arg(where, because),
                         checkOnline());
    if (isProxyError(error))
        return QCoreApplication::translate("Download",
                                           "The proxy on the way to %1 failed%2. Check the proxy "
                                           "settings (https_proxy), then try again.")
            .arg(where, because);
    // What no case above claims, content and protocol errors among them, ends in this general
    // sentence.
    return sentences(QCoreApplication::translate("Download", "The download from %1 failed%2.")
                         .arg(where, because),
                     checkOnline());
}

// `what` opens the message as a sentence of its own; the host and the advice follow it.
QString stalled(const QString& what, const QString& where) {
    return sentences(
        sentences(
            what,
            QCoreApplication::translate("Download", "%1 was too slow or sent nothing.").arg(where)),
        checkOnline());
}

QString status(const QString& first, int status, const QString& where, const QString& address) {
    QString next;
    // Exact codes are tested before the range: 404 means gone, 429 refused, 503 the server's own
    // trouble, and what is left, such as 400, ends in the last branch.
    if (status == 404 || status == 410) {
        next = QCoreApplication::translate("Download",
                                           "%1 no longer exists on %2; a newer version of 3D "
                                           "Zindle may know where it moved.")
                   .arg(address, where);
        // `address` may begin the sentence and can be a phrase in lower case, so the capital is
        // set after it has been filled in: "the archive" becomes "The archive".
        next[0] = next[0].toUpper();
    } else if (status == 403 || status == 429) {
        next = QCoreApplication::translate("Download", "%1 refused; try again later.").arg(where);
    } else if (status >= 500) {
        next =
            QCoreApplication::translate("Download", "%1 has a problem of its own; try again later.")
                .arg(where);
    } else {
        next = QCoreApplication::translate("Download",
                                           "%1 did not accept the request; try again later.")
                   .arg(where);
    }
    return sentences(first, next);
}

} // namespace zindle::FailureSentences
