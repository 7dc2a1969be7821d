#pragma once

#include "view/DesktopRules.h"

#include <QMessageBox>

namespace zindle {

// A message box that tells `notice` and closes with OK; its text can be selected and copied
// (it holds a path or an address). It deletes itself once closed.
class NoticeBox : public QMessageBox {
    Q_OBJECT

public:
    NoticeBox(const DesktopRules::Notice& notice, QWidget* parent);

    // Opens a box for `notice` over `parent` without waiting for it.
    static NoticeBox* tell(const DesktopRules::Notice& notice, QWidget* parent);
};

} // namespace zindle
