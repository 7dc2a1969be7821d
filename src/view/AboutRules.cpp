#include "view/AboutRules.h"

#include "platform/AppIdentity.h"
#include "platform/PlatformProfile.h"

namespace zindle::AboutRules {

namespace {
const QString repositoryPage = QStringLiteral("github.com/pelorin/grix");
} // namespace

QString licenceText(const std::optional<ProjectInfo>& info) {
    return info ? info->licenseName
                : QStringLiteral("Unlicense (public domain), per the repository");
}

AboutContent content(const std::optional<ProjectInfo>& info, const PlatformProfile& profile) {
    const QString address = QStringLiteral("https://") + repositoryPage;
    AboutContent c;
    c.heading = QStringLiteral("About 3D Zindle");
    c.launcherLine = QStringLiteral("3D Zindle %1. Licence of the launcher: %2.")
                         .arg(AppIdentity::version(), AppIdentity::licence());
    c.creditLine = QStringLiteral("The game \"Grix\" is made by pelorin (GitHub user). Licence: ") +
                   licenceText(info) + QStringLiteral(".");
    c.linkLabel = repositoryPage;
    c.linkUrl = QUrl(address);
    c.notice = profile.launcherNotice() +
               QStringLiteral(" The game's logo and fonts are trademarks of their holder.");
    c.engineLine =
        QStringLiteral("Godot Engine is free software under the MIT licence (godotengine.org).");
    c.basedOnLine = QStringLiteral("Based on ") + address + QStringLiteral(", Unlicense.");
    c.privacyLine = QStringLiteral("Nothing is sent anywhere; the app only downloads the game from "
                                   "GitHub and the engine from godotengine/godot releases.");
    c.doneText = QStringLiteral("Done");
    return c;
}

} // namespace zindle::AboutRules
