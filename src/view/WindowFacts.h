#pragma once

#include "model/AppState.h"
#include "model/GameEnding.h"
#include "model/InstallCheck.h"
#include "project/ProjectInfo.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zindle {

class AppModel;

// What the window's, the settings' and the quit question's rules read of the model, taken at
// one moment: the rules are plain functions of this value, so their tests make one without a
// model (as StatusFacts is for the terminal).
struct WindowFacts {
    AppState state;
    std::optional<double> progress;
    QString progressText;
    // A word about the step under way (the Godot 3 editor that imports the game).
    QString setupNote;
    std::optional<ProjectInfo> info;
    std::optional<QString> downloadSizeText;
    std::optional<QString> failureReport;
    std::optional<GameEnding> gameEnding;
    // The run's log, where the engine's last error is found.
    QStringList logLines;
    bool gameRunning = false;
    bool canCancel = false;
    // The game host's last answer was that the game has changed.
    bool updateAvailable = false;
    bool savesFolderExists = false;
    bool fullscreen = false;
    QString resolution;
    bool verifying = false;
    // What the last verification found.
    std::optional<InstallCheck> installCheck;

    static WindowFacts of(const AppModel& model);
};

} // namespace zindle
