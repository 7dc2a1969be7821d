#pragma once

#include "app/TintedPanel.h"

#include <QString>

class QPushButton;
class QVBoxLayout;

namespace zindle {

class SelectableText;
class StyledLabel;
struct MainWindowContent;

// The account of the game's last abnormal end: the cause in plain words, the engine's last
// error, and the full report, selectable, collapsed to a few lines while long, with a button
// that copies it.
class FailureBox : public TintedPanel {
    Q_OBJECT

public:
    explicit FailureBox(QWidget* parent = nullptr);

    // Shows the failure part of `content`.
    void setFailure(const MainWindowContent& content);
    // The whole report, as the copy button copies it.
    QString report() const;
    // What the box shows of it.
    QString shownText() const;
    bool isCollapsed() const { return m_collapses && !m_expanded; }

Q_SIGNALS:
    void verifyAndRepairRequested();

private:
    void build();
    void applyCollapse();

    QVBoxLayout* m_layout;
    // Made with the first failure.
    StyledLabel* m_cause = nullptr;
    StyledLabel* m_engineError = nullptr;
    SelectableText* m_text = nullptr;
    QPushButton* m_details;
    QPushButton* m_copy;
    QPushButton* m_verifyRepair;
    QString m_report;
    bool m_collapses = false;
    bool m_expanded = false;
    QString m_showDetailsText;
    QString m_hideDetailsText;
};

} // namespace zindle
