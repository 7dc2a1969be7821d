/*
 * Fills a message box from a notice and, through tell(), opens it without blocking the caller.
 */
#include "app/NoticeBox.h"

namespace zindle {

NoticeBox::NoticeBox(const DesktopRules::Notice& notice, QWidget* parent) : QMessageBox(parent) {
    setObjectName(QStringLiteral("noticeBox"));
    setIcon(QMessageBox::Information);
    setWindowTitle(notice.title);
    setText(notice.title);
    setInformativeText(notice.text);
    setStandardButtons(QMessageBox::Ok);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAttribute(Qt::WA_DeleteOnClose);
}

// The box must be on the heap because it deletes itself; the returned pointer is good only until
// it closes.
NoticeBox* NoticeBox::tell(const DesktopRules::Notice& notice, QWidget* parent) {
    auto* box = new NoticeBox(notice, parent);
    box->open();
    return box;
}

} // namespace zindle
