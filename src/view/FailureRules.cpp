#include "view/FailureRules.h"

#include "platform/DurationFormatter.h"

namespace zindle::FailureRules {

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
