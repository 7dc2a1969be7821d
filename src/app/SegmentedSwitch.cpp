/*
 * Two checkable buttons in an exclusive group act as one off/on choice, and which of them is
 * checked is the switch's whole state. A change by click or by setOn() reaches markChosen()
 * through the group's buttonToggled, which restyles both segments. toggledByUser comes from the
 * buttons' clicked signals instead, so an owner can call setOn() from its own update code without
 * hearing its value back.
 */
#include "app/SegmentedSwitch.h"

#include "app/TextStyles.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace zindle {

namespace {
QPushButton* makeSegment(const QString& text, const QString& group, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setAccessibleName(text);
    // The description names the choice the segment belongs to, since its own text gives just one
    // of the two values.
    button->setAccessibleDescription(group);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}
} // namespace

SegmentedSwitch::SegmentedSwitch(const QString& label, const QString& offText,
                                 const QString& onText, QWidget* parent)
    : QWidget(parent), m_off(makeSegment(offText, label, this)),
      m_on(makeSegment(onText, label, this)), m_group(new QButtonGroup(this)) {
    setAccessibleName(label);
    m_group->setExclusive(true);
    m_group->addButton(m_off);
    m_group->addButton(m_on);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_off);
    layout->addWidget(m_on);
    // An exclusive group starts with nothing checked, so one segment is chosen here. The group's
    // signal is not connected yet, hence the direct call to markChosen().
    m_off->setChecked(true);
    markChosen();
    connect(m_group, &QButtonGroup::buttonToggled, this, &SegmentedSwitch::markChosen);
    // clicked, not toggled: only the user's choice goes out, not setOn().
    connect(m_off, &QPushButton::clicked, this, [this] { Q_EMIT toggledByUser(false); });
    // A click on the segment that is already chosen emits too, so receivers must accept the same
    // value twice.
    connect(m_on, &QPushButton::clicked, this, [this] { Q_EMIT toggledByUser(true); });
}

void SegmentedSwitch::markChosen() {
    // The chosen segment is filled with the accent colour and bold, so the choice reads at a
    // glance, even while the switch is disabled.
    const QPalette app = QApplication::palette(this);
    for (QPushButton* b : {m_off, m_on}) {
        QFont f = b->font();
        f.setBold(b->isChecked());
        b->setFont(f);
        // Starting from the application's palette each time removes the accent from a segment that
        // is no longer chosen.
        QPalette p = app;
        if (b->isChecked()) {
            p.setColor(QPalette::Button, TextStyles::accentFill(app));
            p.setColor(QPalette::ButtonText, TextStyles::accentLabel(app));
        }
        b->setPalette(p);
    }
}

// markChosen() sets palettes on the two buttons and not on this widget, so it does not bring this
// event back.
void SegmentedSwitch::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        markChosen();
}

bool SegmentedSwitch::isOn() const {
    return m_on->isChecked();
}

// Checking one segment makes the group uncheck the other; if it is checked already, nothing
// changes.
void SegmentedSwitch::setOn(bool on) {
    (on ? m_on : m_off)->setChecked(true);
}

} // namespace zindle
