#pragma once

#include <QMutex>

class QProcess;

namespace zindle {

// The side of one child process that other threads may touch: whether it runs, and a request to
// terminate it. The run attaches its QProcess once it has started and detaches it when it has
// ended, both on the thread the QProcess belongs to.
class ProcessHandle {
public:
    void attach(QProcess* process);
    void detach();

    bool isRunning() const;

    // Sends SIGTERM to the process's group from the process's own thread, the thread that also
    // reaps it: a request that arrives after the end finds the process not running and sends
    // nothing, so a process id that the system may have handed to another program is never
    // signalled.
    void terminate();

private:
    mutable QMutex m_lock;
    QProcess* m_process = nullptr;
};

} // namespace zindle
