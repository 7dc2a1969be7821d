// Stands in for the desktop's xdg-open: appends to the file that FAKE_OPENER_RECORD names one
// line per argument ("arg: ..."), a line with the signals of SIGINT, SIGTERM and SIGHUP that are
// blocked in it ("blocked: INT TERM"), its parent's process id ("parent: N") and its session's
// ("session: N"), then exits with the status FAKE_OPENER_EXIT names (0), as xdg-open ends with
// 3 or 4 when no program could open the item.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
    const char* record = std::getenv("FAKE_OPENER_RECORD");
    if (!record)
        return 2;
    std::FILE* out = std::fopen(record, "a");
    if (!out)
        return 2;
    for (int i = 1; i < argc; ++i)
        std::fprintf(out, "arg: %s\n", argv[i]);
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    std::fprintf(out, "blocked:%s%s%s\n", sigismember(&blocked, SIGINT) ? " INT" : "",
                 sigismember(&blocked, SIGTERM) ? " TERM" : "",
                 sigismember(&blocked, SIGHUP) ? " HUP" : "");
    std::fprintf(out, "parent: %ld\n", static_cast<long>(getppid()));
    std::fprintf(out, "session: %ld\n", static_cast<long>(getsid(0)));
    if (std::fclose(out) != 0)
        return 2;
    const char* status = std::getenv("FAKE_OPENER_EXIT");
    return status ? std::atoi(status) : 0;
}
