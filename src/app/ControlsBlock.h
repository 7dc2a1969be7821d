#pragma once

#include "app/TintedPanel.h"
#include "project/ControlLine.h"
#include "view/TextStyle.h"

#include <QList>

class QGridLayout;

namespace zindle {

class StyledLabel;

// The game's controls: one row per action with its inputs, and a note under them.
class ControlsBlock : public TintedPanel {
    Q_OBJECT

public:
    explicit ControlsBlock(QWidget* parent = nullptr);

    void setContent(const QString& heading, const QList<ControlLine>& controls, const QString& note,
                    TextStyle noteStyle);

    int rowCount() const { return m_rows; }

private:
    StyledLabel* m_heading;
    QWidget* m_table;
    QGridLayout* m_grid;
    StyledLabel* m_note;
    int m_rows = 0;
};

} // namespace zindle
