#include "app/TextStyles.h"

#include <QApplication>
#include <QFontDatabase>
#include <algorithm>
#include <cmath>

namespace zindle::TextStyles {

namespace {

struct Metrics {
    double scale;
    QFont::Weight weight;
};

Metrics metrics(TextStyle style) {
    switch (style) {
    case TextStyle::AppTitle:
        return {2.3, QFont::Bold};
    case TextStyle::Title2:
        return {1.4, QFont::Normal};
    case TextStyle::Headline:
        return {1.1, QFont::DemiBold};
    case TextStyle::Body:
        return {1.0, QFont::Normal};
    case TextStyle::Callout:
        return {0.95, QFont::Normal};
    // Caption and footnote share one size, as they do in the system text styles these names
    // come from; every distinct size is a font to load at start-up.
    case TextStyle::Caption:
    case TextStyle::Footnote:
        return {0.9, QFont::Normal};
    }
    return {1.0, QFont::Normal};
}

QFont scaled(QFont font, double scale) {
    // Fonts given in pixels (some desktops) scale by pixels, the rest by points.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(7.0, font.pointSizeF() * scale));
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(9, qRound(font.pixelSize() * scale)));
    return font;
}

QColor mix(const QColor& a, const QColor& b, double amountOfB) {
    const double k = 1.0 - amountOfB;
    return QColor::fromRgbF(float(a.redF() * k + b.redF() * amountOfB),
                            float(a.greenF() * k + b.greenF() * amountOfB),
                            float(a.blueF() * k + b.blueF() * amountOfB));
}

double channel(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Over the panels' tints the background is a little darker or lighter than the window.
constexpr double panelMargin = 1.15;
// How much lighter a button draws the top of its fill than its colour, in percent.
constexpr int buttonShading = 150;

} // namespace

QFont font(TextStyle style, const QFont& base) {
    const Metrics m = metrics(style);
    QFont f = scaled(base, m.scale);
    f.setWeight(m.weight);
    return f;
}

QFont font(TextStyle style) {
    return font(style, QApplication::font());
}

QFont monospacedFont(TextStyle style) {
    const QFont base = QApplication::font();
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (base.pointSizeF() > 0)
        f.setPointSizeF(font(style, base).pointSizeF());
    else
        f.setPixelSize(font(style, base).pixelSize());
    return f;
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readable(const QColor& ink, const QColor& background, double ratio) {
    const QColor target = contrast(Qt::black, background) >= contrast(Qt::white, background)
                              ? QColor(Qt::black)
                              : QColor(Qt::white);
    QColor moved = ink;
    for (double amount = 0.05; contrast(moved, background) < ratio && amount <= 1.0; amount += 0.05)
        moved = mix(ink, target, amount);
    return moved;
}

QColor accentBehind(const QColor& accent, const QColor& label, double ratio) {
    const bool lightLabel = luminance(label) > 0.5;
    const QColor target = lightLabel ? QColor(Qt::black) : QColor(Qt::white);
    // A button shades its fill, lighter at the top: the label must read on the lightest (or,
    // for a dark label, the darkest) part of it.
    // Some styles also take a quarter of a dark fill's saturation (Fusion does).
    const auto worstPart = [lightLabel](const QColor& fill) {
        if (!lightLabel)
            return fill.darker(buttonShading);
        QColor part = fill.lighter(buttonShading);
        part.setHsv(part.hue(), part.saturation() * 3 / 4, part.value());
        return part;
    };
    QColor fill = accent;
    for (double amount = 0.05; contrast(label, worstPart(fill)) < ratio && amount <= 1.0;
         amount += 0.05)
        fill = mix(accent, target, amount);
    return fill;
}

QColor accentLabel(const QPalette& palette) {
    return palette.color(QPalette::Active, QPalette::HighlightedText);
}

QColor accentFill(const QPalette& palette) {
    return accentBehind(palette.color(QPalette::Active, QPalette::Highlight), accentLabel(palette),
                        textTarget(palette));
}

bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

bool isHighContrast(const QPalette& palette) {
    return contrast(palette.color(QPalette::Active, QPalette::WindowText),
                    palette.color(QPalette::Active, QPalette::Window)) >= highContrastPalette;
}

double textTarget(const QPalette& palette) {
    return isHighContrast(palette) ? highContrastText : textContrast;
}

QColor color(TextTone tone, const QPalette& palette) {
    const bool dark = isDark(palette);
    const QColor window = palette.color(QPalette::Window);
    const double ratio = textTarget(palette) * panelMargin;
    switch (tone) {
    case TextTone::Primary:
        return palette.color(QPalette::WindowText);
    case TextTone::Secondary:
        // A high-contrast theme asks for no dimmed text at all.
        if (isHighContrast(palette))
            return palette.color(QPalette::WindowText);
        // Dimmer than the text, but never below the contrast a text needs.
        return readable(mix(palette.color(QPalette::WindowText), window, dark ? 0.35 : 0.4), window,
                        ratio);
    case TextTone::Good:
        return readable(dark ? QColor(0x5c, 0xd6, 0x73) : QColor(0x1b, 0x7d, 0x36), window, ratio);
    case TextTone::Attention:
        return readable(dark ? QColor(0xff, 0xa0, 0x45) : QColor(0xb8, 0x52, 0x00), window, ratio);
    }
    return palette.color(QPalette::WindowText);
}

TextTone tone(StateTone stateTone) {
    switch (stateTone) {
    case StateTone::Good:
        return TextTone::Good;
    case StateTone::Attention:
        return TextTone::Attention;
    case StateTone::Primary:
        return TextTone::Primary;
    }
    return TextTone::Primary;
}

QColor tint(TextTone tone, double opacity, const QPalette& palette) {
    // Orange is the true orange here, not the darker text shade: the panel only tints.
    const QColor ink =
        tone == TextTone::Attention ? QColor(0xff, 0x95, 0x00) : color(tone, palette);
    return mix(palette.color(QPalette::Window), ink, opacity);
}

QColor linkColor(const QPalette& palette) {
    return readable(palette.color(QPalette::Active, QPalette::Link),
                    palette.color(QPalette::Active, QPalette::Window),
                    textTarget(palette) * panelMargin);
}

QColor focusRingColor(const QPalette& palette) {
    return readable(palette.color(QPalette::Active, QPalette::Highlight),
                    palette.color(QPalette::Active, QPalette::Window), focusContrast * panelMargin);
}

QColor wellColor(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    return isDark(palette) ? mix(window, Qt::black, 0.3) : mix(window, Qt::black, 0.06);
}

} // namespace zindle::TextStyles
