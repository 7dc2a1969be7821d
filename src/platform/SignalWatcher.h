#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

namespace zindle {

// SIGINT, SIGTERM and SIGHUP, received in one place. They are blocked in every thread from the
// start of main() (TerminationSignals::blockInEveryThread) and read from a signalfd on the main
// thread's event loop, so that no handler ever runs on an arbitrary thread (one that is still
// being created, say). A signal that comes while nothing waits for one, or a second signal, ends
// the program at once with the status a shell reports for it.
class SignalWatcher : public QObject {
    Q_OBJECT

public:
    explicit SignalWatcher(QObject* parent = nullptr);
    ~SignalWatcher() override;
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    // While waiting, the first signal is reported through received() instead of ending the
    // program.
    void setWaiting(bool waiting);

Q_SIGNALS:
    void received(int signalNumber);

private:
    void readPending();

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_waiting = false;
    int m_count = 0;
};

} // namespace zindle
