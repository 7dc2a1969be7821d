/*
 * Carries SIGINT from the signal handler to Qt's event loop through a non-blocking socket pair.
 * The handler reaches only the file-level atomics, so the constructor publishes the write end
 * there and the destructor withdraws it. Those atomics and the SIGINT action belong to the whole
 * process, so a second watcher alive at the same time would take over the first one's descriptor
 * and reset its count.
 */
#include "cli/InterruptWatcher.h"

#include "cli/TerminalRules.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zindle {

namespace {

// Shared with the signal handler, which may only touch lock-free atomics.
std::atomic<int> interruptWriteFd{-1};
std::atomic<int> interruptCount{0};
std::atomic<bool> interruptWaiting{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

extern "C" void onInterrupt(int) {
    const int savedErrno = errno;
    // Only constructing a watcher resets the count: after one reported Ctrl-C, the next one exits
    // even if setWaiting was switched off and on in between.
    const int count = interruptCount.fetch_add(1) + 1;
    const int fd = interruptWriteFd.load();
    if (count >= 2 || !interruptWaiting.load() || fd < 0)
        ::_exit(TerminalRules::exitInterrupted);
    const char byte = 'i';
    // A full socket already holds a byte that wakes the reader, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    errno = savedErrno;
}

void setFlags(int fd) {
    ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

} // namespace

InterruptWatcher::InterruptWatcher(QObject* parent) : QObject(parent) {
    int fds[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0) {
        m_readFd = fds[0];
        m_writeFd = fds[1];
        setFlags(m_readFd);
        setFlags(m_writeFd);
        m_notifier = std::make_unique<QSocketNotifier>(m_readFd, QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this,
                &InterruptWatcher::readPendingInterrupts);
    }
    // The count and descriptor are set before the handler is installed, so its first run finds
    // them ready. If socketpair failed, the descriptor is -1 and the first Ctrl-C exits.
    interruptCount.store(0);
    interruptWriteFd.store(m_writeFd);

    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
}

InterruptWatcher::~InterruptWatcher() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    interruptWriteFd.store(-1);
    interruptWaiting.store(false);
    m_notifier.reset();
    if (m_readFd >= 0)
        ::close(m_readFd);
    if (m_writeFd >= 0)
        ::close(m_writeFd);
}

void InterruptWatcher::setWaiting(bool waiting) {
    interruptWaiting.store(waiting);
}

void InterruptWatcher::readPendingInterrupts() {
    char buffer[16];
    ssize_t count = 0;
    // O_NONBLOCK ends this loop: once the socket is drained, read returns -1 instead of blocking
    // the event loop.
    while ((count = ::read(m_readFd, buffer, sizeof buffer)) > 0)
        for (ssize_t i = 0; i < count; ++i)
            Q_EMIT interrupted();
}

} // namespace zindle
