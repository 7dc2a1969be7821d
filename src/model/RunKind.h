#pragma once

namespace zindle {

// What a run of the model does: set up and start the game, first replacing the installed game
// (an update) or the whole installation (a reinstall); or prove the installed files, and with a
// repair restore what differs.
enum class RunKind { play, update, reinstall, verify, repair };

} // namespace zindle
