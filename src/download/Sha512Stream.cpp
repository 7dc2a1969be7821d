#include "download/Sha512Stream.h"

#include "base/PlatformError.h"
#include "download/Http.h"

#include <QFile>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <openssl/evp.h>
#include <thread>
#include <variant>
#include <vector>

namespace zindle {

namespace {

constexpr std::size_t maxQueuedBytes = 16 * 1024 * 1024;
// Blocks that stay in the processor's cache between the read and the hash.
constexpr qint64 fileBlockSize = 64 * 1024;

// Opened by the caller, so that the file may be renamed or removed before the hashing gets to
// it; no file and the reason when it could not be opened.
struct FilePart {
    std::shared_ptr<QFile> file;
    QString openError;
    qint64 length = 0;
};
struct Restart {};
struct Finish {};
using Item = std::variant<QByteArray, FilePart, Restart, Finish>;

class Digest {
public:
    // Also starts over: a context that was used is reset to an empty SHA-512.
    void start() {
        if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_sha512(), nullptr) != 1)
            throw PlatformError(QStringLiteral("The SHA-512 computation could not be started."));
    }

    void update(const char* data, std::size_t size) {
        if (EVP_DigestUpdate(m_context.get(), data, size) != 1)
            throw PlatformError(QStringLiteral("The SHA-512 computation failed."));
    }

    QString hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(m_context.get(), digest, &length) != 1)
            throw PlatformError(QStringLiteral("The SHA-512 computation failed."));
        return QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length))
                .toHex());
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context{EVP_MD_CTX_new(),
                                                                      &EVP_MD_CTX_free};
};

void hashFilePart(Digest& digest, const FilePart& part, const std::atomic<bool>& cancelled) {
    if (!part.file)
        throw PlatformError(part.openError);
    QFile& file = *part.file;
    std::vector<char> block(fileBlockSize);
    qint64 left = part.length;
    while (left > 0) {
        if (cancelled.load())
            Http::throwCancelled();
        const qint64 count = file.read(block.data(), std::min(left, fileBlockSize));
        if (count < 0)
            throw PlatformError(file.errorString());
        if (count == 0)
            throw PlatformError(QStringLiteral("The file %1 is shorter than what was downloaded.")
                                    .arg(file.fileName()));
        digest.update(block.data(), static_cast<std::size_t>(count));
        left -= count;
    }
}

} // namespace

class Sha512Stream::Worker {
public:
    Worker() : m_thread([this] { run(); }) {}

    ~Worker() {
        push(Finish{}, 0);
        m_thread.join();
    }

    void push(Item item, std::size_t bytes) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] {
            return m_done || m_items.empty() || m_queuedBytes + bytes <= maxQueuedBytes;
        });
        // After a cancel nothing more is hashed; only the end is still marked.
        if (m_done || (m_cancelled.load() && !std::holds_alternative<Finish>(item)))
            return;
        m_items.push_back(std::move(item));
        m_queuedBytes += bytes;
        lock.unlock();
        m_changed.notify_all();
    }

    // Drops what waits to be hashed and stops the part being hashed between two blocks;
    // result() then fails with a cancellation.
    void cancel() {
        {
            const std::lock_guard lock(m_mutex);
            m_cancelled.store(true);
            // The end stays: result() or the destructor waits for it.
            std::erase_if(m_items,
                          [](const Item& item) { return !std::holds_alternative<Finish>(item); });
            m_queuedBytes = 0;
        }
        m_changed.notify_all();
    }

    QString result() {
        push(Finish{}, 0);
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_done; });
        if (m_error)
            std::rethrow_exception(m_error);
        return m_digest;
    }

private:
    void run() {
        Digest digest;
        std::exception_ptr error;
        try {
            digest.start();
        } catch (...) {
            error = std::current_exception();
        }
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return !m_items.empty(); });
            Item item = std::move(m_items.front());
            m_items.pop_front();
            if (std::holds_alternative<Finish>(item)) {
                try {
                    if (m_cancelled.load())
                        Http::throwCancelled();
                    if (!error)
                        m_digest = digest.hex();
                } catch (...) {
                    error = std::current_exception();
                }
                m_error = error;
                m_done = true;
                lock.unlock();
                m_changed.notify_all();
                return;
            }
            lock.unlock();
            std::size_t bytes = 0;
            try {
                if (const auto* data = std::get_if<QByteArray>(&item)) {
                    bytes = static_cast<std::size_t>(data->size());
                    if (!error)
                        digest.update(data->constData(), bytes);
                } else if (const auto* part = std::get_if<FilePart>(&item)) {
                    if (!error)
                        hashFilePart(digest, *part, m_cancelled);
                } else if (std::holds_alternative<Restart>(item)) {
                    error = {};
                    digest.start();
                }
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            // A cancel has emptied the queue and its count meanwhile.
            if (!m_cancelled.load())
                m_queuedBytes -= bytes;
            lock.unlock();
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Item> m_items;
    std::size_t m_queuedBytes = 0;
    bool m_done = false;
    std::atomic<bool> m_cancelled = false;
    QString m_digest;
    std::exception_ptr m_error;
    std::thread m_thread; // last: it starts once everything above is there
};

Sha512Stream::Sha512Stream() : m_worker(std::make_unique<Worker>()) {}

Sha512Stream::~Sha512Stream() = default;

void Sha512Stream::add(QByteArray bytes) {
    const auto size = static_cast<std::size_t>(bytes.size());
    if (size > 0)
        m_worker->push(std::move(bytes), size);
}

void Sha512Stream::addFile(const QString& path, qint64 length) {
    if (length <= 0)
        return;
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_worker->push(FilePart{nullptr, file->errorString(), length}, 0);
        return;
    }
    m_worker->push(FilePart{std::move(file), QString(), length}, 0);
}

void Sha512Stream::restart() {
    m_worker->push(Restart{}, 0);
}

QString Sha512Stream::finish() {
    return m_worker->result();
}

void Sha512Stream::cancel() {
    m_worker->cancel();
}

} // namespace zindle
