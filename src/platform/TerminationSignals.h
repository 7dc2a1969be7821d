#pragma once

#include <csignal>

// SIGINT, SIGTERM and SIGHUP: blocked in every thread from the start of main(), so that no
// handler ever runs on an arbitrary thread, and read by a SignalWatcher on the main thread.
namespace zindle::TerminationSignals {

// The three signals as a set.
sigset_t watched();

// Blocks the three signals in the calling thread, which every thread started later inherits:
// call it first in main(), before any thread exists. Signals that arrive before a watcher exists
// wait for it.
void blockInEveryThread();

// Gives a child, between fork and exec, the signal mask the program started with, so that the
// signals blocked here reach it. Async-signal-safe; does nothing when the signals were never
// blocked.
void restoreStartMaskInChild();

// The status of a program ended by `signalNumber`, as a shell reports it.
constexpr int exitStatus(int signalNumber) {
    return 128 + signalNumber;
}

} // namespace zindle::TerminationSignals
