#pragma once

#include <QSize>

class QWidget;

namespace zindle::DialogSize {

// Fixes a dialog at `size`, taller only when a large system font needs more room for its
// wrapped texts at that width.
void fix(QWidget* dialog, QSize size);

} // namespace zindle::DialogSize
