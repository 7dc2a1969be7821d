#pragma once

#include <QColor>
#include <QIcon>
#include <QSize>

namespace zindle {

// The two filled symbols the main buttons carry.
enum class Symbol { Play, Stop };

// The symbol drawn in `ink` (and in `disabledInk` for the disabled button), `size` logical
// pixels at the given device pixel ratio. Drawn by hand: looking a symbol up in the desktop's
// icon themes scans their folders, which cost the window a tenth of its start-up.
QIcon symbolIcon(Symbol symbol, QSize size, qreal devicePixelRatio, const QColor& ink,
                 const QColor& disabledInk);

} // namespace zindle
