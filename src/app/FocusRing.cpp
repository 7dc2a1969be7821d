/*
 * Draws a ring around the control that has the focus, building on QFocusFrame. follow() listens to
 * the application's focus changes and hands the ring from control to control, RingStyle sets how
 * far the frame reaches and keeps it on top, and paintEvent() draws the line.
 */
#include "app/FocusRing.h"

#include "app/TextStyles.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <memory>

namespace zindle {

namespace {

// The ring's room around the control and its place above it, whatever the style's own choice.
class RingStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        // 2 + 1 = 3 pixels on each side: the line fills the outer two and the gap is the one left.
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return FocusRing::thickness + FocusRing::gap;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_FocusFrame_AboveWidget)
            return true;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Climbs from window to parent window, so a dialog opened from another dialog of `window` counts
// too. A null widget gives false.
bool ownedBy(const QWidget* window, const QWidget* widget) {
    for (const QWidget* w = widget ? widget->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == window)
            return true;
    return false;
}

} // namespace

FocusRing::FocusRing(QWidget* parent) : QFocusFrame(parent) {
    auto* style = new RingStyle;
    // setStyle() does not take ownership, so the parent link is what frees the style with the
    // ring.
    style->setParent(this);
    setStyle(style);
}

void FocusRing::follow(QWidget* window) {
    // The ring lives beside the control it surrounds, so it goes with a dialog that closes;
    // a new one is made for the next control.
    auto ring = std::make_shared<QPointer<FocusRing>>();
    QObject::connect(
        qApp, &QApplication::focusChanged, window, [window, ring](QWidget*, QWidget* now) {
            // A widget that takes focus by click alone lacks the TabFocus bit and gets no ring.
            const bool control = now && ownedBy(window, now) && (now->focusPolicy() & Qt::TabFocus);
            if (!control) {
                if (*ring)
                    (*ring)->setWidget(nullptr);
                return;
            }
            if (!*ring)
                *ring = new FocusRing(now);
            (*ring)->setWidget(now);
        });
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A pen is centred on its path, so insetting by half the thickness, 1 pixel, keeps the whole
    // line inside the widget instead of clipping its outer half.
    const qreal half = thickness / 2.0;
    painter.setPen(QPen(TextStyles::focusRingColor(QApplication::palette(this)), thickness));
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 3, 3);
}

} // namespace zindle
