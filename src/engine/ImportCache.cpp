/*
 * Carries import records over by renaming, first the cache folders and then the sidecars, each to
 * the same relative path. A rename that fails is passed over and the rest goes on.
 */
#include "engine/ImportCache.h"

#include "platform/FileOperations.h"

#include <QDir>
#include <QDirIterator>
#include <QStringList>

namespace zindle::ImportCache {

void carryOver(const QString& from, const QString& to) {
    const QDir source(from);
    const QDir target(to);
    for (const QString& cache : {QStringLiteral(".import"), QStringLiteral(".godot")})
        if (FileOperations::somethingAt(source.filePath(cache)) &&
            !FileOperations::somethingAt(target.filePath(cache)))
            QDir().rename(source.filePath(cache), target.filePath(cache));

    // The engines pass over hidden items, and so does the walk (QDirIterator lists none).
    const QString suffix = QStringLiteral(".import");
    // Gathered in full before anything is moved, so the walk does not run over folders that are
    // changing.
    QStringList sidecars;
    QDirIterator walk(from, {QLatin1Char('*') + suffix}, QDir::Files | QDir::NoSymLinks,
                      QDirIterator::Subdirectories);
    while (walk.hasNext())
        sidecars << source.relativeFilePath(walk.next());
    for (const QString& sidecar : sidecars) {
        // "art/hero.png.import" loses its last 7 characters and gives "art/hero.png".
        const QString asset = sidecar.chopped(suffix.size());
        if (FileOperations::somethingAt(target.filePath(asset)) &&
            !FileOperations::somethingAt(target.filePath(sidecar)))
            QDir().rename(source.filePath(sidecar), target.filePath(sidecar));
    }
}

} // namespace zindle::ImportCache
