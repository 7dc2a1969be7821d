#pragma once

#include "model/GameEnding.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zindle {

// The plain words above a failure report: why the game ended, and the engine's own complaint.
namespace FailureRules {

// One sentence on how the run ended, from what the launcher saw.
QString causeSentence(const GameEnding& ending);
// The engine's last error of the last run in `lines` (the log, oldest first): the last entry
// that begins with "ERROR:" or "SCRIPT ERROR:", with the "At:" entry after it when there is one.
std::optional<QString> lastEngineError(const QStringList& lines);

// A report longer than this many lines starts collapsed to them.
constexpr int collapsedLines = 6;
bool reportCollapses(const QString& report);
QString showDetailsText();
QString hideDetailsText();

} // namespace FailureRules

} // namespace zindle
