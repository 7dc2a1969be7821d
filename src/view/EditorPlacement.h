#pragma once

#include <QRect>

namespace zindle {

// Where the Godot 3 editor's window goes while it imports the game: small, in the corner of the
// screen that the launcher's window covers least, so that it neither covers the screen nor sits
// on the launcher and invites clicks.
namespace EditorPlacement {

// The editor's window on `screen` (its available area) beside `launcher` (the launcher's window
// with its frame), both in the same pixels.
QRect awayFrom(const QRect& launcher, const QRect& screen);

// A quarter of the screen's width, at least this wide (the editor's smallest usable window),
// in the proportions of a wide screen.
inline constexpr int smallestWidth = 480;
// Between the editor's window and the screen's edge.
inline constexpr int margin = 16;

} // namespace EditorPlacement

} // namespace zindle
