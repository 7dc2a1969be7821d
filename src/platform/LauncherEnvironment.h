#pragma once

#include <QProcessEnvironment>

// What the launcher sets in its own environment for its own sake, and the environment the
// programs it starts get instead: the user's own, as the launcher was started with.
namespace zindle::LauncherEnvironment {

// With TZ unset, the C library looks at /etc/localtime again at every conversion to local time:
// two stats for each entry of a zip, whose times libarchive converts one by one, some 8 % of
// unpacking a game's archive. TZ naming the same file makes it read once; a TZ the user set
// stays as it is. Call it first in main(), before any thread exists: setting the environment is
// not safe while another thread may read it.
void readTimeZoneOnce();

// The environment for a program the launcher starts (the game, the engine, a tool): the
// launcher's own without what readTimeZoneOnce() added.
QProcessEnvironment forChildren();

} // namespace zindle::LauncherEnvironment
