#include "model/GameEnding.h"

#include "platform/DurationFormatter.h"

namespace zindle {

QString GameEnding::endClause() const {
    return QStringLiteral("The game %1 after %2")
        .arg(process().words(), DurationFormatter::format(seconds));
}

} // namespace zindle
