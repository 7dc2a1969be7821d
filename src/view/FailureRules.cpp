/*
 * Turns the facts of a finished run and the log's entries into the plain sentences shown above a
 * failure report. causeSentence() chooses its wording by the kind of ending and has duration()
 * spell out the times. lastEngineError() works apart from it, on the log alone, so a caller can
 * use either without the other. The results depend only on the arguments.
 */
#include "view/FailureRules.h"

#include <csignal>

namespace zindle::FailureRules {

namespace {

// Every number but 1 takes the plural, so 0 gives "0 seconds".
QString count(qint64 n, const char* unit) {
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(unit),
                                                n == 1 ? QString() : QStringLiteral("s"));
}

// The signals a program receives for its own fault, as opposed to being told to end.
bool isCrashSignal(int signal) {
    // The guarded signals are not defined on every platform. A signal that is not listed, such as
    // SIGTERM or SIGKILL, counts as being told to end.
    switch (signal) {
    case SIGSEGV:
    case SIGILL:
    case SIGFPE:
    case SIGABRT:
#ifdef SIGBUS
    case SIGBUS:
#endif
#ifdef SIGTRAP
    case SIGTRAP:
#endif
#ifdef SIGSYS
    case SIGSYS:
#endif
        return true;
    default:
        return false;
    }
}

bool startsWithWord(const QString& entry, QLatin1String word) {
    return entry.trimmed().startsWith(word, Qt::CaseSensitive);
}

bool isErrorLine(const QString& entry) {
    return startsWithWord(entry, QLatin1String("ERROR:")) ||
           startsWithWord(entry, QLatin1String("SCRIPT ERROR:"));
}

// Godot 3 writes "At:", Godot 4 "at:".
bool isAtLine(const QString& entry) {
    return entry.trimmed().startsWith(QLatin1String("at:"), Qt::CaseInsensitive);
}

} // namespace

QString duration(qint64 seconds) {
    if (seconds < 60)
        return count(seconds, "second");
    if (seconds < 3600) {
        // 80 gives "1 minute 20 seconds"; an exact 120 leaves no rest and gives just "2 minutes".
        const qint64 rest = seconds % 60;
        return count(seconds / 60, "minute") +
               (rest ? QLatin1Char(' ') + count(rest, "second") : QString());
    }
    // From an hour on the seconds are dropped: 3725 is 62 whole minutes, 62 % 60 leaves 2, so the
    // text is "1 hour 2 minutes".
    const qint64 minutes = seconds / 60 % 60;
    return count(seconds / 3600, "hour") +
           (minutes ? QLatin1Char(' ') + count(minutes, "minute") : QString());
}

QString causeSentence(const GameEnding& ending) {
    switch (ending.kind) {
    case GameEnding::Kind::LaunchFailure:
        return QStringLiteral("The game could not be started: ") + ending.launchError +
               (ending.launchError.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
    case GameEnding::Kind::Signalled:
        return QStringLiteral("The game was ended by signal %1%2 after %3.")
            .arg(ending.code)
            .arg(isCrashSignal(ending.code) ? QStringLiteral(" (a crash)") : QString(),
                 duration(ending.seconds));
    case GameEnding::Kind::Exited:
        // The flag alone decides here, and this wording leaves ending.code out.
        if (ending.endedTooSoon)
            return QStringLiteral("The game closed by itself after %1, without an error code; a "
                                  "game that closes within its first %2 counts as a failure.")
                .arg(duration(ending.seconds), duration(ending.shortestNormalSeconds));
        return QStringLiteral("The game stopped after %1 with exit code %2.")
            .arg(duration(ending.seconds))
            .arg(ending.code);
    }
    // Without a default label, a compiler that warns about unhandled enumerators can point out a
    // newly added kind.
    return {};
}

std::optional<QString> lastEngineError(const QStringList& lines) {
    // Walking from the newest entry back makes the first hit the last error, and stops before
    // errors of an earlier run.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString& entry = lines.at(i);
        // The game runner's line opens the run; what comes before it is the setup's.
        if (entry.startsWith(QLatin1String("Starting: ")))
            break;
        if (!isErrorLine(entry))
            continue;
        QString error = entry.trimmed();
        // The bound matters when the error is the log's very last entry.
        if (i + 1 < lines.size() && isAtLine(lines.at(i + 1)))
            error += QLatin1Char('\n') + lines.at(i + 1).trimmed();
        return error;
    }
    return std::nullopt;
}

bool reportCollapses(const QString& report) {
    // Lines are line feeds plus one: 5 feeds make 6 lines and stay open, 6 feeds collapse. A line
    // feed at the end counts as starting one more line.
    return report.count(QLatin1Char('\n')) + 1 > collapsedLines;
}

QString showDetailsText() {
    return QStringLiteral("Show details");
}

QString hideDetailsText() {
    return QStringLiteral("Hide details");
}

} // namespace zindle::FailureRules
