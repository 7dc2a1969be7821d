#pragma once

#include "view/Confirmation.h"

#include <QMessageBox>

namespace zindle {

// A message box that asks `confirmation`, with its go-ahead button and its cancel button (the
// one Escape presses).
class ConfirmationBox : public QMessageBox {
    Q_OBJECT

public:
    ConfirmationBox(const Confirmation& confirmation, QWidget* parent);

    QAbstractButton* acceptButton() const { return m_accept; }
    QAbstractButton* cancelButton() const { return m_cancel; }
    bool wasAccepted() const { return clickedButton() == m_accept; }

private:
    QAbstractButton* m_accept;
    QAbstractButton* m_cancel;
};

} // namespace zindle
