/*
 * Joins how a run ended and its duration into one translatable clause.
 */
#include "model/GameEnding.h"

#include "platform/DurationFormatter.h"

#include <QCoreApplication>

namespace zindle {

// Not for LaunchFailure: process() would pass it off as an exit.
QString GameEnding::endClause() const {
    return QCoreApplication::translate("Game", "The game %1 after %2")
        .arg(process().words(), DurationFormatter::format(seconds));
}

} // namespace zindle
