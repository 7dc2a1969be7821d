#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace zindle {

// The SHA-512 digest of a file computed while it is written: bytes handed to add() are hashed
// on a thread of its own, in order, so the writer never waits for the hashing and nothing has to
// read the file again afterwards. At most 16 MiB wait to be hashed; add() blocks beyond that.
class Sha512Stream {
public:
    Sha512Stream();
    ~Sha512Stream();
    Sha512Stream(const Sha512Stream&) = delete;
    Sha512Stream& operator=(const Sha512Stream&) = delete;

    // The next bytes of the file.
    void add(QByteArray bytes);
    // The next bytes are the first `length` bytes of the file at `path` (a download taken up
    // again). The file is opened here, so it may be moved at once, and read and hashed on the
    // digest's thread; a failure to open or read it fails finish().
    void addFile(const QString& path, qint64 length);
    // Forgets every byte so far: the file starts again.
    void restart();

    // Waits until every byte is hashed and returns the digest as 128 lower-case hexadecimal
    // digits; throws PlatformError when a file could not be read. Call it once.
    QString finish();
    // Any thread, at any time: what waits to be hashed is dropped, the file part being hashed
    // stops between two blocks, and finish() fails with a cancellation at once.
    void cancel();

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace zindle
