#pragma once

#include "view/Confirmation.h"

namespace zindle {

class AppModel;

// When quitting asks first, and what it asks.
namespace QuitRules {

// A running game, a download or a setup makes quitting a question.
bool needsConfirmation(const AppModel& model);
// What quitting asks in the model's state.
Confirmation confirmation(const AppModel& model);
// While the game runs.
Confirmation gameConfirmation();
// Whether quitting anyway stops the game (rather than cancelling the setup).
bool quittingStopsTheGame(const AppModel& model);

} // namespace QuitRules

} // namespace zindle
