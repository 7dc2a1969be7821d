#include "download/Sha512Stream.h"

#include "base/PlatformError.h"
#include "download/Http.h"

#include <QCoreApplication>
#include <QFile>
#include <openssl/evp.h>

namespace zindle {

namespace {

// Blocks that stay in the processor's cache between the read and the hash.
constexpr qint64 fileBlockSize = 64 * 1024;

} // namespace

Sha512Stream::Sha512Stream() : m_context(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
    start();
}

Sha512Stream::~Sha512Stream() = default;

void Sha512Stream::start() {
    m_error = {};
    if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_sha512(), nullptr) != 1)
        m_error = std::make_exception_ptr(PlatformError(QCoreApplication::translate(
            "Download", "The SHA-512 computation could not be started.")));
}

void Sha512Stream::add(const QByteArray& bytes) {
    update(bytes.constData(), bytes.size());
}

void Sha512Stream::update(const char* data, qint64 size) {
    if (m_error || m_cancelled.load() || size <= 0)
        return;
    if (EVP_DigestUpdate(m_context.get(), data, static_cast<std::size_t>(size)) != 1)
        m_error = std::make_exception_ptr(PlatformError(
            QCoreApplication::translate("Download", "The SHA-512 computation failed.")));
}

void Sha512Stream::addFile(const QString& path, qint64 length) {
    if (m_error || length <= 0)
        return;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            throw PlatformError(file.errorString());
        QByteArray block(fileBlockSize, Qt::Uninitialized);
        qint64 left = length;
        while (left > 0) {
            if (m_cancelled.load())
                Http::throwCancelled();
            const qint64 count = file.read(block.data(), std::min(left, fileBlockSize));
            if (count < 0)
                throw PlatformError(file.errorString());
            if (count == 0)
                throw PlatformError(
                    QCoreApplication::translate("Download",
                                                "The file %1 is shorter than what was downloaded.")
                        .arg(path));
            update(block.constData(), count);
            left -= count;
        }
    } catch (const PlatformError&) {
        m_error = std::current_exception();
    }
}

void Sha512Stream::restart() {
    start();
}

QString Sha512Stream::finish() {
    if (m_cancelled.load())
        Http::throwCancelled();
    if (m_error)
        std::rethrow_exception(m_error);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_context.get(), digest, &length) != 1)
        throw PlatformError(
            QCoreApplication::translate("Download", "The SHA-512 computation failed."));
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)).toHex());
}

void Sha512Stream::cancel() {
    m_cancelled.store(true);
}

} // namespace zindle
