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

#ifdef Q_OS_LINUX
// Set in the guard only, before its handler is.
pid_t guardedLauncher = 0;

// The guard's one reaction. After the launcher's death (the guard then has another parent) it
// passes the signal to the whole group; sent by the launcher to the group, it only ends the
// guard, so that the program gets one SIGTERM, not two.
void onGuardTerminated(int) {
    if (::getppid() != guardedLauncher)
        ::kill(0, SIGTERM);
    ::_exit(0);
}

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
// holds none of the launcher's files (a lock kept open by it would outlive the launcher), waits
// for the signal that the death of the thread that forked it sends, and passes it to the group.
[[noreturn]] void guardGroup(pid_t leader, pid_t launcher) {
    // Outside the group, the guard would end its own: the launcher's.
    if (::setpgid(0, leader) != 0)
        ::_exit(0);
    closeInheritedFiles();
    guardedLauncher = launcher;
    struct sigaction action {};
    action.sa_handler = &onGuardTerminated;
    ::sigaction(SIGTERM, &action, nullptr);
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    ::sigprocmask(SIG_UNBLOCK, &terminate, nullptr);
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0)
        ::_exit(0);
    // The launcher died before the request was made.
    if (::getppid() != launcher)
        onGuardTerminated(SIGTERM);
    for (;;)
        ::pause();
}
#endif

#ifdef Q_OS_UNIX
void sleepBriefly() {
    const timespec pause{0, 5'000'000};
    ::nanosleep(&pause, nullptr);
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
    const pid_t guard = ::fork();
    if (guard == 0)
        guardGroup(pid_t(leader), launcher);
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
