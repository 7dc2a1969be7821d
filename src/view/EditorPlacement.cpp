/*
 * Sizes a small window to fit the screen, builds one rectangle for each corner and picks the one
 * that overlaps the launcher least, or lies farthest from it on a tie.
 */
#include "view/EditorPlacement.h"

#include <QList>
#include <algorithm>

namespace zindle::EditorPlacement {

QRect awayFrom(const QRect& launcher, const QRect& screen) {
    // A 1920 pixel wide screen gives 480 by 270, and a 2560 wide one 640 by 360; the outer min()
    // keeps the width within a screen narrower than smallestWidth.
    const int width = std::min(std::max(screen.width() / 4, smallestWidth), screen.width());
    const int height = std::min(width * 9 / 16, screen.height());
    const QRect inner = screen.adjusted(margin, margin, -margin, -margin);
    const QSize size(std::min(width, inner.width()), std::min(height, inner.height()));
    const int left = inner.left();
    // QRect's right() is left plus width minus one, hence the added one here and for bottom.
    const int right = inner.right() - size.width() + 1;
    const int top = inner.top();
    const int bottom = inner.bottom() - size.height() + 1;
    // Of equal corners, the first: the bottom right is where least goes on.
    const QList<QRect> corners = {QRect(QPoint(right, bottom), size),
                                  QRect(QPoint(left, bottom), size),
                                  QRect(QPoint(right, top), size), QRect(QPoint(left, top), size)};
    // The corner that the launcher covers least; of equals, the one farthest from its middle.
    const auto covered = [&launcher](const QRect& r) {
        const QRect both = r.intersected(launcher);
        return qint64(both.width()) * both.height();
    };
    const auto distance = [&launcher](const QRect& r) {
        const QPoint d = r.center() - launcher.center();
        return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
    };
    return *std::min_element(corners.begin(), corners.end(), [&](const QRect& a, const QRect& b) {
        if (covered(a) != covered(b))
            return covered(a) < covered(b);
        // Greater-than makes min_element() prefer the larger distance; on a full tie it keeps the
        // earlier corner.
        return distance(a) > distance(b);
    });
}

} // namespace zindle::EditorPlacement
