#include "app/ConfirmationBox.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>

namespace zindle {

namespace {
constexpr int messageWidth = 380;
} // namespace

ConfirmationBox::ConfirmationBox(const Confirmation& confirmation, QWidget* parent)
    : QMessageBox(parent) {
    setIcon(confirmation.acceptIsDestructive ? QMessageBox::Warning : QMessageBox::Question);
    // The headline stands out above its explanation, as in the desktop's own dialogs.
    setTextFormat(Qt::RichText);
    setText(QStringLiteral("<b>%1</b>").arg(confirmation.title.toHtmlEscaped()));
    setInformativeText(confirmation.message);
    // A message box wraps its text to a narrow column; a spacer across the bottom of its grid
    // gives the message a comfortable line length.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addItem(new QSpacerItem(messageWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    QPushButton* accept = addButton(confirmation.acceptText, confirmation.acceptIsDestructive
                                                                 ? QMessageBox::DestructiveRole
                                                                 : QMessageBox::AcceptRole);
    QPushButton* cancel = addButton(confirmation.cancelText, QMessageBox::RejectRole);
    accept->setAccessibleName(confirmation.acceptText);
    cancel->setAccessibleName(confirmation.cancelText);
    setDefaultButton(confirmation.acceptIsDefault ? accept : cancel);
    setEscapeButton(cancel);
    m_accept = accept;
    m_cancel = cancel;
}

} // namespace zindle
