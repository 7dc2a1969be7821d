#pragma once

#include "app/SwitchSegment.h"

#include <QWidget>

class QButtonGroup;

namespace zindle {

// A two-segment choice between an off and an on value, such as "Windowed" and "Fullscreen". To
// assistive technology it is a group named by `label` holding two radio buttons.
class SegmentedSwitch : public QWidget {
    Q_OBJECT

public:
    SegmentedSwitch(const QString& label, const QString& offText, const QString& onText,
                    QWidget* parent = nullptr);

    bool isOn() const;
    // Shows `on` without emitting toggledByUser.
    void setOn(bool on);

    SwitchSegment* offButton() const { return m_off; }
    SwitchSegment* onButton() const { return m_on; }

Q_SIGNALS:
    void toggledByUser(bool on);

protected:
    void changeEvent(QEvent* event) override;

private:
    void markChosen();

    SwitchSegment* m_off;
    SwitchSegment* m_on;
    QButtonGroup* m_group;
};

} // namespace zindle
