#pragma once

#include "project/ControlLine.h"
#include "view/MainButton.h"
#include "view/StateTone.h"
#include "view/TextStyle.h"

#include <QList>
#include <QString>
#include <optional>

namespace zindle {

// Everything the main window shows, worked out from the model.
struct MainWindowContent {
    // Title block: the one-liner and the licence once a game is installed, else the intro.
    QString title;
    std::optional<QString> oneLiner;
    std::optional<QString> licenceLine;
    std::optional<QString> intro;

    // Play block.
    QString stateLine;
    StateTone stateTone = StateTone::Primary;
    // Under the state line, beside its button: the game has changed on its host.
    std::optional<QString> updateNotice;
    QString updateText;
    bool showsProgress = false;
    std::optional<double> progress; // absent while progress shows: a busy indicator
    QString progressCaption;        // empty: no caption line
    QString setupNote;              // under the caption while progress shows; empty: none
    MainButton mainButton;
    std::optional<QString> downloadSizeLine;
    QString displayLabel;
    QString windowedText;
    QString fullscreenText;
    bool fullscreen = false;
    bool displayEnabled = true;

    // The failure box: the cause in plain words and the engine's last error above the report,
    // which starts collapsed when it is long. It shows while there is a cause or a report.
    std::optional<QString> failureCause;
    std::optional<QString> engineError;
    std::optional<QString> failureReport;
    bool reportCollapses = false;
    QString showDetailsText;
    QString hideDetailsText;
    QString copyText;
    // Offered when files recorded as installed were missing as the game ended.
    std::optional<QString> verifyRepairText;

    // Controls block: the rows and the note under them (or in their place).
    QString controlsHeading;
    QList<ControlLine> controls;
    QString controlsNote;
    TextStyle controlsNoteStyle = TextStyle::Callout;

    QString platformNote;
    QString settingsText;
    QString showLogText;
    QString aboutText;
};

} // namespace zindle
