/*
 * Checks on Linux that a thread can be moved off its current processor with its affinity mask
 * unchanged afterwards, and that unusable processor numbers change nothing. The tests compare the
 * mask read before a call with the one read after it.
 */
#include "platform/ThreadPlacement.h"

#include "TestEnvironment.h"

#include <QTest>
#include <future>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

using namespace zindle;

namespace {

#ifdef Q_OS_LINUX
bool sameAffinity(const cpu_set_t& a, const cpu_set_t& b) {
    return CPU_EQUAL(&a, &b);
}

cpu_set_t affinity() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // 0 means the calling thread, so this has to run on the thread under test.
    sched_getaffinity(0, sizeof set, &set);
    return set;
}
#endif

} // namespace

class ThreadPlacementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aWorkerLeavesTheProcessorAndMayRunAnywhereAfter() {
#ifndef Q_OS_LINUX
        QSKIP("Thread placement is only offered on Linux.");
#else
        const cpu_set_t allowed = affinity();
        if (CPU_COUNT(&allowed) < 2)
            QSKIP("Only one processor may be used here.");
        // Each round uses its own asynchronous call; repeating lowers the chance that the
        // scheduler's own moves let the test pass.
        for (int round = 0; round < 10; ++round) {
            const auto outcome =
                std::async(std::launch::async, [] {
                    const cpu_set_t before = affinity();
                    const int here = ThreadPlacement::currentProcessor();
                    ThreadPlacement::leaveProcessor(here);
                    const int after = ThreadPlacement::currentProcessor();
                    return std::pair(here != after && after >= 0, sameAffinity(before, affinity()));
                }).get();
            QVERIFY(outcome.first);
            QVERIFY(outcome.second);
        }
#endif
    }

    void nothingHappensForAnotherOrAnUnknownProcessor() {
#ifdef Q_OS_LINUX
        const cpu_set_t before = affinity();
        const int here = ThreadPlacement::currentProcessor();
        ThreadPlacement::leaveProcessor(-1);
        // A cpu_set_t holds processors 0 to CPU_SETSIZE - 1, so this number lies past its end and
        // must be turned away before it is used as an index.
        ThreadPlacement::leaveProcessor(CPU_SETSIZE + 5);
        QVERIFY(sameAffinity(before, affinity()));
        QVERIFY(here >= 0);
#endif
        // The wrapped work runs and gives back its result.
        auto work = ThreadPlacement::besideThisThread([] { return 42; });
        QCOMPARE(std::async(std::launch::async, std::move(work)).get(), 42);
    }
};

ZINDLE_TEST_MAIN(ThreadPlacementTest)
#include "tst_threadplacement.moc"
