#pragma once

#include <QString>
#include <QUrl>

namespace zindle::DownloadHosts {

// The hosts come from ZINDLE_GAME_BASE_URL and ZINDLE_ENGINE_BASE_URL, each defaulting to
// "https://github.com"; the paths below them are fixed.
QUrl gameArchiveUrl();
// `path` on the host of the engine releases.
QUrl engineHost(const QString& path);

// `url` as it is logged, stored and shown: without its user information, which may hold a
// password. Requests keep the address whole.
QUrl withoutUserInfo(const QUrl& url);
// `text` (a sentence of the network library about `url`, say) without the user information of
// `url`.
QString withoutUserInfo(QString text, const QUrl& url);

// HTTPS anywhere, or plain HTTP to a loopback address.
bool isAllowed(const QUrl& url);
// Throws ProcessFailure naming the address when it is not allowed.
void ensureAllowed(const QUrl& url);

// A redirect must lead to an allowed address, and never from HTTPS to plain HTTP.
bool isAllowedRedirect(const QUrl& from, const QUrl& to);
// Throws ProcessFailure naming the target when the redirect is not allowed.
void ensureAllowedRedirect(const QUrl& from, const QUrl& to);

} // namespace zindle::DownloadHosts
