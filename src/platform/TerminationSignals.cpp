#include "platform/TerminationSignals.h"

#include <pthread.h>

namespace zindle::TerminationSignals {

namespace {

// Written once in main() before any thread exists, then only read.
sigset_t startMask;
bool startMaskSaved = false;

} // namespace

sigset_t watched() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

void blockInEveryThread() {
    const sigset_t set = watched();
    // A second call keeps the mask of the first: the one the program started with.
    sigset_t before;
    if (::pthread_sigmask(SIG_BLOCK, &set, &before) == 0 && !startMaskSaved) {
        startMask = before;
        startMaskSaved = true;
    }
}

void restoreStartMaskInChild() {
    if (startMaskSaved)
        ::sigprocmask(SIG_SETMASK, &startMask, nullptr);
}

} // namespace zindle::TerminationSignals
