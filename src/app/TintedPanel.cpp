/*
 * Paints a rounded panel whose colour is mixed from the current palette at every paint, so a
 * palette change leaves no stored colour out of date.
 */
#include "app/TintedPanel.h"

#include <QPainter>
#include <QPainterPath>

namespace zindle {

namespace {
constexpr double cornerRadius = 10.0;
} // namespace

TintedPanel::TintedPanel(TextTone tone, double opacity, QWidget* parent)
    : QWidget(parent), m_tone(tone), m_opacity(opacity) {}

void TintedPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(TextStyles::tint(m_tone, m_opacity, palette()));
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
}

} // namespace zindle
