#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zindle {

// Everything the settings dialog shows, worked out from the model.
struct SettingsContent {
    QString heading;

    QString windowLabel;
    QString windowedText;
    QString fullscreenText;
    bool fullscreen = false;

    QString resolutionLabel;
    // The stored values ("Default", "1600x900"), and what each is shown as: the default in the
    // user's language.
    QStringList resolutions;
    QStringList resolutionTexts;
    QString resolution;
    bool resolutionEnabled = true; // off while fullscreen; the choice keeps its value

    QString updateText;
    QString reinstallText;
    QString removeText;
    bool maintenanceEnabled = true; // off while busy
    QString updateNote;

    // Verifying the installed files and repairing them: "Verify files" while nothing runs and a
    // game is installed, "Repair" after a verification that found damage, "Cancel" while either
    // runs, with its progress; afterwards what it found.
    QString verifyText;
    bool verifyEnabled = false;
    QString repairText;
    bool repairShown = false;
    QString cancelText;
    bool verifying = false;
    std::optional<double> verifyProgress;
    QStringList verifyStatus;

    QString revealText;
    QString showSavesText;
    bool showSavesEnabled = false;
    std::optional<QString> noSavesNote;

    QString doneText;
};

} // namespace zindle
