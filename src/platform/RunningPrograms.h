#pragma once

#include <QList>
#include <QString>

namespace zindle {

struct PlatformProfile;

// What the system says about the programs running right now.
namespace RunningPrograms {

// The process ids of the running programs whose executable lies inside `folder`, one that has
// been deleted or replaced since it started included. None where `profile` cannot list
// programs.
QList<qint64> startedFrom(const QString& folder, const PlatformProfile& profile);

} // namespace RunningPrograms

} // namespace zindle
