/*
 * Draws a ring of fading spokes and turns it by one spoke at each timer tick. Showing the widget
 * starts the timer and hiding it stops it; the step is kept, so the ring resumes where it stood.
 */
#include "app/BusyIndicator.h"

#include <QPainter>
#include <QTimerEvent>

namespace zindle {

namespace {
constexpr int spokes = 12;
// Twelve steps of 80 ms make one turn in 960 ms.
constexpr int frameMs = 80;
} // namespace

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(tr("Working"));
}

QSize BusyIndicator::sizeHint() const {
    const int side = qMax(16, fontMetrics().height());
    return {side, side};
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = qMin(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    QColor ink = palette().color(QPalette::WindowText);
    QPen pen(ink, qMax(1.5, side / 10.0), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < spokes; ++i) {
        // The spoke at the current step is darkest; the ones behind it fade out.
        const int age = (m_step - i + spokes) % spokes;
        // With m_step 2, spoke 11 has age (2 - 11 + 12) % 12 = 3 and alpha of about 0.8. The
        // oldest, age 11, still has 0.25, so no spoke vanishes.
        ink.setAlphaF(float(1.0 - 0.75 * age / (spokes - 1)));
        pen.setColor(ink);
        painter.setPen(pen);
        painter.save();
        painter.rotate(360.0 * i / spokes);
        // The outer end at 0.42 plus half a pen width of 0.05 stays within half the side, so the
        // round caps are not clipped.
        painter.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.42));
        painter.restore();
    }
}

void BusyIndicator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_timer.start(frameMs, this);
}

void BusyIndicator::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer.stop();
}

void BusyIndicator::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_timer.timerId())
        return QWidget::timerEvent(event);
    m_step = (m_step + 1) % spokes;
    update();
}

} // namespace zindle
