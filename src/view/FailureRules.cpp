#include "view/FailureRules.h"

#include "platform/DurationFormatter.h"

#include <QCoreApplication>

namespace zindle::FailureRules {

QString causeSentence(const GameEnding& ending) {
    switch (ending.kind) {
    case GameEnding::Kind::LaunchFailure:
        //: The reason is a sentence of its own, which ends with a full stop where it has one.
        return QCoreApplication::translate("Failure", "The game could not be started: %1")
                   .arg(ending.launchError) +
               (ending.launchError.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
    case GameEnding::Kind::Signalled:
        return ending.endClause() + QLatin1Char('.');
    case GameEnding::Kind::Exited:
        if (ending.endedTooSoon)
            //: %1 says how the game ended ("The game closed by itself after 3 seconds"),
            //: %2 is a duration ("10 seconds").
            return QCoreApplication::translate(
                       "Failure", "%1; a game that closes within its first %2 counts as a failure.")
                .arg(ending.endClause(), DurationFormatter::format(ending.shortestNormalSeconds));
        return ending.endClause() + QLatin1Char('.');
    }
    return {};
}

bool reportCollapses(const QString& report) {
    // Lines are line feeds plus one: 5 feeds make 6 lines and stay open, 6 feeds collapse. A line
    // feed at the end counts as starting one more line.
    return report.count(QLatin1Char('\n')) + 1 > collapsedLines;
}

QString showDetailsText() {
    return QCoreApplication::translate("Failure", "Show details");
}

QString hideDetailsText() {
    return QCoreApplication::translate("Failure", "Hide details");
}

} // namespace zindle::FailureRules
