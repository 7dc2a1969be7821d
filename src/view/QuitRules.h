#pragma once

#include "view/Confirmation.h"
#include "view/WindowFacts.h"

namespace zindle {

// When quitting asks first, and what it asks.
namespace QuitRules {

// A running game, a download or a setup makes quitting a question.
bool needsConfirmation(const WindowFacts& facts);
// What quitting asks in the model's state.
Confirmation confirmation(const WindowFacts& facts);
// While the game runs.
Confirmation gameConfirmation();
// Whether quitting anyway stops the game (rather than cancelling the setup).
bool quittingStopsTheGame(const WindowFacts& facts);

} // namespace QuitRules

} // namespace zindle
