#include "app/QuitGuard.h"

#include "app/ConfirmationBox.h"
#include "model/AppModel.h"
#include "view/QuitRules.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace zindle {

QuitGuard::QuitGuard(AppModel& model, QWidget* dialogParent)
    : QObject(dialogParent), m_model(model), m_dialogParent(dialogParent) {
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &QuitGuard::commitDataRequested);
}

bool QuitGuard::mayQuit() {
    if (m_quitAgreed || !QuitRules::needsConfirmation(WindowFacts::of(m_model)))
        return true;
    if (!askUser())
        return false;
    if (stopTheRun())
        return true;
    closeWhenTheRunEnds();
    return false;
}

void QuitGuard::commitDataRequested(QSessionManager& manager) {
    if (m_quitAgreed || !QuitRules::needsConfirmation(WindowFacts::of(m_model)))
        return;
    if (!manager.allowsInteraction()) {
        // The session ends without letting us ask: the game goes with it, stopped cleanly, and
        // a setup is cancelled, which removes what it had begun.
        if (!stopTheRun())
            closeWhenTheRunEnds();
        return;
    }
    const bool quit = askUser();
    manager.release();
    if (!quit)
        manager.cancel();
    else if (!stopTheRun())
        closeWhenTheRunEnds();
}

bool QuitGuard::askUser() {
    ConfirmationBox box(QuitRules::confirmation(WindowFacts::of(m_model)), m_dialogParent);
    box.setObjectName(QStringLiteral("quitConfirmation"));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return box.wasAccepted();
}

bool QuitGuard::stopTheRun() {
    m_quitAgreed = true;
    if (QuitRules::quittingStopsTheGame(WindowFacts::of(m_model))) {
        // The game is asked to end; the launcher does not wait for it.
        Q_EMIT stopGameRequested();
        return true;
    }
    Q_EMIT cancelRequested();
    return !m_model.isRunInProgress();
}

void QuitGuard::closeWhenTheRunEnds() {
    connect(
        &m_model, &AppModel::runFinished, this,
        [this] {
            if (m_dialogParent)
                m_dialogParent->close();
        },
        Qt::SingleShotConnection);
}

} // namespace zindle
