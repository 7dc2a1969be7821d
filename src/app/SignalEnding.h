#pragma once

#include <QObject>
#include <functional>

namespace zindle {

class AppModel;
class SignalWatcher;

// Ends the window's program on SIGINT, SIGTERM or SIGHUP as a session end does: the game is
// stopped, or the setup cancelled, without asking, and `quit` gets the signal's exit status
// once the run is over (at once when nothing runs).
class SignalEnding : public QObject {
    Q_OBJECT

public:
    SignalEnding(SignalWatcher& signalWatcher, AppModel& model, std::function<void(int)> quit,
                 QObject* parent = nullptr);

private:
    void onSignal(int signalNumber);

    AppModel& m_model;
    std::function<void(int)> m_quit;
    int m_status = 0; // the exit status, once a signal has come
};

} // namespace zindle
