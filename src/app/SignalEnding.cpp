/*
 * Turns a termination signal into an exit status and passes it to `quit`: directly when nothing
 * runs, otherwise from runFinished after the run has been cancelled.
 */
#include "app/SignalEnding.h"

#include "model/AppModel.h"
#include "platform/SignalWatcher.h"
#include "platform/TerminationSignals.h"

namespace zindle {

SignalEnding::SignalEnding(SignalWatcher& signalWatcher, AppModel& model,
                           std::function<void(int)> quit, QObject* parent)
    : QObject(parent), m_model(model), m_quit(std::move(quit)) {
    signalWatcher.setWaiting(true);
    connect(&signalWatcher, &SignalWatcher::received, this, &SignalEnding::onSignal);
    connect(&m_model, &AppModel::runFinished, this, [this] {
        // Zero means no signal has come, so a run that ends normally does not quit.
        if (m_status != 0)
            m_quit(m_status);
    });
}

void SignalEnding::onSignal(int signalNumber) {
    m_status = TerminationSignals::exitStatus(signalNumber);
    if (!m_model.isRunInProgress()) {
        m_quit(m_status);
        return;
    }
    m_model.cancel();
}

} // namespace zindle
