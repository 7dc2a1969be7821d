#include "view/QuitRules.h"

#include <QCoreApplication>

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
        return {QCoreApplication::translate("Quit", "A download is in progress. Quit and stop it?"),
                QCoreApplication::translate(
                    "Quit", "What has arrived is kept; the download continues the next time you "
                            "press Play."),
                QCoreApplication::translate("Quit", "Quit and stop the download"),
                QCoreApplication::translate("Quit", "Keep downloading"),
                true,
                false};
    return {QCoreApplication::translate("Quit", "The setup is in progress. Quit and stop it?"),
            QCoreApplication::translate(
                "Quit", "Nothing half-done is kept; the setup runs again the next time you "
                        "press Play."),
            QCoreApplication::translate("Quit", "Quit and stop the setup"),
            QCoreApplication::translate("Quit", "Keep setting up"),
            true,
            false};
}

Confirmation gameConfirmation() {
    return {QCoreApplication::translate("Quit", "The game is still running"),
            QCoreApplication::translate("Quit", "Quitting will close the game too."),
            QCoreApplication::translate("Quit", "Quit and close the game"),
            QCoreApplication::translate("Quit", "Keep playing"),
            true,
            false};
}

} // namespace zindle::QuitRules
