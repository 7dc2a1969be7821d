/*
 * Feeds bytes or file contents into one OpenSSL context and returns the raw digest. The
 * constructor starts the context through restart, add and addFile feed it, and finish ends it,
 * after which restart must run before anything more is fed. A failed start is remembered in
 * m_started instead of thrown, and ensureStarted raises it at the next use.
 */
#include "platform/FileDigest.h"

#include "base/PlatformError.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <openssl/evp.h>
#include <unistd.h>
#include <vector>

namespace zindle {

namespace {

const EVP_MD* method(FileDigest::Algorithm algorithm) {
    return algorithm == FileDigest::Algorithm::sha256 ? EVP_sha256() : EVP_sha512();
}

QString notStarted(FileDigest::Algorithm algorithm) {
    return algorithm == FileDigest::Algorithm::sha256
               ? QCoreApplication::translate("FileDigest",
                                             "The SHA-256 computation could not be started.")
               : QCoreApplication::translate("FileDigest",
                                             "The SHA-512 computation could not be started.");
}

QString failed(FileDigest::Algorithm algorithm) {
    return algorithm == FileDigest::Algorithm::sha256
               ? QCoreApplication::translate("FileDigest", "The SHA-256 computation failed.")
               : QCoreApplication::translate("FileDigest", "The SHA-512 computation failed.");
}

} // namespace

FileDigest::FileDigest(Algorithm algorithm)
    : m_algorithm(algorithm), m_context(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
    restart();
}

FileDigest::~FileDigest() = default;

void FileDigest::restart() {
    // A context that could not be allocated is null and counts as not started, so OpenSSL is never
    // handed a null context here.
    m_started = m_context && EVP_DigestInit_ex(m_context.get(), method(m_algorithm), nullptr) == 1;
}

void FileDigest::ensureStarted() const {
    if (!m_started)
        throw PlatformError(notStarted(m_algorithm));
}

void FileDigest::add(const char* data, qint64 size) {
    ensureStarted();
    if (size > 0 && EVP_DigestUpdate(m_context.get(), data, static_cast<std::size_t>(size)) != 1)
        throw PlatformError(failed(m_algorithm));
}

qint64 FileDigest::addFile(int fd, const QByteArray& path, qint64 length,
                           const std::function<void(qint64 block)>& onBlock) {
    // Checked before the first read, so a digest that did not start throws even for an empty file
    // and leaves the descriptor's position alone.
    ensureStarted();
    // One block per thread: allocating it per file would cost more than hashing a small file.
    thread_local std::vector<char> block(blockSize);
    qint64 hashed = 0;
    while (length < 0 || hashed < length) {
        // The last block is cut to what remains: a length of 100000 is read as 65536 and then
        // 34464 bytes.
        const qint64 wanted = length < 0 ? blockSize : std::min(blockSize, length - hashed);
        const ssize_t count = ::read(fd, block.data(), static_cast<std::size_t>(wanted));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            // Saved at once, since the translation and string work below may change errno.
            const int error = errno;
            throw PlatformError(
                QCoreApplication::translate("FileDigest", "%1 could not be read: %2")
                    .arg(QFile::decodeName(path), qt_error_string(error)));
        }
        // The file ended before `length`; the smaller return value is how the caller learns of it.
        if (count == 0)
            break;
        add(block.data(), count);
        hashed += count;
        if (onBlock)
            onBlock(count);
    }
    return hashed;
}

QByteArray FileDigest::finish() {
    ensureStarted();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_context.get(), digest, &length) != 1)
        throw PlatformError(failed(m_algorithm));
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length));
}

} // namespace zindle
