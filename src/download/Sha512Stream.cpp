/*
 * Hashes a file piece by piece and holds back the first failure until finish(). Bytes must arrive
 * in file order, so addFile() for a resumed beginning comes before add() for the rest. Only the
 * cancel flag is atomic; the digest and the kept error are for one thread at a time.
 */
#include "download/Sha512Stream.h"

#include "base/PlatformError.h"
#include "download/Http.h"

#include <QCoreApplication>
#include <QFile>

namespace zindle {

Sha512Stream::Sha512Stream() = default;

Sha512Stream::~Sha512Stream() = default;

void Sha512Stream::add(const QByteArray& bytes) {
    if (m_error || m_cancelled.load() || bytes.isEmpty())
        return;
    try {
        m_digest.add(bytes.constData(), bytes.size());
    } catch (const PlatformError&) {
        m_error = std::current_exception();
    }
}

void Sha512Stream::addFile(const QString& path, qint64 length) {
    if (m_error || length <= 0)
        return;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            throw PlatformError(file.errorString());
        const auto stopWhenCancelled = [this](qint64) {
            if (m_cancelled.load())
                Http::throwCancelled();
        };
        // Asked once up front, so that a cancel made earlier stops the work before any block is
        // read.
        stopWhenCancelled(0);
        if (m_digest.addFile(file.handle(), QFile::encodeName(path), length, stopWhenCancelled) <
            length)
            throw PlatformError(QCoreApplication::translate(
                                    "Download", "The file %1 is shorter than what was downloaded.")
                                    .arg(path));
    } catch (const PlatformError&) {
        m_error = std::current_exception();
    }
}

void Sha512Stream::restart() {
    // The cancel flag is left alone: a cancelled stream stays cancelled after a restart.
    m_error = {};
    m_digest.restart();
}

QString Sha512Stream::finish() {
    // Checked before the kept error, so a cancel wins over a read failure.
    if (m_cancelled.load())
        Http::throwCancelled();
    if (m_error)
        std::rethrow_exception(m_error);
    return QString::fromLatin1(m_digest.finish().toHex());
}

void Sha512Stream::cancel() {
    m_cancelled.store(true);
}

} // namespace zindle
