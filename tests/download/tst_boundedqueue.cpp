#include "download/BoundedQueue.h"

#include "TestEnvironment.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace zindle;
using namespace std::chrono_literals;

namespace {

// Closes the queue when a test leaves early on a failed check, so that a producer still
// waiting for room is let go and the test fails instead of hanging in the thread's join.
// Declared after the producer's thread, so that it closes before the thread is joined.
struct ClosedOnExit {
    BoundedQueue<int>& queue;
    ~ClosedOnExit() { queue.close(); }
};

} // namespace

class BoundedQueueTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A producer far ahead of its consumer never has more than the capacity queued, and every
    // item arrives once, in order.
    void itemsArriveInOrderWithinTheCapacity() {
        BoundedQueue<int> queue(10);
        std::atomic<int> pushed = 0;
        std::jthread producer([&] {
            for (int i = 0; i < 1000 && queue.push(i, 3); ++i)
                ++pushed;
        });
        const ClosedOnExit closed{queue};
        std::this_thread::sleep_for(20ms);
        // 3 bytes each: three fit in 10.
        QVERIFY(pushed.load() <= 3);
        std::vector<int> received;
        while (received.size() < 1000) {
            const std::optional<int> next = queue.pop();
            QVERIFY(next.has_value());
            received.push_back(*next);
            QVERIFY(pushed.load() - int(received.size()) <= 3);
        }
        producer.join();
        QCOMPARE(pushed.load(), 1000);
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(received[size_t(i)], i);
    }

    void anItemLargerThanTheCapacityGoesInAlone() {
        BoundedQueue<int> queue(10);
        QVERIFY(queue.push(1, 50));
        std::atomic<bool> second = false;
        std::jthread producer([&] { second = queue.push(2, 1); });
        const ClosedOnExit closed{queue};
        std::this_thread::sleep_for(20ms);
        QVERIFY(!second.load());
        QCOMPARE(queue.pop(), std::optional<int>(1));
        producer.join();
        QVERIFY(second.load());
        QCOMPARE(queue.pop(), std::optional<int>(2));
    }

    // Closing releases a producer waiting for room, refuses it, and leaves the consumer what was
    // queued before.
    void closingRefusesTheProducerAndKeepsWhatWasQueued() {
        BoundedQueue<int> queue(2);
        QVERIFY(queue.push(1, 1));
        QVERIFY(queue.push(2, 1));
        std::atomic<int> outcome = -1;
        std::jthread producer([&] { outcome = queue.push(3, 1) ? 1 : 0; });
        const ClosedOnExit closed{queue};
        std::this_thread::sleep_for(20ms);
        QCOMPARE(outcome.load(), -1);
        queue.close();
        producer.join();
        QCOMPARE(outcome.load(), 0);
        QVERIFY(!queue.push(4, 0));
        QCOMPARE(queue.pop(), std::optional<int>(1));
        QCOMPARE(queue.pop(), std::optional<int>(2));
        QCOMPARE(queue.pop(), std::nullopt);
    }

    void closingWakesAWaitingConsumer() {
        BoundedQueue<int> queue(2);
        std::jthread closer([&] {
            std::this_thread::sleep_for(20ms);
            queue.close();
        });
        QCOMPARE(queue.pop(), std::nullopt);
    }
};

ZINDLE_TEST_MAIN(BoundedQueueTest)
#include "tst_boundedqueue.moc"
