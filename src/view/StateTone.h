#pragma once

namespace zindle {

// The colour of the state line: the primary text colour, green when all is well, orange when
// something needs the user.
enum class StateTone { Primary, Good, Attention };

} // namespace zindle
