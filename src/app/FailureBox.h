#pragma once

#include "app/TintedPanel.h"

class QPushButton;

namespace zindle {

class SelectableText;

// The report of the game's last abnormal end, selectable, with a button that copies it.
class FailureBox : public TintedPanel {
    Q_OBJECT

public:
    explicit FailureBox(QWidget* parent = nullptr);

    void setReport(const QString& report, const QString& copyText);
    QString report() const;

    SelectableText* reportView() const { return m_text; }
    QPushButton* copyButton() const { return m_copy; }

private:
    SelectableText* m_text;
    QPushButton* m_copy;
};

} // namespace zindle
