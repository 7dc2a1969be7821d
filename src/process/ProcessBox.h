#pragma once

#include "process/ProcessHandle.h"

#include <QMutex>
#include <memory>

namespace zindle {

// The stop handle of one child-process run, shared by the run and whoever may stop it. Made
// fresh for every run and never reused; every operation is safe from any thread.
class ProcessBox {
public:
    ProcessBox() = default;
    ~ProcessBox();
    ProcessBox(const ProcessBox&) = delete;
    ProcessBox& operator=(const ProcessBox&) = delete;

    // Records that a stop was requested and asks a running process to terminate (SIGTERM),
    // after the lock is released; nothing waits for it to end.
    void stop();
    // Whether stop() was ever called.
    bool stopRequested() const;
    // Whether a process is recorded and still running.
    bool isRunning() const;

    // For runProcess: records the process of this run just before its launch, dropping any
    // earlier one.
    void record(std::shared_ptr<ProcessHandle> process);
    // For runProcess: records, once the process has ended, whether a signal ended it.
    void recordEndedBySignal(bool bySignal);
    // Whether the recorded process was ended by a signal rather than exiting.
    bool endedBySignal() const;

private:
    mutable QMutex m_lock;
    std::shared_ptr<ProcessHandle> m_process;
    bool m_stopped = false;
    bool m_endedBySignal = false;
};

} // namespace zindle
