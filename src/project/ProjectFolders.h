#pragma once

#include <QString>

// Which folders of a project the Godot engines leave out of it: one that holds an item named
// ".gdignore", and one that holds a "project.godot" of its own (another project). Any item of
// those names counts, a folder or a link to nothing included. Every walk through a project
// passes over the same folders.
namespace zindle::ProjectFolders {

// Whether the engines skip the folder `name` inside the open folder `parentFd`.
bool engineSkips(int parentFd, const char* name);
// The same for a folder given by its path.
bool engineSkips(const QString& folder);

} // namespace zindle::ProjectFolders
