#include "process/ProcessBox.h"

namespace zindle {

ProcessBox::~ProcessBox() {
    // The process thread recorded the handle under the lock, and the box usually ends on another
    // thread after a hand-over inside Qt; taking the lock once more makes the order plain to
    // ThreadSanitizer, which sees only our own synchronisation.
    std::shared_ptr<ProcessHandle> process;
    QMutexLocker locker(&m_lock);
    process.swap(m_process);
}

void ProcessBox::stop() {
    std::shared_ptr<ProcessHandle> process;
    {
        QMutexLocker locker(&m_lock);
        m_stopped = true;
        // The copy keeps the handle alive once the lock is released, even if record() replaces it
        // meanwhile.
        process = m_process;
    }
    if (process)
        process->terminate();
}

bool ProcessBox::stopRequested() const {
    QMutexLocker locker(&m_lock);
    return m_stopped;
}

bool ProcessBox::isRunning() const {
    std::shared_ptr<ProcessHandle> process;
    {
        QMutexLocker locker(&m_lock);
        process = m_process;
    }
    return process && process->isRunning();
}

void ProcessBox::record(std::shared_ptr<ProcessHandle> process) {
    QMutexLocker locker(&m_lock);
    m_process = std::move(process);
}

void ProcessBox::recordEndedBySignal(bool bySignal) {
    QMutexLocker locker(&m_lock);
    m_endedBySignal = bySignal;
}

bool ProcessBox::endedBySignal() const {
    QMutexLocker locker(&m_lock);
    return m_endedBySignal;
}

} // namespace zindle
