/*
 * Gives a radio button the look of a push button: the style supplies a push button's size and
 * drawing, while checking and exclusivity stay with QRadioButton.
 */
#include "app/SwitchSegment.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace zindle {

SwitchSegment::SwitchSegment(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

QSize SwitchSegment::sizeHint() const {
    // Polishing can change the font, so it must come before measuring.
    ensurePolished();
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    const QSize label = fontMetrics().size(Qt::TextShowMnemonic, text());
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, label, this);
}

QSize SwitchSegment::minimumSizeHint() const {
    return sizeHint();
}

void SwitchSegment::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    // A checked segment that is not pressed is neither sunken nor raised.
    option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    else if (!isChecked())
        option.state |= QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButton, option);
}

// The whole painted area takes clicks, not just a radio button's indicator and label.
bool SwitchSegment::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

} // namespace zindle
