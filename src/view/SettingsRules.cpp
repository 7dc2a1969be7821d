/*
 * Turns a WindowFacts snapshot and the platform's profile into the texts and switches of the
 * settings dialog, and words the questions it asks before removing or reinstalling. What it says
 * about a verification comes from VerifyRules; the rest is read straight from the facts. Nothing
 * is kept between calls, so a change in the model shows only in content built from new facts.
 */
#include "view/SettingsRules.h"

#include "model/DisplaySettings.h"
#include "platform/ByteCountFormatter.h"
#include "platform/PlatformProfile.h"
#include "view/VerifyRules.h"

#include <QCoreApplication>

namespace zindle::SettingsRules {

SettingsContent content(const WindowFacts& facts, const PlatformProfile& profile) {
    SettingsContent c;
    c.heading = QCoreApplication::translate("Settings", "Settings");

    c.windowLabel = QCoreApplication::translate("Settings", "Window");
    c.windowedText = QCoreApplication::translate("Settings", "Windowed");
    c.fullscreenText = QCoreApplication::translate("Settings", "Fullscreen");
    c.fullscreen = facts.fullscreen;

    c.resolutionLabel = QCoreApplication::translate("Settings", "Resolution (windowed)");
    // The loop below appends one text for each value in the same order, so one index finds both
    // the stored value and what the user reads. A value such as "1600x900" is shown unchanged.
    c.resolutions = DisplaySettings::resolutions();
    // "Default" is the stored value and the engine's word; the user reads it in their language.
    for (const QString& value : c.resolutions)
        c.resolutionTexts << (value == QLatin1String("Default")
                                  ? QCoreApplication::translate("Settings", "Default")
                                  : value);
    c.resolution = facts.resolution;
    c.resolutionEnabled = !facts.fullscreen;

    c.updateText = QCoreApplication::translate("Settings", "Update the game");
    c.reinstallText = QCoreApplication::translate("Settings", "Reinstall");
    c.removeText = QCoreApplication::translate("Settings", "Remove everything");
    c.maintenanceEnabled = !facts.state.isBusy();
    c.updateNote = QCoreApplication::translate(
        "Settings", "Updating downloads the game again. Save files are kept: Godot "
                    "stores them outside this app's folder.");

    c.verifyText = QCoreApplication::translate("Settings", "Verify files");
    c.repairText = QCoreApplication::translate("Settings", "Repair");
    c.cancelText = QCoreApplication::translate("Settings", "Cancel");
    c.verifying = facts.verifying;
    c.verifyEnabled = !facts.state.isBusy() && facts.info.has_value();
    const std::optional<InstallCheck>& check = facts.installCheck;
    // Without a finished check there is nothing to judge, so the optional is tested before
    // VerifyRules gets its value.
    c.repairShown = !facts.state.isBusy() && check && VerifyRules::offersRepair(*check);
    // A running verification comes first: the result of an earlier one, which the facts may still
    // hold, stays hidden until the new run ends.
    if (c.verifying) {
        c.verifyProgress = facts.progress;
        c.verifyStatus = {facts.state.title()};
        if (!facts.progressText.isEmpty())
            c.verifyStatus.append(facts.progressText);
    } else if (check) {
        // The summary comes first, then only the head line of each part. VerifyRules indents the
        // lines that name single files, and that leading space is what drops them here: a part
        // with two changed files adds one line, not three. Changing the indentation there changes
        // what the dialog shows.
        c.verifyStatus = {VerifyRules::summary(*check)};
        for (const QString& line : VerifyRules::reportLines(*check))
            if (!line.startsWith(QLatin1Char(' ')))
                c.verifyStatus.append(line);
    }

    c.revealText = profile.revealButtonText();
    c.showSavesText = QCoreApplication::translate("Settings", "Show saves");
    c.showSavesEnabled = facts.savesFolderExists;
    if (!facts.savesFolderExists)
        c.noSavesNote = profile.noSavesNote();

    c.doneText = QCoreApplication::translate("Settings", "Done");
    return c;
}

// Takes the place of a measured size in the sentences below, so that one reads "frees …".
QString unknownSize() {
    return QStringLiteral("\u2026");
}

QString sizeText(qint64 bytes) {
    return ByteCountFormatter::format(bytes);
}

// The size is put in after the translation, so each translation has to keep %1. Going ahead is
// marked destructive, and Return does not confirm it.
Confirmation removeConfirmation(const QString& sizeText) {
    return {QCoreApplication::translate("Settings", "Remove everything?"),
            QCoreApplication::translate("Settings", "This deletes the downloaded game and engine "
                                                    "and frees %1. Save files are not touched.")
                .arg(sizeText),
            QCoreApplication::translate("Settings", "Remove"),
            QCoreApplication::translate("Settings", "Cancel"),
            true,
            false};
}

// Unlike the removal, this is not marked destructive, yet Return still does not confirm it.
Confirmation reinstallConfirmation(const QString& sizeText) {
    return {QCoreApplication::translate("Settings", "Reinstall?"),
            QCoreApplication::translate("Settings",
                                        "This downloads the game and the engine again (%1 is "
                                        "installed now).")
                .arg(sizeText),
            QCoreApplication::translate("Settings", "Reinstall"),
            QCoreApplication::translate("Settings", "Cancel"), false,
            // The installed game goes until the download is back: Return keeps it.
            false};
}

} // namespace zindle::SettingsRules
