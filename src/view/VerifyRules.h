#pragma once

#include "model/InstallCheck.h"

#include <QString>
#include <QStringList>

namespace zindle {

// How both faces say what a verification found and what a repair did, as plain functions.
namespace VerifyRules {

// One line for each part, each followed by its files, one an indented line: "  changed: path";
// none when no game is installed (the summary says so).
QStringList reportLines(const InstallCheck& check);
// The one sentence that sums the check up.
QString summary(const InstallCheck& check);
// Whether something that a repair mends was found (the engine not recorded yet among it: a
// repair records it from its official archive).
bool offersRepair(const InstallCheck& check);
// Whether the check proves nothing wrong: a game is installed and nothing recorded differs.
bool passed(const InstallCheck& check);

} // namespace VerifyRules
} // namespace zindle
