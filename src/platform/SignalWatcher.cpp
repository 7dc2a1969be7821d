/*
 * Turns the blocked termination signals into reads on the event loop: a signalfd wakes a
 * QSocketNotifier, and readPending() then either emits received() or ends the process.
 */
#include "platform/SignalWatcher.h"

#include "platform/TerminationSignals.h"

#include <QSocketNotifier>
#include <sys/signalfd.h>
#include <unistd.h>

namespace zindle {

SignalWatcher::SignalWatcher(QObject* parent) : QObject(parent) {
    const sigset_t set = TerminationSignals::watched();
    m_fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SignalWatcher::readPending);
}

SignalWatcher::~SignalWatcher() {
    // The notifier goes first, so that it never watches a closed descriptor.
    m_notifier.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

void SignalWatcher::setWaiting(bool waiting) {
    m_waiting = waiting;
}

void SignalWatcher::readPending() {
    signalfd_siginfo info{};
    // Drains all that is queued; the descriptor does not block, so the read after the last signal
    // fails and ends the loop.
    while (::read(m_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        const int signalNumber = static_cast<int>(info.ssi_signo);
        // While waiting, a first SIGTERM is emitted and a second exits with 128 + 15 = 143,
        // running no destructors.
        if (++m_count >= 2 || !m_waiting)
            ::_exit(TerminationSignals::exitStatus(signalNumber));
        Q_EMIT received(signalNumber);
    }
}

} // namespace zindle

#include "moc_SignalWatcher.cpp"
