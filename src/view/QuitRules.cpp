#include "view/QuitRules.h"

namespace zindle::QuitRules {

bool needsConfirmation(const WindowFacts& facts) {
    return facts.gameRunning || facts.canCancel;
}

bool quittingStopsTheGame(const WindowFacts& facts) {
    return facts.gameRunning;
}

Confirmation confirmation(const WindowFacts& facts) {
    if (quittingStopsTheGame(facts))
        return gameConfirmation();
    // The same roles as the question while playing: going ahead is destructive, and Return
    // keeps the work going, the choice that loses nothing. What has arrived stays in the downloads
    // folder, and the next run asks only for the rest.
    if (facts.state.kind() == AppState::Kind::Downloading)
        return {QStringLiteral("A download is in progress. Quit and stop it?"),
                QStringLiteral("What has arrived is kept; the download continues the next time you "
                               "press Play."),
                QStringLiteral("Quit and stop the download"),
                QStringLiteral("Keep downloading"),
                true,
                false};
    return {QStringLiteral("The setup is in progress. Quit and stop it?"),
            QStringLiteral("Nothing half-done is kept; the setup runs again the next time you "
                           "press Play."),
            QStringLiteral("Quit and stop the setup"),
            QStringLiteral("Keep setting up"),
            true,
            false};
}

Confirmation gameConfirmation() {
    return {QStringLiteral("The game is still running"),
            QStringLiteral("Quitting will close the game too."),
            QStringLiteral("Quit and close the game"),
            QStringLiteral("Keep playing"),
            true,
            false};
}

} // namespace zindle::QuitRules
