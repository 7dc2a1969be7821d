#pragma once

#include <QObject>

namespace zindle {

class AppModel;

// Ends a pipeline run for good, as Ctrl-C does in the terminal: cancels the setup or stops the
// game. A cancel reaches only the download or import in flight and a stop only a game already
// started, while the run goes on through the steps in between; so once engaged, the stop is
// applied again to every step the run takes until it has finished.
class RunStopper : public QObject {
    Q_OBJECT

public:
    explicit RunStopper(AppModel& model, QObject* parent = nullptr);

    void stop();
    bool isEngaged() const { return m_engaged; }

private:
    void apply();
    void applyToNewStep();

    AppModel& m_model;
    bool m_engaged = false;
    bool m_applyOnNextLog = false; // apply it again once the run's new step has begun
};

} // namespace zindle
