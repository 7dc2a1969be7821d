/*
 * Builds the download addresses from the environment and decides which addresses and redirects are
 * acceptable. Building checks nothing: a base of plain HTTP is refused only when its address is
 * passed to ensureAllowed. Both throwing checks strip the user information before they name an
 * address.
 */
#include "download/DownloadHosts.h"

#include "process/ProcessFailure.h"

#include <QCoreApplication>
#include <QHostAddress>

namespace zindle::DownloadHosts {

namespace {

QString base(const char* variable) {
    QString value = qEnvironmentVariable(variable);
    if (value.isEmpty())
        value = QStringLiteral("https://github.com");
    // The paths bring their own leading slash, so a base ending in "//" loses both.
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

// Building from text keeps an invalid base invalid, so the callers' "Bad ... address." applies.
QUrl at(const char* variable, const QString& path) {
    return QUrl(base(variable) + path, QUrl::StrictMode);
}

bool isLoopback(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

QUrl gameArchiveUrl() {
    return at("ZINDLE_GAME_BASE_URL",
              QStringLiteral("/pelorin/grix/archive/refs/heads/master.zip"));
}

QUrl engineHost(const QString& path) {
    return at("ZINDLE_ENGINE_BASE_URL", path);
}

QUrl withoutUserInfo(const QUrl& url) {
    return url.adjusted(QUrl::RemoveUserInfo);
}

QString withoutUserInfo(QString text, const QUrl& url) {
    // Without this, the search below would be for a bare "@" and would strip each one from the
    // text.
    if (url.userInfo().isEmpty())
        return text;
    // The text may quote the address in any of these forms: a password "p@ss" stands as "p%40ss"
    // when encoded and as "p@ss" when decoded.
    for (const QUrl::ComponentFormattingOptions form :
         {QUrl::PrettyDecoded, QUrl::FullyEncoded, QUrl::FullyDecoded})
        text.replace(url.userInfo(form) + QLatin1Char('@'), QString());
    return text;
}

bool isAllowed(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopback(url.host());
}

void ensureAllowed(const QUrl& url) {
    if (!isAllowed(url))
        throw ProcessFailure(QCoreApplication::translate(
                                 "Download", "The address %1 is refused: downloads need HTTPS "
                                             "(plain HTTP only to this computer).")
                                 .arg(withoutUserInfo(url).toDisplayString()));
}

bool isAllowedRedirect(const QUrl& from, const QUrl& to) {
    const bool fromHttps = from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const bool toHttps = to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    // HTTPS to plain HTTP on localhost is refused although that target is allowed by itself; plain
    // HTTP on localhost may lead to HTTPS or to localhost again.
    return isAllowed(to) && (toHttps || !fromHttps);
}

void ensureAllowedRedirect(const QUrl& from, const QUrl& to) {
    // Comes first so that a target refused below can only be a step down from HTTPS, which is what
    // that message says.
    ensureAllowed(to);
    if (!isAllowedRedirect(from, to))
        throw ProcessFailure(QCoreApplication::translate(
                                 "Download", "The server redirected the download from HTTPS to "
                                             "the unprotected address %1, which is refused.")
                                 .arg(withoutUserInfo(to).toDisplayString()));
}

} // namespace zindle::DownloadHosts
