#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

struct evp_md_ctx_st;

namespace zindle {

// A SHA-256 or SHA-512 digest through OpenSSL, fed with bytes or with a file read in blocks
// small enough to stay in the processor's cache between the read and the hash. A digest that
// could not be started fails its first use. Throws PlatformError.
class FileDigest {
public:
    enum class Algorithm { sha256, sha512 };
    // Reads that stay in the core's cache until they are hashed: 256 KiB reads made the
    // engine's one large file a third slower to hash than openssl dgst, 64 KiB reads keep its
    // speed.
    static constexpr qint64 blockSize = 64 * 1024;

    explicit FileDigest(Algorithm algorithm);
    ~FileDigest();
    FileDigest(const FileDigest&) = delete;
    FileDigest& operator=(const FileDigest&) = delete;

    void add(const char* data, qint64 size);
    // Hashes the open file `fd` from where it stands: to its end, or at most `length` bytes when
    // that is not negative. `onBlock` is told each block's size once it is hashed, and stops the
    // reading by throwing. A failed read names `path` (as the system spells it). Returns the
    // bytes hashed.
    qint64 addFile(int fd, const QByteArray& path, qint64 length,
                   const std::function<void(qint64 block)>& onBlock = {});
    // The digest's bytes (32 or 64); call it once, then restart() for another.
    QByteArray finish();
    // Forgets every byte so far.
    void restart();

private:
    void ensureStarted() const;

    Algorithm m_algorithm;
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> m_context;
    bool m_started = false;
};

} // namespace zindle
