#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

namespace zindle {

// SIGINT, SIGTERM and SIGHUP, received in one place. They are blocked in every thread from the
// start of main() and read from a signalfd on the main thread's event loop, so that no handler
// ever runs on an arbitrary thread (one that is still being created, say). A signal that comes
// while nothing waits for one, or a second signal, ends the program at once with the status a
// shell reports for it.
class SignalWatcher : public QObject {
    Q_OBJECT

public:
    // Blocks the three signals in the calling thread, which every thread started later
    // inherits: call it first in main(), before any thread exists. Signals that arrive before
    // a watcher exists wait for it.
    static void blockInEveryThread();
    // Gives a child, between fork and exec, the signal mask the program started with, so that
    // the signals blocked here reach it. Async-signal-safe; does nothing when the signals were
    // never blocked.
    static void restoreStartMaskInChild();
    // The status of a program ended by `signalNumber`, as a shell reports it.
    static constexpr int exitStatus(int signalNumber) { return 128 + signalNumber; }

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
