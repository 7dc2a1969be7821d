#pragma once

#include "engine/EngineSpec.h"

#include <QCoroTask>
#include <QString>

namespace zindle::ImportCheck {

// Whether the game at `root` has been imported completely by `engine`: the import marker exists
// and the engine's files show every asset imported since.
bool isImported(const QString& root, const EngineSpec& engine);
// The same off the main thread: the check reads every asset of the game.
QCoro::Task<bool> checkImported(QString root, EngineSpec engine);

} // namespace zindle::ImportCheck
