#pragma once

#include <utility>

namespace zindle::ThreadPlacement {

// The processor the calling thread runs on, or -1 where the system does not tell.
int currentProcessor();

// Moves the calling thread, a worker just started by a thread that ran on `processor`, to
// another processor at once. Linux starts a new thread on its creator's processor and spreads
// it only a few milliseconds later; until then the two take turns, so the start-up work the
// main thread hands to workers would slow the main thread down instead of running beside it.
// Afterwards the thread may run anywhere again. Does nothing where placement is not offered.
void leaveProcessor(int processor);

// `work` made to run beside the calling thread: the thread that runs it first leaves the
// caller's processor.
template <typename Work> auto besideThisThread(Work work) {
    return [work = std::move(work), processor = currentProcessor()]() mutable {
        leaveProcessor(processor);
        return work();
    };
}

} // namespace zindle::ThreadPlacement
