#pragma once

#include "app/TintedPanel.h"
#include "project/ControlLine.h"
#include "view/TextStyle.h"

#include <QList>

class QGridLayout;
class QScrollArea;

namespace zindle {

class StyledLabel;

// The game's controls: one row per action with its inputs, and a note under them. A game with
// many actions keeps the block to a few rows' height, the rest a scroll away, so the window
// does not grow with the game's input map.
class ControlsBlock : public TintedPanel {
    Q_OBJECT

public:
    // Rows shown before the table scrolls.
    static constexpr int visibleRows = 8;

    explicit ControlsBlock(QWidget* parent = nullptr);

    void setContent(const QString& heading, const QList<ControlLine>& controls, const QString& note,
                    TextStyle noteStyle);

    int rowCount() const { return m_rows; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The table's height for the block's width, at most visibleRows rows.
    void fitTableHeight();

    StyledLabel* m_heading;
    QScrollArea* m_scroll;
    QWidget* m_table;
    QGridLayout* m_grid;
    StyledLabel* m_note;
    int m_rows = 0;
};

} // namespace zindle
