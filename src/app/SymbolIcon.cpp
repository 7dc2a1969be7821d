#include "app/SymbolIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zindle {

namespace {

// The symbol's outline in a box of side 1.
QPainterPath outline(Symbol symbol) {
    QPainterPath path;
    if (symbol == Symbol::Play) {
        // A triangle pointing right, its weight centred a little right of the middle.
        path.moveTo(0.2, 0.1);
        path.lineTo(0.88, 0.5);
        path.lineTo(0.2, 0.9);
        path.closeSubpath();
    } else {
        path.addRoundedRect(QRectF(0.15, 0.15, 0.7, 0.7), 0.12, 0.12);
    }
    return path;
}

QPixmap draw(const QPainterPath& path, QSize size, qreal ratio, const QColor& ink) {
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width(), size.height());
    painter.fillPath(path, ink);
    return pixmap;
}

} // namespace

QIcon symbolIcon(Symbol symbol, QSize size, qreal devicePixelRatio, const QColor& ink,
                 const QColor& disabledInk) {
    const QPainterPath path = outline(symbol);
    QIcon icon(draw(path, size, devicePixelRatio, ink));
    icon.addPixmap(draw(path, size, devicePixelRatio, disabledInk), QIcon::Disabled);
    return icon;
}

} // namespace zindle
