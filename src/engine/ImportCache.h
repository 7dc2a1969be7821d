#pragma once

#include <QString>

// The engine's records of a project's import: its cache folder (".import" for Godot 3, ".godot"
// for Godot 4, with the imported files and the digest of each source they came from) and the
// sidecar ("name.import") beside each asset.
namespace zindle::ImportCache {

// Moves the records of the project at `from` into the project at `to`, a newer download of the
// same game for the same engine: the cache folder, unless `to` has one, and each sidecar whose
// asset `to` also holds and that `to` lacks (a sidecar the download brings is its own). The
// engine then compares its records with the sources and imports only what changed; nothing is
// decided here per file. Whatever cannot be moved stays, and the engine imports it again.
void carryOver(const QString& from, const QString& to);

} // namespace zindle::ImportCache
