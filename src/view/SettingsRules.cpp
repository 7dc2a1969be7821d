#include "view/SettingsRules.h"

#include "model/DisplaySettings.h"
#include "platform/ByteCountFormatter.h"
#include "platform/PlatformProfile.h"
#include "view/VerifyRules.h"

namespace zindle::SettingsRules {

SettingsContent content(const WindowFacts& facts, const PlatformProfile& profile) {
    SettingsContent c;
    c.heading = QStringLiteral("Settings");

    c.windowLabel = QStringLiteral("Window");
    c.windowedText = QStringLiteral("Windowed");
    c.fullscreenText = QStringLiteral("Fullscreen");
    c.fullscreen = facts.fullscreen;

    c.resolutionLabel = QStringLiteral("Resolution (windowed)");
    c.resolutions = DisplaySettings::resolutions();
    c.resolution = facts.resolution;
    c.resolutionEnabled = !facts.fullscreen;

    c.updateText = QStringLiteral("Update the game");
    c.reinstallText = QStringLiteral("Reinstall");
    c.removeText = QStringLiteral("Remove everything");
    c.maintenanceEnabled = !facts.state.isBusy();
    c.updateNote = QStringLiteral("Updating downloads the game again. Save files are kept: Godot "
                                  "stores them outside this app's folder.");

    c.verifyText = QStringLiteral("Verify files");
    c.repairText = QStringLiteral("Repair");
    c.cancelText = QStringLiteral("Cancel");
    c.verifying = facts.verifying;
    c.verifyEnabled = !facts.state.isBusy() && facts.info.has_value();
    const std::optional<InstallCheck>& check = facts.installCheck;
    c.repairShown = !facts.state.isBusy() && check && VerifyRules::offersRepair(*check);
    if (c.verifying) {
        c.verifyProgress = facts.progress;
        c.verifyStatus = {facts.state.title()};
        if (!facts.progressText.isEmpty())
            c.verifyStatus.append(facts.progressText);
    } else if (check) {
        c.verifyStatus = {VerifyRules::summary(*check)};
        for (const QString& line : VerifyRules::reportLines(*check))
            if (!line.startsWith(QLatin1Char(' ')))
                c.verifyStatus.append(line);
    }

    c.revealText = profile.revealButtonText();
    c.showSavesText = QStringLiteral("Show saves");
    c.showSavesEnabled = facts.savesFolderExists;
    if (!facts.savesFolderExists)
        c.noSavesNote = profile.noSavesNote();

    c.doneText = QStringLiteral("Done");
    return c;
}

QString unknownSize() {
    return QStringLiteral("\u2026");
}

QString sizeText(qint64 bytes) {
    return ByteCountFormatter::format(bytes);
}

Confirmation removeConfirmation(const QString& sizeText) {
    return {QStringLiteral("Remove everything?"),
            QStringLiteral("This deletes the downloaded game and engine and frees ") + sizeText +
                QStringLiteral(". Save files are not touched."),
            QStringLiteral("Remove"),
            QStringLiteral("Cancel"),
            true,
            false};
}

Confirmation reinstallConfirmation(const QString& sizeText) {
    return {QStringLiteral("Reinstall?"),
            QStringLiteral("This downloads the game and the engine again (") + sizeText +
                QStringLiteral(" is installed now)."),
            QStringLiteral("Reinstall"), QStringLiteral("Cancel"), false,
            // The installed game goes until the download is back: Return keeps it.
            false};
}

} // namespace zindle::SettingsRules
