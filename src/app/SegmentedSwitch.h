#pragma once

#include <QWidget>

class QButtonGroup;
class QPushButton;

namespace zindle {

// A two-segment choice between an off and an on value, such as "Windowed" and "Fullscreen".
class SegmentedSwitch : public QWidget {
    Q_OBJECT

public:
    SegmentedSwitch(const QString& label, const QString& offText, const QString& onText,
                    QWidget* parent = nullptr);

    bool isOn() const;
    // Shows `on` without emitting toggledByUser.
    void setOn(bool on);

    QPushButton* offButton() const { return m_off; }
    QPushButton* onButton() const { return m_on; }

Q_SIGNALS:
    void toggledByUser(bool on);

protected:
    void changeEvent(QEvent* event) override;

private:
    void markChosen();

    QPushButton* m_off;
    QPushButton* m_on;
    QButtonGroup* m_group;
};

} // namespace zindle
