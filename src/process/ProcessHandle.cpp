#include "process/ProcessHandle.h"

#include <QMetaObject>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace zindle {

void ProcessHandle::attach(QProcess* process) {
    QMutexLocker locker(&m_lock);
    m_process = process;
}

void ProcessHandle::detach() {
    QMutexLocker locker(&m_lock);
    m_process = nullptr;
}

bool ProcessHandle::isRunning() const {
    QMutexLocker locker(&m_lock);
    return m_process != nullptr;
}

void ProcessHandle::terminate() {
    // The lock keeps the process alive while the request is queued; once queued, the request is
    // dropped with the process if it is destroyed first.
    QMutexLocker locker(&m_lock);
    if (!m_process)
        return;
    QMetaObject::invokeMethod(
        m_process,
        [process = m_process] {
            if (process->state() == QProcess::NotRunning)
                return;
#ifdef Q_OS_UNIX
            // The program leads its own process group; what it started in it ends with it.
            ::kill(-pid_t(process->processId()), SIGTERM);
#else
            process->terminate();
#endif
        },
        Qt::QueuedConnection);
}

} // namespace zindle
