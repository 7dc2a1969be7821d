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
    QStringList resolutions;
    QString resolution;
    bool resolutionEnabled = true; // off while fullscreen; the choice keeps its value

    QString updateText;
    QString reinstallText;
    QString removeText;
    bool maintenanceEnabled = true; // off while busy
    QString updateNote;

    QString revealText;
    QString showSavesText;
    bool showSavesEnabled = false;
    std::optional<QString> noSavesNote;

    QString doneText;
};

} // namespace zindle
