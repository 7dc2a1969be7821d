#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace zindle {

// What was installed in one folder (the game, or one engine build): every regular file's path
// below the folder, as the bytes the file system names it by, with its size, modification time
// and SHA-256. Kept in the install folder beside the install record; verify and repair read it.
struct Manifest {
    struct File {
        QByteArray path; // relative, '/'-separated, never empty
        qint64 size = 0;
        qint64 modified = 0; // milliseconds since the epoch, UTC
        QByteArray sha256;   // 32 bytes
    };
    QList<File> files;

    // The file at `path`, or nothing.
    const File* find(const QByteArray& path) const;
    qint64 totalSize() const;

    // The manifest at `path`, or nothing when there is none or it is not one of ours (damaged,
    // or larger than any installation's would be).
    static std::optional<Manifest> read(const QString& path);
    // Replaces the manifest at `path`, whole or not at all; throws PlatformError.
    void write(const QString& path) const;
};

} // namespace zindle
