#pragma once

#include <QString>

namespace zindle {

// The one main button of the window.
struct MainButton {
    enum class Kind { Play, Cancel, Stop };

    Kind kind = Kind::Play;
    QString title;
    bool enabled = true;
};

} // namespace zindle
