#pragma once

#include "app/TintedPanel.h"

#include <QString>

class QPushButton;
class QVBoxLayout;

namespace zindle {

class SelectableText;

// The report of the game's last abnormal end, selectable, with a button that copies it.
class FailureBox : public TintedPanel {
    Q_OBJECT

public:
    explicit FailureBox(QWidget* parent = nullptr);

    void setReport(const QString& report, const QString& copyText);
    // The whole report, as the copy button copies it.
    QString report() const;
    // What the box shows of it.
    QString shownText() const;

private:
    QVBoxLayout* m_layout;
    SelectableText* m_text = nullptr; // made with the first report
    QPushButton* m_copy;
    QString m_report;
};

} // namespace zindle
