#pragma once

#include "app/TextStyles.h"

#include <QLabel>
#include <optional>

namespace zindle {

// A label in one of the named text styles and tones. It follows changes of the system font
// and palette, so a switch between light and dark keeps every text legible.
class StyledLabel : public QLabel {
    Q_OBJECT

public:
    // Where a wrapped text's lines sit.
    enum class Lines { Leading, Centred };

    StyledLabel(TextStyle style, TextTone tone, QWidget* parent = nullptr);

    void setTone(TextTone tone);
    TextTone tone() const { return m_tone; }
    void setBold(bool bold);
    void setMonospaced(bool monospaced);
    void setTextStyle(TextStyle style);
    // Plain text that wraps at the label's width.
    void setWrapped(Lines lines);
    // Text from outside (a game's documents) for a wrapped label: a word too wide for the
    // label is shown elided instead of widening the window, and the label asks for no width
    // of its own.
    void setOutsideText(const QString& text);
    // Keeps the label `lines` lines high whatever its text, so that nothing below it moves when
    // the text changes: setFittedText's text is cut at the end of the last line with an
    // ellipsis when it needs more (the whole text is then the tool tip).
    void reserveLines(int lines);
    void setFittedText(const QString& text);
    const QString& fittedText() const { return m_fittedText; }

    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLook();
    // Shows the outside text with every word that does not fit the width elided.
    void showOutsideText();
    void showFittedText();
    void fixReservedHeight();

    TextStyle m_style;
    TextTone m_tone;
    bool m_bold = false;
    bool m_monospaced = false;
    bool m_applying = false;
    std::optional<QString> m_outsideText;
    int m_reservedLines = 0;
    QString m_fittedText;
};

} // namespace zindle
