#pragma once

#include <QString>

namespace zindle {

// A two-button question: the headline, the explanation, the button that goes ahead and the one
// that leaves everything as it is.
struct Confirmation {
    QString title;
    QString message;
    QString acceptText;
    QString cancelText;
    bool acceptIsDestructive = false;
    bool acceptIsDefault = true; // Return goes ahead; otherwise Return cancels
};

} // namespace zindle
