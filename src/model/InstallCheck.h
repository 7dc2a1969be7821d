#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace zindle {

// What a verification of the installation found, for the game and for the engine it needs,
// and what a repair before it restored. Paths are relative to the part's folder, as bytes.
struct InstallCheck {
    struct Part {
        QString name;          // "the game", "Godot 3.5.3"
        bool installed = true; // its folder holds it (an engine's program was found)
        bool recorded = false; // a manifest was there to check it against
        qsizetype checkedFiles = 0;
        QList<QByteArray> changed;
        QList<QByteArray> missing;
        QList<QByteArray> unexpected;
        // Put back from the downloaded archive, and removed as not part of it, by the repair.
        QList<QByteArray> restored;
        QList<QByteArray> removed;

        // Something recorded is not as recorded, or an engine is not installed at all. A part
        // without a manifest is never damaged: there is nothing to say it was different.
        bool isDamaged() const {
            return !installed || !changed.isEmpty() || !missing.isEmpty() || !unexpected.isEmpty();
        }
    };

    // Nothing when no game is installed.
    std::optional<Part> game;
    std::optional<Part> engine;
    // The check was made after a repair.
    bool afterRepair = false;

    bool isDamaged() const {
        return (game && game->isDamaged()) || (engine && engine->isDamaged());
    }
};

} // namespace zindle
