#include "platform/SignalWatcher.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace zindle {

namespace {

// Written once in main() before any thread exists, then only read.
sigset_t startMask;
bool startMaskSaved = false;

sigset_t watchedSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

void SignalWatcher::blockInEveryThread() {
    const sigset_t set = watchedSignals();
    // A second call keeps the mask of the first: the one the program started with.
    sigset_t before;
    if (::pthread_sigmask(SIG_BLOCK, &set, &before) == 0 && !startMaskSaved) {
        startMask = before;
        startMaskSaved = true;
    }
}

void SignalWatcher::restoreStartMaskInChild() {
    if (startMaskSaved)
        ::sigprocmask(SIG_SETMASK, &startMask, nullptr);
}

SignalWatcher::SignalWatcher(QObject* parent) : QObject(parent) {
    const sigset_t set = watchedSignals();
    m_fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SignalWatcher::readPending);
}

SignalWatcher::~SignalWatcher() {
    m_notifier.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

void SignalWatcher::setWaiting(bool waiting) {
    m_waiting = waiting;
}

void SignalWatcher::readPending() {
    signalfd_siginfo info{};
    while (::read(m_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        const int signalNumber = static_cast<int>(info.ssi_signo);
        if (++m_count >= 2 || !m_waiting)
            ::_exit(exitStatus(signalNumber));
        Q_EMIT received(signalNumber);
    }
}

} // namespace zindle

#include "moc_SignalWatcher.cpp"
