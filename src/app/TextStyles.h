#pragma once

#include "view/StateTone.h"
#include "view/TextStyle.h"

#include <QColor>
#include <QFont>
#include <QPalette>

namespace zindle {

// How a text is coloured: the palette's own text colour, the dimmer secondary colour, or one of
// the two state colours.
enum class TextTone { Primary, Secondary, Good, Attention };

// The one mapping of the named text styles and tones onto the system font and palette. Sizes
// are relative to the system font, so a user's larger font scales every style.
namespace TextStyles {

QFont font(TextStyle style);
QFont font(TextStyle style, const QFont& base);
// The system's monospaced font at the size of `style`.
QFont monospacedFont(TextStyle style);

bool isDark(const QPalette& palette);
// The colour of `tone` on the window background of `palette`, legible in light and dark.
QColor color(TextTone tone, const QPalette& palette);
TextTone tone(StateTone stateTone);
// `color` at `opacity` over the window background, for the tinted panels.
QColor tint(TextTone tone, double opacity, const QPalette& palette);
// The background of the log's text area: a shade darker than the window.
QColor wellColor(const QPalette& palette);

} // namespace TextStyles

} // namespace zindle
