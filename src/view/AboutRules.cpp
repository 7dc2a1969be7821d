/*
 * Fills the about dialog's content with translated text and with facts from the app's identity,
 * the platform profile and the installed game. content() is the entry point and uses licenceText()
 * for the credit line. Translation happens during the call, so text built earlier does not follow
 * a later change of language.
 */
#include "view/AboutRules.h"

#include "platform/AppIdentity.h"
#include "platform/PlatformProfile.h"

#include <QCoreApplication>

namespace zindle::AboutRules {

namespace {
const QString repositoryPage = QStringLiteral("github.com/pelorin/grix");
} // namespace

// The fallback applies only while no game is known; an installed game's licenseName is used as it
// stands, even when empty.
QString licenceText(const std::optional<ProjectInfo>& info) {
    return info ? info->licenseName
                : QCoreApplication::translate("About",
                                              "Unlicense (public domain), per the repository");
}

AboutContent content(const std::optional<ProjectInfo>& info, const PlatformProfile& profile) {
    const QString address = QStringLiteral("https://") + repositoryPage;
    AboutContent c;
    c.heading = QCoreApplication::translate("About", "About 3D Zindle");
    c.launcherLine =
        QCoreApplication::translate("About", "3D Zindle %1. Licence of the launcher: %2.")
            .arg(AppIdentity::version(), AppIdentity::licence());
    c.creditLine = QCoreApplication::translate(
                       "About", "The game \"Grix\" is made by pelorin (GitHub user). Licence: %1.")
                       .arg(licenceText(info));
    c.linkLabel = repositoryPage;
    c.linkUrl = QUrl(address);
    //: Follows the sentence that says what the launcher is and is not, with a space between.
    c.notice =
        profile.launcherNotice() + QLatin1Char(' ') +
        QCoreApplication::translate("About", "The game's logo and fonts are trademarks of their "
                                             "holder.");
    c.engineLine = QCoreApplication::translate(
        "About", "Godot Engine is free software under the MIT licence (godotengine.org).");
    c.basedOnLine = QCoreApplication::translate("About", "Based on %1, Unlicense.").arg(address);
    c.privacyLine = QCoreApplication::translate(
        "About", "Nothing is sent anywhere; the app only downloads the game from "
                 "GitHub and the engine from godotengine/godot releases.");
    c.doneText = QCoreApplication::translate("About", "Done");
    return c;
}

} // namespace zindle::AboutRules
