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
// A palette whose own text stands out as black on white does: the desktops' high-contrast
// themes. Its texts keep the full text colour and meet the stricter target.
bool isHighContrast(const QPalette& palette);
// The contrast every normal text of `palette` meets: 4.5:1, or 7:1 under a high-contrast one.
double textTarget(const QPalette& palette);
// The colour of `tone` on the window background of `palette`, legible in light and dark.
QColor color(TextTone tone, const QPalette& palette);
TextTone tone(StateTone stateTone);
// `color` at `opacity` over the window background, for the tinted panels.
QColor tint(TextTone tone, double opacity, const QPalette& palette);
// The background of the log's text area: a shade darker than the window.
QColor wellColor(const QPalette& palette);
// The palette's link colour, moved until a link reads on the window as a text must.
QColor linkColor(const QPalette& palette);
// The keyboard focus ring: the palette's highlight, moved until it stands out from the window
// (and the panels' tints on it) by at least focusContrast.
QColor focusRingColor(const QPalette& palette);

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
constexpr double highContrastText = 7.0;
// A focus indicator stands out from its surroundings by 3:1.
constexpr double focusContrast = 3.0;
// The palette's own text against its window from which it counts as high-contrast: black on
// white is 21, the usual light and dark themes stay below 19.
constexpr double highContrastPalette = 19.0;

} // namespace TextStyles

} // namespace zindle
