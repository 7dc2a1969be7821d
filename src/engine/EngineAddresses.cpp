/*
 * Builds the download addresses of an engine build and its checksum list, both in the same release
 * folder.
 */
#include "engine/EngineAddresses.h"

#include "download/DownloadHosts.h"

namespace zindle::EngineAddresses {

namespace {

// Version "4.3-stable" gives "/godotengine/godot/releases/download/4.3-stable/"; callers append
// the file name directly.
QString releasePath(const EngineSpec& spec) {
    return QStringLiteral("/godotengine/godot/releases/download/") + spec.version +
           QLatin1Char('/');
}

} // namespace

QUrl archive(const EngineSpec& spec) {
    return DownloadHosts::engineHost(releasePath(spec) + spec.zipName);
}

QUrl checksumList(const EngineSpec& spec) {
    return DownloadHosts::engineHost(releasePath(spec) + QStringLiteral("SHA512-SUMS.txt"));
}

} // namespace zindle::EngineAddresses
