#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace zindle {

// Whether the engine program can start on this computer, asked before the engine imports the
// game or runs it, so that a program that cannot start is named with its cause instead of an
// exit code after the attempt.
namespace EngineStartCheck {

// Nothing when `program` can start; otherwise the sentence that says why not and what to do:
// not executable, not a program at all, a script whose interpreter is missing, a program for
// another processor, or the system libraries it links that the system's loader cannot find.
//
// The libraries are asked of the system's loader itself, the one the program names
// (PT_INTERP), the way ldd asks it (LD_TRACE_LOADED_OBJECTS): it resolves them as it would at
// the start (its cache, the program's run paths, LD_LIBRARY_PATH, the libraries' own needs),
// lists every one it cannot find, and runs none of the program's code. Reading the program's
// needs and searching for them ourselves would copy the loader's rules and miss where they
// differ; ldd itself is a script that may hand the program to another loader.
QCoro::Task<std::optional<QString>> problem(QString program);

// The libraries that the engine's own output says could not be loaded ("libXcursor.so.1:
// cannot open shared object file"), each once, in the order they first appear.
QStringList missingLibrariesIn(const QStringList& lines);

// "the system library libXcursor.so.1 is missing. Install the package that provides it (on
// Debian and Ubuntu: libxcursor1), then try again."
QString missingLibrariesSentence(const QStringList& libraries);

} // namespace EngineStartCheck
} // namespace zindle
