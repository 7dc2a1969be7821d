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

// The contrast of two colours as the web's accessibility guidelines define it, 1 to 21.
double contrast(const QColor& a, const QColor& b);
// `ink` moved towards black or white (whichever `background` sets off better) until it has at
// least `ratio` against `background`.
QColor readable(const QColor& ink, const QColor& background, double ratio);
// A fill of the accent colour behind a label in `label`, darkened or lightened until the label
// has at least `ratio` on it: the play button and a chosen segment.
QColor accentBehind(const QColor& accent, const QColor& label, double ratio);
// The accent fill and its label for `palette`.
QColor accentFill(const QPalette& palette);
QColor accentLabel(const QPalette& palette);

// Texts meet 4.5:1 against their background, large ones 3:1; a small margin keeps them there
// over the light tints of the panels.
constexpr double textContrast = 4.5;
constexpr double largeTextContrast = 3.0;

} // namespace TextStyles

} // namespace zindle
