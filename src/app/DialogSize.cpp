/*
 * Gives a dialog one fixed size: the requested one, widened and then heightened where its layout
 * needs more.
 */
#include "app/DialogSize.h"

#include <QLayout>
#include <QWidget>

namespace zindle::DialogSize {

void fix(QWidget* dialog, QSize size) {
    int width = size.width();
    int height = size.height();
    if (QLayout* layout = dialog->layout()) {
        layout->activate();
        width = qMax(width, layout->totalMinimumSize().width());
        // Wrapped text grows taller as it gets narrower, so the height is worked out for the final
        // width.
        const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                       : layout->totalMinimumSize().height();
        height = qMax(height, needed);
    }
    dialog->setFixedSize(width, height);
}

} // namespace zindle::DialogSize
