#include "app/QuitGuard.h"

#include "app/ConfirmationBox.h"
#include "app/ModelActions.h"
#include "model/AppModel.h"
#include "view/QuitRules.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace zindle {

QuitGuard::QuitGuard(AppModel& model, ModelActions& actions, QWidget* dialogParent)
    : QObject(dialogParent), m_model(model), m_actions(actions), m_dialogParent(dialogParent) {
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &QuitGuard::commitDataRequested);
}

bool QuitGuard::mayQuit() {
    if (m_quitAgreed || !QuitRules::needsConfirmation(m_model))
        return true;
    if (!askUser())
        return false;
    quitWithGame();
    return true;
}

void QuitGuard::commitDataRequested(QSessionManager& manager) {
    if (m_quitAgreed || !QuitRules::needsConfirmation(m_model))
        return;
    if (!manager.allowsInteraction()) {
        // The session ends without letting us ask: the game goes with it, stopped cleanly.
        quitWithGame();
        return;
    }
    const bool quit = askUser();
    manager.release();
    if (quit)
        quitWithGame();
    else
        manager.cancel();
}

bool QuitGuard::askUser() {
    ConfirmationBox box(QuitRules::confirmation(), m_dialogParent);
    box.setObjectName(QStringLiteral("quitConfirmation"));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return box.wasAccepted();
}

void QuitGuard::quitWithGame() {
    m_quitAgreed = true;
    m_actions.stopGame();
}

} // namespace zindle
