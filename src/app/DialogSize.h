#pragma once

#include <QSize>

class QWidget;

namespace zindle::DialogSize {

// Fixes a dialog at `size`, wider only when its rows of buttons and labels need more (longer
// words in another language, a large system font), and taller when its wrapped texts need more
// room at that width.
void fix(QWidget* dialog, QSize size);

} // namespace zindle::DialogSize
