#include "cli/RunStopper.h"

#include "cli/TerminalRules.h"
#include "model/AppModel.h"

namespace zindle {

RunStopper::RunStopper(AppModel& model, QObject* parent) : QObject(parent), m_model(model) {
    connect(&m_model, &AppModel::stateChanged, this, [this] {
        if (m_engaged)
            applyToNewStep();
    });
    // By the first log entry of a new step, its download or process is in place, where a
    // cancel or a stop can reach it.
    connect(&m_model.log(), &LogStore::entriesAppended, this, [this] {
        if (m_applyOnNextLog) {
            m_applyOnNextLog = false;
            applyToNewStep();
        }
    });
}

void RunStopper::stop() {
    m_engaged = true;
    apply();
    m_applyOnNextLog = true;
}

// The states a run ends in are no step.
void RunStopper::applyToNewStep() {
    if (!m_model.isBusy())
        return;
    apply();
    m_applyOnNextLog = true;
}

void RunStopper::apply() {
    if (!m_model.isRunInProgress())
        return;
    if (TerminalRules::interruptStopsTheGame(m_model.state())) {
        m_model.stopGame();
        return;
    }
    m_model.cancel();
}

} // namespace zindle
