#pragma once

#include "engine/ImportProgress.h"

#include <QString>

namespace zindle {

// How far an import has got, as the window says it under its bar: "Preparing the game's files:
// 312 of 1,024", the numbers in the user's locale.
QString importProgressText(const ImportProgress& progress);

} // namespace zindle
