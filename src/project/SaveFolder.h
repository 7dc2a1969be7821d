#pragma once

#include "project/ProjectInfo.h"

#include <QString>

// Where the engine keeps a game's user data (its "user://" folder), named by the engine's own
// rule from the project's settings, so that the launcher shows and opens the folder the game
// really writes.
namespace zindle::SaveFolder {

struct Location {
    enum class Base {
        EngineUserData, // the engine's "app_userdata" folder
        DataFolder,     // the per-user data folder itself (a custom user folder)
        ProjectFolder,  // the project's own folder: Godot 3 with an empty name
    };
    Base base = Base::EngineUserData;
    QString relativePath; // below the base; empty for the project folder
};

Location of(const ProjectInfo& info);

// `name` made safe as a folder name as the engine does it: surrounding blanks and control
// characters removed, and each of : * ? " < > | and the path separators replaced by "-". With
// `allowSubfolders` the separators stay (a backslash becomes "/") and ".." is replaced instead.
QString safeFolderName(const QString& name, int engineMajor, bool allowSubfolders);

} // namespace zindle::SaveFolder
