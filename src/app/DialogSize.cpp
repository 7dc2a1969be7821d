/*
 * Measures the height a dialog's layout needs at the given width and fixes the larger of that and
 * the requested height.
 */
#include "app/DialogSize.h"

#include <QLayout>
#include <QWidget>

namespace zindle::DialogSize {

void fix(QWidget* dialog, QSize size) {
    int height = size.height();
    if (QLayout* layout = dialog->layout()) {
        layout->activate();
        const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(size.width())
                                                       : layout->totalMinimumSize().height();
        // A request of 400 by 300 whose layout needs 340 becomes 400 by 340.
        height = qMax(height, needed);
    }
    dialog->setFixedSize(size.width(), height);
}

} // namespace zindle::DialogSize
