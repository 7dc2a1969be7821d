/*
 * Paints a progress bar through the widget style and tells assistive technology its value at a
 * slower pace. setFraction() asks for a repaint on each change, then calls exposeNow() or leaves
 * that to a single-shot timer. exposeNow() stores the percentage that the accessible interface
 * reads, so a screen reader that asks gets the value it was last told.
 */
#include "app/ProgressMeter.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLocale>
#include <QStyleOptionProgressBar>
#include <QStylePainter>
#include <algorithm>
#include <cmath>

namespace zindle {

namespace {

// Finer than percent, so the bar moves more smoothly: 0.4237 is drawn as 424 of 1000.
constexpr int steps = 1000;

class MeterAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit MeterAccessible(ProgressMeter* meter)
        : QAccessibleWidget(meter, QAccessible::ProgressBar) {}

    // The caller gets a bare pointer, so it must be cast to the value interface first; with two
    // base classes, `this` alone could point at the wrong part.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            //: A percentage, as the language writes one ("42 %" in German, with a no-break space).
            return QCoreApplication::translate("Progress", "%1%")
                .arg(QLocale().toString(meter()->exposedPercent()));
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return meter()->exposedPercent(); }
    // The value is read-only to assistive technology.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 0; }

private:
    ProgressMeter* meter() const { return static_cast<ProgressMeter*>(widget()); }
};

// The name must match the class with its namespace, or the meter loses its value interface. A null
// result lets Qt try other factories.
QAccessibleInterface* meterInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("zindle::ProgressMeter"))
        return new MeterAccessible(static_cast<ProgressMeter*>(object));
    return nullptr;
}

} // namespace

ProgressMeter::ProgressMeter(QWidget* parent) : QWidget(parent) {
    // The static makes the first meter install the factory once for all of them.
    static const bool installed = (QAccessible::installFactory(meterInterface), true);
    Q_UNUSED(installed);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_due.setSingleShot(true);
    connect(&m_due, &QTimer::timeout, this, &ProgressMeter::exposeNow);
}

void ProgressMeter::setFraction(double fraction) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction == m_fraction)
        return;
    m_fraction = fraction;
    update();
    // Before the first telling the clock is invalid and counts as a full pace, so the first change
    // is told at once. A change 300 ms after a telling starts a 700 ms wait; later changes in that
    // time only update the fraction, and the timer tells the newest.
    const qint64 since = m_sinceExposed.isValid() ? m_sinceExposed.elapsed() : pace;
    if (since >= pace)
        exposeNow();
    else if (!m_due.isActive())
        m_due.start(int(pace - since));
}

// Stopping the timer keeps a direct call from being followed by a second telling. The percentage
// is stored before the event goes out, since listeners may read it back. exposed() is emitted even
// when the rounded percentage is unchanged.
void ProgressMeter::exposeNow() {
    m_due.stop();
    m_sinceExposed.start();
    const int percent = int(std::lround(m_fraction * 100));
    if (percent != m_exposedPercent) {
        m_exposedPercent = percent;
        QAccessibleValueChangeEvent event(this, percent);
        QAccessible::updateAccessibility(&event);
    }
    Q_EMIT exposed();
}

QSize ProgressMeter::sizeHint() const {
    ensurePolished();
    QStyleOptionProgressBar option;
    option.initFrom(this);
    option.state |= QStyle::State_Horizontal;
    const int chunk = style()->pixelMetric(QStyle::PM_ProgressBarChunkWidth, &option, this);
    const QSize inner(chunk * 7 + fontMetrics().horizontalAdvance(QLatin1Char('0')) * 4,
                      fontMetrics().height() + 8);
    return style()->sizeFromContents(QStyle::CT_ProgressBar, &option, inner, this);
}

// Lets a layout squeeze the bar down to a square as high as the size hint.
QSize ProgressMeter::minimumSizeHint() const {
    return {sizeHint().height(), sizeHint().height()};
}

void ProgressMeter::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    option.initFrom(this);
    option.state |= QStyle::State_Horizontal;
    option.minimum = 0;
    option.maximum = steps;
    option.progress = int(std::lround(m_fraction * steps));
    option.textVisible = false;
    painter.drawControl(QStyle::CE_ProgressBar, option);
}

} // namespace zindle
