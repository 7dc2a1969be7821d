/*
 * Keeps a label's font, colours and shown text in step with its style, tone and width. The setters
 * store what is wanted and apply it; resizing and font changes work it out again from the stored
 * full text, since text() may already be shortened. Outside text is elided word by word, while
 * fitted text is cut after the reserved lines and appears only once reserveLines() has been
 * called. Both write the same label text, so a label should use one or the other.
 */
#include "app/StyledLabel.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QTextLayout>
#include <algorithm>

namespace zindle {

StyledLabel::StyledLabel(TextStyle style, TextTone tone, QWidget* parent)
    : QLabel(parent), m_style(style), m_tone(tone) {
    // Markup in a text is shown literally rather than interpreted.
    setTextFormat(Qt::PlainText);
    applyLook();
}

void StyledLabel::setTone(TextTone tone) {
    if (m_tone == tone)
        return;
    m_tone = tone;
    applyLook();
}

void StyledLabel::setBold(bool bold) {
    m_bold = bold;
    applyLook();
}

void StyledLabel::setMonospaced(bool monospaced) {
    m_monospaced = monospaced;
    applyLook();
}

void StyledLabel::setTextStyle(TextStyle style) {
    m_style = style;
    applyLook();
}

void StyledLabel::setWrapped(Lines lines) {
    setWordWrap(true);
    setAlignment((lines == Lines::Centred ? Qt::AlignHCenter : Qt::AlignLeading) | Qt::AlignTop);
}

void StyledLabel::setOutsideText(const QString& text) {
    m_outsideText = text;
    showOutsideText();
}

void StyledLabel::showOutsideText() {
    // QLabel's indent is negative by default, hence the floor of 0: contents 200 wide with margin
    // 4 and indent -1 leave 192.
    const int width = contentsRect().width() - 2 * margin() - std::max(indent(), 0);
    const QFontMetrics metrics(font());
    // Splitting keeps empty parts, so runs of spaces survive the join.
    QStringList words = m_outsideText->split(QLatin1Char(' '));
    for (QString& word : words) {
        if (metrics.horizontalAdvance(word) > width)
            word = metrics.elidedText(word, Qt::ElideRight, std::max(width, 1));
    }
    const QString shown = words.join(QLatin1Char(' '));
    if (shown != text())
        setText(shown);
}

void StyledLabel::reserveLines(int lines) {
    m_reservedLines = lines;
    fixReservedHeight();
    showFittedText();
}

void StyledLabel::fixReservedHeight() {
    if (m_reservedLines <= 0)
        return;
    // As high as the label lays out that many lines, which is more than as many line spacings
    // in a font whose lines overlap (a negative leading).
    const QString lines = QStringList(m_reservedLines, QStringLiteral("x")).join(QLatin1Char('\n'));
    const int height = fontMetrics().boundingRect(QRect(0, 0, 1000, 1000), 0, lines).height();
    const QMargins m = contentsMargins();
    setFixedHeight(height + 2 * margin() + m.top() + m.bottom());
}

void StyledLabel::setFittedText(const QString& text) {
    m_fittedText = text;
    showFittedText();
}

void StyledLabel::showFittedText() {
    if (m_reservedLines <= 0)
        return;
    // Kept at 1 or more, as a label not yet laid out may have no width.
    const int width = std::max(contentsRect().width() - 2 * margin(), 1);
    const QFontMetrics metrics(font());
    QString shown = m_fittedText;
    QTextLayout layout(m_fittedText, font());
    layout.beginLayout();
    int lines = 0;
    int lastStart = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (++lines == m_reservedLines)
            lastStart = line.textStart();
    }
    layout.endLayout();
    if (lines > m_reservedLines)
        shown = m_fittedText.left(lastStart) +
                metrics.elidedText(m_fittedText.mid(lastStart), Qt::ElideRight, width);
    setToolTip(shown == m_fittedText ? QString() : m_fittedText);
    if (shown != text())
        setText(shown);
}

// Outside text lets the label shrink to the width of one ellipsis, so a long word cannot widen the
// window.
QSize StyledLabel::minimumSizeHint() const {
    const QSize own = QLabel::minimumSizeHint();
    if (!m_outsideText)
        return own;
    return {fontMetrics().horizontalAdvance(QChar(0x2026)), own.height()};
}

void StyledLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // Only the width affects where text is cut, so changes of height alone are ignored.
    if (event->size().width() != event->oldSize().width()) {
        if (m_outsideText)
            showOutsideText();
        showFittedText();
    }
}

void StyledLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // Runs during applyLook() too, because its setFont() delivers this event and the new font
    // changes every measurement.
    if (event->type() == QEvent::FontChange) {
        if (m_outsideText)
            showOutsideText();
        fixReservedHeight();
        showFittedText();
    }
    // applyLook() itself causes font and palette changes; the flag keeps them from calling it
    // again.
    if (!m_applying &&
        (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
         event->type() == QEvent::ApplicationFontChange ||
         event->type() == QEvent::ApplicationPaletteChange))
        applyLook();
}

void StyledLabel::applyLook() {
    m_applying = true;
    // The font is built afresh from the style each time, so turning bold off needs no step of its
    // own.
    QFont f = m_monospaced ? TextStyles::monospacedFont(m_style) : TextStyles::font(m_style);
    if (m_bold)
        f.setBold(true);
    if (font() != f)
        setFont(f);
    // The tone is worked out from the application's palette: this label's own palette already
    // carries the tone.
    const QPalette base = QApplication::palette(this);
    const QColor ink = TextStyles::color(m_tone, base);
    QPalette p = palette();
    const QColor link = TextStyles::linkColor(base);
    if (p.color(QPalette::WindowText) != ink || p.color(QPalette::Link) != link) {
        p.setColor(QPalette::WindowText, ink);
        p.setColor(QPalette::Text, ink);
        p.setColor(QPalette::Link, link);
        setPalette(p);
    }
    m_applying = false;
}

} // namespace zindle
