#pragma once

#include "download/UpdateCheck.h"
#include "model/AppState.h"
#include "project/ProjectInfo.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace zindle {

// What `zindle status` reports, taken from the model.
struct StatusFacts {
    AppState state;
    std::optional<ProjectInfo> info;
    std::optional<QDateTime> installedAt; // when the installed game's archive was installed
    QString installFolder;
    QString saveFolder;
    bool saveFolderExists = false;
    std::optional<QString> downloadSizeText;
    bool anotherLauncherRunning = false;  // a window, or another terminal run holding the lock
    std::optional<QString> folderProblem; // why the install folder cannot be worked on
    // The game host's answer whether the installed game has changed, once it is in.
    std::optional<UpdateCheck::Answer> update;
};

} // namespace zindle
