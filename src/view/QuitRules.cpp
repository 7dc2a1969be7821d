#include "view/QuitRules.h"

#include "model/AppModel.h"

namespace zindle::QuitRules {

bool needsConfirmation(const AppModel& model) {
    return model.isGameRunning();
}

Confirmation confirmation() {
    return {QStringLiteral("The game is still running"),
            QStringLiteral("Quitting will close the game too."),
            QStringLiteral("Quit and close the game"),
            QStringLiteral("Keep playing"),
            true,
            true};
}

} // namespace zindle::QuitRules
