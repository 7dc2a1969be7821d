#pragma once

#include <QRadioButton>

namespace zindle {

// One segment of a SegmentedSwitch: a radio button drawn as a push button, so that assistive
// technology and the arrow keys treat the switch as the choice of one of two it is.
class SwitchSegment : public QRadioButton {
    Q_OBJECT

public:
    SwitchSegment(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

} // namespace zindle
