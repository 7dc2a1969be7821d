#include "download/DownloadHosts.h"

#include "process/ProcessFailure.h"

namespace zindle::DownloadHosts {

namespace {

const QString releasePath = QStringLiteral("/godotengine/godot/releases/download/");

QString base(const char* variable) {
    QString value = qEnvironmentVariable(variable);
    if (value.isEmpty())
        value = QStringLiteral("https://github.com");
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

// Building from text keeps an invalid base invalid, so the callers' "Bad ... address." applies.
QUrl at(const char* variable, const QString& path) {
    return QUrl(base(variable) + path, QUrl::StrictMode);
}

// Four decimal parts, the first 127: QUrl writes every IPv4 address it parses so ("127.1",
// "0x7f.0.0.1" and 2130706433 all become 127.0.0.1), so names never take this form.
bool isIpv4Loopback(QStringView host) {
    const QList<QStringView> parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QStringView part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (const QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
    }
    return parts.first() == QLatin1String("127");
}

// QUrl also writes IPv6 addresses in their shortest form, without brackets: "::1", and
// "::ffff:127.0.0.1" for an IPv4 address mapped into IPv6, each perhaps with a "%zone".
bool isLoopback(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QStringView address(host);
    if (const qsizetype zone = address.indexOf(QLatin1Char('%')); zone >= 0)
        address = address.left(zone);
    if (address == QLatin1String("::1"))
        return true;
    const QLatin1String mapped("::ffff:");
    if (address.startsWith(mapped, Qt::CaseInsensitive))
        return isIpv4Loopback(address.mid(mapped.size()));
    return isIpv4Loopback(address);
}

} // namespace

QUrl gameArchiveUrl() {
    return at("ZINDLE_GAME_BASE_URL",
              QStringLiteral("/pelorin/grix/archive/refs/heads/master.zip"));
}

QUrl engineArchiveUrl(const EngineSpec& spec) {
    return at("ZINDLE_ENGINE_BASE_URL",
              releasePath + spec.version + QLatin1Char('/') + spec.zipName);
}

QUrl engineChecksumsUrl(const EngineSpec& spec) {
    return at("ZINDLE_ENGINE_BASE_URL",
              releasePath + spec.version + QStringLiteral("/SHA512-SUMS.txt"));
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
        throw ProcessFailure(QStringLiteral("The address %1 is refused: downloads need HTTPS "
                                            "(plain HTTP only to this computer).")
                                 .arg(url.toDisplayString()));
}

bool isAllowedRedirect(const QUrl& from, const QUrl& to) {
    const bool fromHttps = from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const bool toHttps = to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    return isAllowed(to) && (toHttps || !fromHttps);
}

void ensureAllowedRedirect(const QUrl& from, const QUrl& to) {
    ensureAllowed(to);
    if (!isAllowedRedirect(from, to))
        throw ProcessFailure(QStringLiteral("The server redirected the download from HTTPS to "
                                            "the unprotected address %1, which is refused.")
                                 .arg(to.toDisplayString()));
}

} // namespace zindle::DownloadHosts
