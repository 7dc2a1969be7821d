#pragma once

#include "engine/EngineSpec.h"

#include <QString>

namespace zindle {

// How the two parts of an installation are named in the texts that tell of them: the state
// line, the verification's report and the download's failures. Each is a whole phrase for the
// translators, possessives included.
namespace PartNames {

// "the game"
QString game();
// "Godot 3.5.3"
QString engine(const EngineSpec& spec);
// "the game's address"
QString gameAddress();
// "Godot 3.5.3's address"
QString engineAddress(const EngineSpec& spec);

} // namespace PartNames

} // namespace zindle
