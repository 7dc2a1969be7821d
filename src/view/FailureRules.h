#pragma once

#include "model/GameEnding.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zindle {

// The plain words above a failure report: why the game ended (the engine's own complaint is
// EngineOutput's).
namespace FailureRules {

// One sentence on how the run ended, from what the launcher saw.
QString causeSentence(const GameEnding& ending);

// A report longer than this many lines starts collapsed to them.
constexpr int collapsedLines = 6;
bool reportCollapses(const QString& report);
QString showDetailsText();
QString hideDetailsText();

} // namespace FailureRules

} // namespace zindle
