#include "app/SegmentedSwitch.h"

#include "app/FocusRing.h"
#include "app/TextStyles.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>

namespace zindle {

namespace {

// The switch itself is a group to assistive technology; its segments are radio buttons already.
QAccessibleInterface* switchAsGroup(const QString& className, QObject* object) {
    if (className == QLatin1String("zindle::SegmentedSwitch") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    return nullptr;
}

SwitchSegment* makeSegment(const QString& text, const QString& group, QWidget* parent) {
    auto* button = new SwitchSegment(text, parent);
    button->setAccessibleName(text);
    button->setAccessibleDescription(group);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

SegmentedSwitch::SegmentedSwitch(const QString& label, const QString& offText,
                                 const QString& onText, QWidget* parent)
    : QWidget(parent), m_off(makeSegment(offText, label, this)),
      m_on(makeSegment(onText, label, this)), m_group(new QButtonGroup(this)) {
    static const bool asGroup = (QAccessible::installFactory(switchAsGroup), true);
    Q_UNUSED(asGroup);
    setAccessibleName(label);
    m_group->setExclusive(true);
    m_group->addButton(m_off);
    m_group->addButton(m_on);
    auto* layout = new QHBoxLayout(this);
    // Room for the focus ring around either segment.
    const int ring = FocusRing::thickness + FocusRing::gap;
    layout->setContentsMargins(ring, ring, ring, ring);
    layout->setSpacing(0);
    layout->addWidget(m_off);
    layout->addWidget(m_on);
    m_off->setChecked(true);
    markChosen();
    connect(m_group, &QButtonGroup::buttonToggled, this, &SegmentedSwitch::markChosen);
    // clicked, not toggled: only the user's choice goes out, not setOn().
    connect(m_off, &QAbstractButton::clicked, this, [this] { Q_EMIT toggledByUser(false); });
    connect(m_on, &QAbstractButton::clicked, this, [this] { Q_EMIT toggledByUser(true); });
}

void SegmentedSwitch::markChosen() {
    // The chosen segment is filled with the accent colour and bold, so the choice reads at a
    // glance, even while the switch is disabled.
    const QPalette app = QApplication::palette(this);
    for (SwitchSegment* b : {m_off, m_on}) {
        QFont f = b->font();
        f.setBold(b->isChecked());
        b->setFont(f);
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
