#pragma once

#include "project/ProjectInfo.h"
#include "view/AboutContent.h"

#include <optional>

namespace zindle {

struct PlatformProfile;

// What the about dialog shows, from the installed game's facts (if any).
namespace AboutRules {

// The licence named in the credit line: the game's own once it is installed.
QString licenceText(const std::optional<ProjectInfo>& info);
AboutContent content(const std::optional<ProjectInfo>& info, const PlatformProfile& profile);

} // namespace AboutRules

} // namespace zindle
