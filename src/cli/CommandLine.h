#pragma once

#include <QString>

namespace zindle {

// What the user asked for on the command line.
struct CommandLine {
    enum class Command { Play, Status, Update, Reinstall, Remove, Verify, Help, Version };

    Command command = Command::Help;
    bool verbose = false; // the log goes to standard error as it grows
    bool yes = false;     // the question of reinstall and remove counts as answered yes
    bool repair = false;  // verify goes on to repair what it found damaged
    // Not empty when the arguments were not understood: the one line to show.
    QString usageError;
};

} // namespace zindle
