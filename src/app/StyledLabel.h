#pragma once

#include "app/TextStyles.h"

#include <QLabel>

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

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyLook();

    TextStyle m_style;
    TextTone m_tone;
    bool m_bold = false;
    bool m_monospaced = false;
    bool m_applying = false;
};

} // namespace zindle
