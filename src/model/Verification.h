#pragma once

#include "model/Manifest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>

namespace zindle {

class Cancellation;

// Proving a folder's files against its manifest, and making the manifest. Stateless; every
// operation blocks, so run it off the main thread. Many small files are hashed on all cores at
// once, a large one is streamed in blocks; memory stays at one block per core.
namespace Verification {

// The work done so far, read by any thread while an operation runs.
struct Progress {
    std::atomic<qint64> files = 0;
    std::atomic<qint64> bytes = 0;
};

// What a check found; paths as in the manifest.
struct Findings {
    QList<QByteArray> changed;    // different content or size, or no longer a regular file
    QList<QByteArray> missing;    // recorded but gone
    QList<QByteArray> unexpected; // present but not recorded (only where asked for)
    // The manifest with each intact file's modification time as it is now, so that a quick
    // check by size and time holds again after a file was only touched.
    Manifest current;

    bool intact() const { return changed.isEmpty() && missing.isEmpty() && unexpected.isEmpty(); }
};

// Hashes every file of `manifest` below `root` and compares. With `listUnexpected`, every
// other file below `root` (symbolic links included) is reported as unexpected; `ignored`
// paths never are. Throws a cancellation (PlatformError) once `cancellation` is cancelled.
Findings check(const QString& root, const Manifest& manifest, bool listUnexpected,
               Progress& progress, const Cancellation* cancellation,
               const std::function<bool(const QByteArray&)>& ignored = {});

// The manifest of every regular file below `root` that `recorded` accepts (all when empty);
// symbolic links are not recorded. Throws PlatformError when a file cannot be read.
Manifest record(const QString& root, const std::function<bool(const QByteArray&)>& recorded,
                Progress& progress, const Cancellation* cancellation);

// Every entry below `root` but folders, as relative paths: files, links and the rest.
QList<QByteArray> listEntries(const QString& root);

// Whether `path` (relative to the game folder) is one the engine writes or rewrites when it
// imports the project: its import cache (.godot/, .import/), the "name.import" sidecars, and
// project.godot, which the Godot 3 editor saves again.
bool isWrittenByEngine(const QByteArray& path);

} // namespace Verification
} // namespace zindle
