#include "process/ProcessGroup.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif
#include <mutex>

namespace zindle {

namespace {

#ifdef Q_OS_UNIX
void sleepBriefly() {
    const timespec pause{0, 5'000'000};
    ::nanosleep(&pause, nullptr);
}
#endif

#ifdef Q_OS_LINUX
void closeInheritedFiles() {
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, 0U, ~0U, 0U) == 0)
        return;
#endif
    rlimit limit{};
    const long last = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                          ? long(limit.rlim_cur)
                          : 1024L;
    for (long fd = 0; fd < last; ++fd)
        ::close(int(fd));
}

// Runs in a fork of a program with many threads: only async-signal-safe calls. The guard
// holds none of the launcher's files (a lock kept open by it would outlive the launcher). The
// launcher's SIGTERM to the group ends it as it ends the others. The signal that the death of
// the thread that forked it sends (`deathSignal`, which nobody else sends) comes as soon as
// that thread dies, while the launcher's other threads may still be ending: the guard waits
// until the launcher is gone (it then has another parent) and passes SIGTERM to the group.
[[noreturn]] void guardGroup(pid_t leader, pid_t launcher, int deathSignal) {
    // Outside the group, the guard would end its own: the launcher's.
    if (::setpgid(0, leader) != 0)
        ::_exit(0);
    closeInheritedFiles();
    sigset_t death;
    sigemptyset(&death);
    sigaddset(&death, deathSignal);
    ::sigprocmask(SIG_BLOCK, &death, nullptr);
    // The launcher's own handler, if it had one, is not the guard's: SIGTERM ends it at once.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigaction(SIGTERM, &byDefault, nullptr);
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    ::sigprocmask(SIG_UNBLOCK, &terminate, nullptr);
    if (::prctl(PR_SET_PDEATHSIG, deathSignal) != 0)
        ::_exit(0);
    // Unless the launcher died before the request was made.
    if (::getppid() == launcher)
        while (::sigwaitinfo(&death, nullptr) < 0) {
        }
    while (::getppid() == launcher)
        sleepBriefly();
    ::kill(0, SIGTERM);
    ::_exit(0);
}
#endif

} // namespace

void ProcessGroup::adoptOrphans() {
#ifdef Q_OS_LINUX
    static std::once_flag once;
    std::call_once(once, [] { ::prctl(PR_SET_CHILD_SUBREAPER, 1); });
#endif
}

ProcessGroup::ProcessGroup(qint64 leader) : m_leader(leader) {
#ifdef Q_OS_LINUX
    if (leader <= 0)
        return;
    const pid_t launcher = ::getpid();
    // Made before the fork: the library call that names it is not safe in the child.
    const int deathSignal = SIGRTMIN;
    // Every signal waits until the guard has put its own handling in place: a SIGTERM that came
    // first would run the launcher's handler in the guard (a test program's stack-trace handler
    // kept the guard, and so the group's end, for seconds).
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t guard = ::fork();
    if (guard == 0)
        guardGroup(pid_t(leader), launcher, deathSignal);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (guard > 0) {
        // Made a member from both sides, so that it is one before either goes on.
        ::setpgid(guard, pid_t(leader));
        m_guarded = true;
    }
#endif
}

ProcessGroup::~ProcessGroup() {
    end();
}

void ProcessGroup::terminate() const {
#ifdef Q_OS_UNIX
    if (m_leader > 0 && !m_ended)
        ::kill(-pid_t(m_leader), SIGTERM);
#endif
}

void ProcessGroup::end(int graceMs) {
    if (m_ended)
        return;
#ifdef Q_OS_UNIX
    // The guard, or a member not yet reaped, keeps the group's number from being reused for as
    // long as any signal is sent to it.
    const pid_t group = -pid_t(m_leader);
    if (m_guarded)
        ::kill(group, SIGTERM);
    bool killed = false;
    for (int waited = 0;;) {
        int status = 0;
        const pid_t reaped = ::waitpid(group, &status, killed ? 0 : WNOHANG);
        if (reaped > 0 || (reaped < 0 && errno == EINTR))
            continue;
        if (reaped < 0)
            break; // none of ours is left in the group
        if (waited >= graceMs) {
            ::kill(group, SIGKILL);
            killed = true;
            continue;
        }
        sleepBriefly();
        waited += 5;
    }
#else
    Q_UNUSED(graceMs);
#endif
    m_ended = true;
}

} // namespace zindle
