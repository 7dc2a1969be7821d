/*
 * Compares the bytes a write needs with what the volume has left and words the shortage. Both
 * checks build on available and treat an unknown amount as no shortage.
 */
#include "platform/FreeSpace.h"

#include "base/PlatformError.h"
#include "platform/ByteCountFormatter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace zindle::FreeSpace {

std::optional<qint64> available(const QString& folder) {
    QString existing = QDir::cleanPath(QDir(folder).absolutePath());
    // Climbs to the nearest folder that exists: for /data/a/b with only /data present, /data is
    // measured. The root is its own parent, which ends the loop.
    while (!QFileInfo(existing).isDir()) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            return std::nullopt;
        existing = parent;
    }
    const QStorageInfo storage(existing);
    if (!storage.isValid() || !storage.isReady())
        return std::nullopt;
    const qint64 free = storage.bytesAvailable();
    return free >= 0 ? std::optional(free) : std::nullopt;
}

QString shortage(const QString& folder, qint64 needed, qint64 free) {
    return QCoreApplication::translate(
               "Files", "There is not enough free space in %1: %2 are needed and %3 are free.")
        .arg(QDir::toNativeSeparators(folder), ByteCountFormatter::format(needed),
             ByteCountFormatter::format(free));
}

void ensureRoom(const QString& folder, qint64 needed) {
    const std::optional<qint64> free = available(folder);
    if (free && needed > *free)
        throw PlatformError(shortage(folder, needed, *free));
}

std::optional<QString> shortageAfterFailedWrite(const QString& folder, qint64 stillNeeded) {
    // Zero or a negative count becomes 1, so a completely full disk is still reported when the
    // caller knows of no bytes left to write.
    const qint64 needed = std::max<qint64>(stillNeeded, 1);
    const std::optional<qint64> free = available(folder);
    if (free && needed > *free)
        return shortage(folder, needed, *free);
    return std::nullopt;
}

} // namespace zindle::FreeSpace
