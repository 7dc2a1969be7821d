#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace zindle {

// A first-in first-out hand-over from one producing thread to one consuming thread that holds
// at most `capacity` bytes of items: the producer waits while it is full. Either side may close
// it; after that the producer's pushes are refused, and the consumer still gets what was pushed
// before, then nothing.
template <typename Item> class BoundedQueue {
public:
    explicit BoundedQueue(std::size_t capacity) : m_capacity(capacity) {}

    // Waits for room; false when the queue was closed. An item larger than the capacity is
    // taken once the queue is empty.
    bool push(Item item, std::size_t bytes) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(
            lock, [&] { return m_closed || m_items.empty() || m_bytes + bytes <= m_capacity; });
        if (m_closed)
            return false;
        m_items.push_back({std::move(item), bytes});
        m_bytes += bytes;
        lock.unlock();
        m_changed.notify_all();
        return true;
    }

    // Waits for the next item; nothing once the queue is closed and empty.
    std::optional<Item> pop() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_closed || !m_items.empty(); });
        if (m_items.empty())
            return std::nullopt;
        Entry next = std::move(m_items.front());
        m_items.pop_front();
        m_bytes -= next.bytes;
        lock.unlock();
        m_changed.notify_all();
        return std::move(next.item);
    }

    void close() {
        {
            const std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_changed.notify_all();
    }

private:
    struct Entry {
        Item item;
        std::size_t bytes;
    };

    const std::size_t m_capacity;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Entry> m_items;
    std::size_t m_bytes = 0;
    bool m_closed = false;
};

} // namespace zindle
