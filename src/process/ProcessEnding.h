#pragma once

#include <QString>

namespace zindle {

// How a child process ended, as the system reported it: an exit with a code, or a signal.
struct ProcessEnding {
    bool bySignal = false;
    int code = 0; // the exit code, or the signal's number

    // "exited with code 1", "ended by signal 9 (killed)": the one wording of an ending, used by
    // every report, log line and terminal message that tells how a program ended.
    QString words() const;
};

} // namespace zindle
