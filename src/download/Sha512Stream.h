#pragma once

#include "platform/FileDigest.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <exception>

namespace zindle {

// The SHA-512 digest of a file computed while it is written: the writer hands each piece to
// add() in the loop that writes it, so nothing has to read the file again afterwards. A failure
// is kept and thrown by finish(), so that the writer's loop goes on as it would without it.
class Sha512Stream {
public:
    Sha512Stream();
    ~Sha512Stream();
    Sha512Stream(const Sha512Stream&) = delete;
    Sha512Stream& operator=(const Sha512Stream&) = delete;

    // The next bytes of the file.
    void add(const QByteArray& bytes);
    // The next bytes are the first `length` bytes of the file at `path` (a download taken up
    // again), read and hashed here; a failure to open or read it fails finish(). Blocks, so a
    // caller on the main thread runs it on the pool; it stops between two blocks once
    // cancel() is called.
    void addFile(const QString& path, qint64 length);
    // Forgets every byte so far, and a failure: the file starts again.
    void restart();

    // The digest as 128 lower-case hexadecimal digits; throws PlatformError when a file could
    // not be read, and a cancellation after cancel(). Call it once.
    QString finish();
    // Any thread, at any time: a file being hashed stops between two blocks, nothing more is
    // hashed, and finish() fails with a cancellation.
    void cancel();

private:
    FileDigest m_digest{FileDigest::Algorithm::sha512};
    std::exception_ptr m_error;
    std::atomic<bool> m_cancelled = false;
};

} // namespace zindle
