#include "process/ProcessEnding.h"

#include <csignal>

namespace zindle {

namespace {

// The system's own names for the signals, in lower case and the same on every system (the C
// library's strsignal() differs by system and by language).
QString signalName(int signal) {
    switch (signal) {
    case SIGHUP:
        return QStringLiteral("hang-up");
    case SIGINT:
        return QStringLiteral("interrupted");
    case SIGQUIT:
        return QStringLiteral("quit");
    case SIGILL:
        return QStringLiteral("illegal instruction");
    case SIGTRAP:
        return QStringLiteral("trace trap");
    case SIGABRT:
        return QStringLiteral("aborted");
    case SIGBUS:
        return QStringLiteral("bus error");
    case SIGFPE:
        return QStringLiteral("arithmetic error");
    case SIGKILL:
        return QStringLiteral("killed");
    case SIGSEGV:
        return QStringLiteral("segmentation fault");
    case SIGPIPE:
        return QStringLiteral("broken pipe");
    case SIGALRM:
        return QStringLiteral("alarm clock");
    case SIGTERM:
        return QStringLiteral("terminated");
    case SIGXCPU:
        return QStringLiteral("processor time limit exceeded");
    case SIGXFSZ:
        return QStringLiteral("file size limit exceeded");
    case SIGSYS:
        return QStringLiteral("bad system call");
    default:
        return {};
    }
}

} // namespace

QString ProcessEnding::words() const {
    if (!bySignal)
        return QStringLiteral("exited with code %1").arg(code);
    const QString name = signalName(code);
    if (name.isEmpty())
        return QStringLiteral("ended by signal %1").arg(code);
    return QStringLiteral("ended by signal %1 (%2)").arg(code).arg(name);
}

} // namespace zindle
