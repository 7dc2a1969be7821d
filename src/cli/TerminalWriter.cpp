#include "cli/TerminalWriter.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace zindle {

namespace {

bool isRegularFile(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Writes all of `bytes`, unless the descriptor fails (a reader that went away, say).
void writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        left -= size_t(written);
    }
}

} // namespace

// Shared with the thread, which may outlive the writer while it is stuck in a write that never
// returns; the program's end then ends it.
struct TerminalWriter::Shared {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::pair<int, QByteArray>> waiting;
    qsizetype waitingBytes = 0;
    bool writing = false; // the thread holds bytes taken from the queue
    bool closing = false;
    bool started = false; // the thread runs; it starts with the first bytes that wait
    quint64 taken = 0;    // how many pieces the thread has written

    bool idle() const { return waiting.empty() && !writing; }

    void serve() {
        std::unique_lock<std::mutex> locked(lock);
        for (;;) {
            changed.wait(locked, [this] { return closing || !waiting.empty(); });
            if (waiting.empty())
                return;
            auto [fd, bytes] = std::move(waiting.front());
            waiting.pop_front();
            waitingBytes -= bytes.size();
            writing = true;
            locked.unlock();
            writeAll(fd, bytes);
            locked.lock();
            writing = false;
            ++taken;
            changed.notify_all();
        }
    }
};

TerminalWriter::TerminalWriter() : m_shared(std::make_shared<Shared>()) {}

TerminalWriter::~TerminalWriter() {
    std::unique_lock<std::mutex> locked(m_shared->lock);
    // Only a write that does not return for a while ends the wait early: a thread that has not
    // been scheduled yet on a busy machine is no reader that does not read.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxEndWaitMs);
    while (!m_shared->idle()) {
        const quint64 before = m_shared->taken;
        const bool wasWriting = m_shared->writing;
        const auto still = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxStillMs);
        m_shared->changed.wait_until(locked, std::min(end, still),
                                     [&] { return m_shared->idle() || m_shared->taken != before; });
        const bool stuck = wasWriting && m_shared->writing && m_shared->taken == before;
        if (stuck || std::chrono::steady_clock::now() >= end)
            break;
    }
    m_shared->closing = true;
    m_shared->changed.notify_all();
}

void TerminalWriter::write(int fd, QByteArray bytes) {
    std::unique_lock<std::mutex> locked(m_shared->lock);
    if (m_shared->idle() && isRegularFile(fd)) {
        locked.unlock();
        writeAll(fd, bytes);
        return;
    }
    if (m_shared->waitingBytes + bytes.size() > maxWaiting)
        return;
    if (!m_shared->started) {
        m_shared->started = true;
        std::thread([shared = m_shared] { shared->serve(); }).detach();
    }
    m_shared->waitingBytes += bytes.size();
    m_shared->waiting.emplace_back(fd, std::move(bytes));
    m_shared->changed.notify_all();
}

} // namespace zindle
