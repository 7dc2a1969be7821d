#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zindle {

// What the engine says of itself in its output, as the log holds it.
namespace EngineOutput {

// The engine's last error of the last run in `lines` (the log, oldest first): the last entry
// that begins with "ERROR:" or "SCRIPT ERROR:", with the "At:" entry after it when there is one.
// A game's run begins at the game runner's "Starting: " line; the entries before it are the
// setup's, an import's among them.
std::optional<QString> lastError(const QStringList& lines);

} // namespace EngineOutput
} // namespace zindle
