#pragma once

#include "model/AppState.h"
#include "project/ProjectInfo.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace zindle {

// What `zindle status` reports at once, taken from the model; the hosts' answers follow.
struct StatusFacts {
    AppState state;
    std::optional<ProjectInfo> info;
    std::optional<QDateTime> installedAt; // when the installed game's archive was installed
    QString installFolder;
    QString saveFolder;
    bool saveFolderExists = false;
    bool anotherLauncherRunning = false;  // a window, or another terminal run holding the lock
    std::optional<QString> folderProblem; // why the install folder cannot be worked on
};

} // namespace zindle
