#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

namespace zindle {

// Turns Ctrl-C (SIGINT) into a signal on the main thread. The handler only writes one byte into
// a socket pair, which the main thread's event loop reads. A second Ctrl-C ends the program at
// once, and so does the first one while nothing is waiting (setWaiting(false)).
class InterruptWatcher : public QObject {
    Q_OBJECT

public:
    explicit InterruptWatcher(QObject* parent = nullptr);
    ~InterruptWatcher() override;
    InterruptWatcher(const InterruptWatcher&) = delete;
    InterruptWatcher& operator=(const InterruptWatcher&) = delete;

    // While waiting, the first Ctrl-C is reported through interrupted() instead of ending the
    // program.
    void setWaiting(bool waiting);

Q_SIGNALS:
    void interrupted();

private:
    void readPendingInterrupts();

    int m_readFd = -1;
    int m_writeFd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace zindle
