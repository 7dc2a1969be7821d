#include "view/FailureRules.h"

#include "platform/DurationFormatter.h"

namespace zindle::FailureRules {

namespace {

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

QString causeSentence(const GameEnding& ending) {
    switch (ending.kind) {
    case GameEnding::Kind::LaunchFailure:
        return QStringLiteral("The game could not be started: ") + ending.launchError +
               (ending.launchError.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
    case GameEnding::Kind::Signalled:
        return ending.endClause() + QLatin1Char('.');
    case GameEnding::Kind::Exited:
        if (ending.endedTooSoon)
            return ending.endClause() +
                   QStringLiteral("; a game that closes within its first %1 counts as a failure.")
                       .arg(DurationFormatter::format(ending.shortestNormalSeconds));
        return ending.endClause() + QLatin1Char('.');
    }
    return {};
}

std::optional<QString> lastEngineError(const QStringList& lines) {
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString& entry = lines.at(i);
        // The game runner's line opens the run; what comes before it is the setup's.
        if (entry.startsWith(QLatin1String("Starting: ")))
            break;
        if (!isErrorLine(entry))
            continue;
        QString error = entry.trimmed();
        if (i + 1 < lines.size() && isAtLine(lines.at(i + 1)))
            error += QLatin1Char('\n') + lines.at(i + 1).trimmed();
        return error;
    }
    return std::nullopt;
}

bool reportCollapses(const QString& report) {
    return report.count(QLatin1Char('\n')) + 1 > collapsedLines;
}

QString showDetailsText() {
    return QStringLiteral("Show details");
}

QString hideDetailsText() {
    return QStringLiteral("Hide details");
}

} // namespace zindle::FailureRules
