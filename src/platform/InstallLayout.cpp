/*
 * Derives the installation's paths by appending fixed names to the folder the current
 * PlatformProfile gives. The functions build strings and don't touch the disk, so a returned path
 * need not exist.
 */
#include "platform/InstallLayout.h"

#include "platform/PlatformProfile.h"

namespace zindle::InstallLayout {

QString installFolder() {
    return PlatformProfile::current().installFolder();
}
QString gameFolder() {
    return installFolder() + QStringLiteral("/Game");
}
QString stagingFolder() {
    return installFolder() + QStringLiteral("/GameStaging");
}
QString replacedGameFolder() {
    return installFolder() + QStringLiteral("/GameReplaced");
}
QString engineFolder() {
    return installFolder() + QStringLiteral("/Engine");
}
QString engineFolder(const QString& version) {
    return engineFolder() + QLatin1Char('/') + version;
}
QString importMarker() {
    return installFolder() + QStringLiteral("/imported.marker");
}
QString installRecord() {
    return installFolder() + QStringLiteral("/installed-game.json");
}
QString gameManifest() {
    return installFolder() + QStringLiteral("/Game.manifest");
}
// Lies beside the Engine folder, not in it: version "1.2" gives Engine-1.2.manifest next to
// Engine/1.2, so deleting that build's folder leaves its manifest behind.
QString engineManifest(const QString& version) {
    return installFolder() + QStringLiteral("/Engine-") + version + QStringLiteral(".manifest");
}
QString repairFolder() {
    return installFolder() + QStringLiteral("/Repairing");
}

} // namespace zindle::InstallLayout
