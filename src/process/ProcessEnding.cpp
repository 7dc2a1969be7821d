/*
 * Puts a child's ending into words for the user. ProcessEnding::words() chooses by bySignal how to
 * read the one number in code: as an exit code, or as a signal that signalName() tries to name. A
 * signal without a name here is still reported, by its number alone. Each text is looked up at the
 * moment of the call, so it follows the language in force then.
 */
#include "process/ProcessEnding.h"

#include <QCoreApplication>
#include <csignal>

namespace zindle {

namespace {

// The signals' names, in lower case and the same on every system (the C library's strsignal()
// differs by system and by language), in the user's language.
QString signalName(int signal) {
    // Compared by the system's constants, as the numbers differ: SIGBUS is 7 on most Linux
    // machines and 10 on macOS.
    switch (signal) {
    case SIGHUP:
        return QCoreApplication::translate("Signal", "hang-up");
    case SIGINT:
        return QCoreApplication::translate("Signal", "interrupted");
    case SIGQUIT:
        return QCoreApplication::translate("Signal", "quit");
    case SIGILL:
        return QCoreApplication::translate("Signal", "illegal instruction");
    case SIGTRAP:
        return QCoreApplication::translate("Signal", "trace trap");
    case SIGABRT:
        return QCoreApplication::translate("Signal", "aborted");
    case SIGBUS:
        return QCoreApplication::translate("Signal", "bus error");
    case SIGFPE:
        return QCoreApplication::translate("Signal", "arithmetic error");
    case SIGKILL:
        return QCoreApplication::translate("Signal", "killed");
    case SIGSEGV:
        return QCoreApplication::translate("Signal", "segmentation fault");
    case SIGPIPE:
        return QCoreApplication::translate("Signal", "broken pipe");
    case SIGALRM:
        return QCoreApplication::translate("Signal", "alarm clock");
    case SIGTERM:
        return QCoreApplication::translate("Signal", "terminated");
    case SIGXCPU:
        return QCoreApplication::translate("Signal", "processor time limit exceeded");
    case SIGXFSZ:
        return QCoreApplication::translate("Signal", "file size limit exceeded");
    case SIGSYS:
        return QCoreApplication::translate("Signal", "bad system call");
    default:
        // An empty name tells words() to leave out the brackets.
        return {};
    }
}

} // namespace

QString ProcessEnding::words() const {
    if (!bySignal)
        return QCoreApplication::translate("ProcessEnding", "exited with code %1").arg(code);
    const QString name = signalName(code);
    if (name.isEmpty())
        return QCoreApplication::translate("ProcessEnding", "ended by signal %1").arg(code);
    // The number fills %1 and then the name fills %2, so 15 on Linux gives "ended by signal 15
    // (terminated)".
    return QCoreApplication::translate("ProcessEnding", "ended by signal %1 (%2)")
        .arg(code)
        .arg(name);
}

} // namespace zindle
