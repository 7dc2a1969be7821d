#pragma once

#include <QList>
#include <QString>

namespace zindle {

struct PlatformProfile;

// What the system says about the programs running right now.
namespace RunningPrograms {

// The process ids of the running programs that use `folder`: whose executable lies inside it
// (one that has been deleted or replaced since it started included), whose working folder lies
// inside it, or that hold a file inside it open, together with every other member of such a
// program's process group. A program started through a script that hands over to a program
// elsewhere is found this way, and so is a helper the game started. The calling process never
// counts, nor another copy of the launcher by itself (its lock says when it works in the
// folder). None where `profile` cannot list programs.
QList<qint64> startedFrom(const QString& folder, const PlatformProfile& profile);

} // namespace RunningPrograms

} // namespace zindle
