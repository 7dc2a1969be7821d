#pragma once

#include "process/ProcessEnding.h"

#include <QString>
#include <QtGlobal>

namespace zindle {

// What the launcher knows about a game run that did not end normally: how it ended, after how
// long, and the shortest run that counts as normal.
struct GameEnding {
    enum class Kind {
        Exited,        // the engine exited by itself with `code`
        Signalled,     // a signal, number `code`, ended the engine
        LaunchFailure, // the engine could not be started; `launchError` says why
    };

    Kind kind = Kind::Exited;
    qint64 seconds = 0; // whole seconds from the start to the end
    int code = 0;
    // An exit 0 sooner than the shortest normal run, which counts as a failure.
    bool endedTooSoon = false;
    qint64 shortestNormalSeconds = 10;
    QString launchError;
    // A file recorded as installed (the game's or the engine's) was missing when it ended, so
    // the report offers the verification and repair.
    bool filesMissing = false;

    // How the engine ended, for Exited and Signalled.
    ProcessEnding process() const { return {kind == Kind::Signalled, code}; }
    // "The game ended by signal 9 (killed) after 3 seconds", for Exited and Signalled: the
    // report, the log and the window say it in these words.
    QString endClause() const;
};

} // namespace zindle
