/*
 * Lays out a heading, a two-column grid and a note once, then refills them on demand. The
 * constructor sets up the frame and the grid's columns; setContent discards the previous rows and
 * makes two labels for each control, so it can be called again with a list of another length.
 */
#include "app/ControlsBlock.h"

#include "app/StyledLabel.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <memory>

namespace zindle {

namespace {
constexpr int actionColumnWidth = 130;
} // namespace

ControlsBlock::ControlsBlock(QWidget* parent)
    : TintedPanel(TextTone::Secondary, 0.10, parent),
      m_heading(new StyledLabel(TextStyle::Headline, TextTone::Primary, this)),
      m_table(new QWidget(this)), m_grid(new QGridLayout(m_table)),
      m_note(new StyledLabel(TextStyle::Callout, TextTone::Secondary, this)) {
    setObjectName(QStringLiteral("controlsBlock"));
    m_note->setObjectName(QStringLiteral("controlsNote"));
    m_note->setWrapped(StyledLabel::Lines::Leading);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(4);
    m_grid->setColumnMinimumWidth(0, actionColumnWidth);
    m_grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(6);
    layout->addWidget(m_heading);
    layout->addWidget(m_table);
    layout->addWidget(m_note);
}

void ControlsBlock::setContent(const QString& heading, const QList<ControlLine>& controls,
                               const QString& note, TextStyle noteStyle) {
    m_heading->setText(heading);
    // takeAt gives null once the grid is empty, which ends the loop. Taking an item does not
    // delete its widget, so both are owned here and the old labels are gone before new ones fill
    // the same cells.
    while (auto item = std::unique_ptr<QLayoutItem>(m_grid->takeAt(0)))
        std::unique_ptr<QWidget> row(item->widget());
    m_rows = 0;
    for (const ControlLine& line : controls) {
        auto* action = new StyledLabel(TextStyle::Callout, TextTone::Primary, m_table);
        action->setText(line.action);
        action->setWrapped(StyledLabel::Lines::Leading);
        action->setFixedWidth(actionColumnWidth);
        auto* inputs = new StyledLabel(TextStyle::Callout, TextTone::Secondary, m_table);
        inputs->setText(line.inputs);
        inputs->setWrapped(StyledLabel::Lines::Leading);
        // Top alignment keeps the first lines level when one text wraps further than the other.
        m_grid->addWidget(action, m_rows, 0, Qt::AlignTop);
        m_grid->addWidget(inputs, m_rows, 1, Qt::AlignTop);
        ++m_rows;
    }
    // With an empty list the hidden table takes no room in the layout.
    m_table->setVisible(m_rows > 0);
    m_note->setTextStyle(noteStyle);
    m_note->setText(note);
}

} // namespace zindle
