#pragma once

#include <QString>

namespace zindle {

struct PlatformProfile;

// What the system says about the programs running right now.
namespace RunningPrograms {

// Whether a running program's executable lies inside `folder`, one that has been deleted or
// replaced since it started included. False where `profile` cannot list programs.
bool anyStartedFrom(const QString& folder, const PlatformProfile& profile);

} // namespace RunningPrograms

} // namespace zindle
