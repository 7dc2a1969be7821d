#pragma once

#include "view/Confirmation.h"

namespace zindle {

class AppModel;

// When quitting asks first, and what it asks.
namespace QuitRules {

// Only a running game makes quitting a question.
bool needsConfirmation(const AppModel& model);
Confirmation confirmation();

} // namespace QuitRules

} // namespace zindle
