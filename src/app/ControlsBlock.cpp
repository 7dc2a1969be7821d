#include "app/ControlsBlock.h"

#include "app/StyledLabel.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace zindle {

namespace {
constexpr int actionColumnWidth = 130;
constexpr int rowSpacing = 4;
} // namespace

ControlsBlock::ControlsBlock(QWidget* parent)
    : TintedPanel(TextTone::Secondary, 0.10, parent),
      m_heading(new StyledLabel(TextStyle::Headline, TextTone::Primary, this)),
      m_scroll(new QScrollArea(this)), m_table(new QWidget), m_grid(new QGridLayout(m_table)),
      m_note(new StyledLabel(TextStyle::Callout, TextTone::Secondary, this)) {
    setObjectName(QStringLiteral("controlsBlock"));
    m_scroll->setObjectName(QStringLiteral("controlsScroll"));
    m_note->setObjectName(QStringLiteral("controlsNote"));
    m_note->setWrapped(StyledLabel::Lines::Leading);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(rowSpacing);
    m_grid->setColumnMinimumWidth(0, actionColumnWidth);
    m_grid->setColumnStretch(1, 1);
    // The table lies on the panel's tint: the scroll area draws no frame or background of its
    // own, and scrolls only up and down, the inputs wrapping to its width.
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setAccessibleName(tr("Controls"));
    m_scroll->setAccessibleDescription(tr("The game's actions and the inputs bound to them"));
    m_scroll->setWidget(m_table);
    // After setWidget(), which turns the table's own background on.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_table->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(6);
    layout->addWidget(m_heading);
    layout->addWidget(m_scroll);
    layout->addWidget(m_note);
}

void ControlsBlock::setContent(const QString& heading, const QList<ControlLine>& controls,
                               const QString& note, TextStyle noteStyle) {
    m_heading->setText(heading);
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
        m_grid->addWidget(action, m_rows, 0, Qt::AlignTop);
        m_grid->addWidget(inputs, m_rows, 1, Qt::AlignTop);
        ++m_rows;
    }
    m_scroll->setVisible(m_rows > 0);
    // A table that scrolls takes the keyboard's focus, so its arrow and page keys reach every
    // row; one that fits is no stop on the way.
    m_scroll->setFocusPolicy(m_rows > visibleRows ? Qt::StrongFocus : Qt::NoFocus);
    m_scroll->verticalScrollBar()->setValue(0);
    m_note->setTextStyle(noteStyle);
    m_note->setText(note);
    fitTableHeight();
}

void ControlsBlock::resizeEvent(QResizeEvent* event) {
    TintedPanel::resizeEvent(event);
    fitTableHeight();
}

void ControlsBlock::fitTableHeight() {
    if (m_rows == 0)
        return;
    // The rows' own heights for the width they get (wrapped inputs take more than one line),
    // up to the last row shown whole.
    const int width =
        std::max(m_scroll->width() - m_scroll->verticalScrollBar()->sizeHint().width(),
                 actionColumnWidth * 2);
    const int full = m_grid->hasHeightForWidth() ? m_grid->totalHeightForWidth(width)
                                                 : m_grid->totalSizeHint().height();
    int shown = 0;
    for (int row = 0; row < std::min(m_rows, visibleRows); ++row) {
        const QLayoutItem* action = m_grid->itemAtPosition(row, 0);
        const QLayoutItem* inputs = m_grid->itemAtPosition(row, 1);
        const int inputsWidth =
            std::max(width - actionColumnWidth - m_grid->horizontalSpacing(), 1);
        const int height = std::max({action->sizeHint().height(),
                                     action->widget()->heightForWidth(actionColumnWidth),
                                     inputs->widget()->heightForWidth(inputsWidth)});
        shown += height + (row > 0 ? rowSpacing : 0);
    }
    m_scroll->setFixedHeight(m_rows <= visibleRows ? full : shown);
}

} // namespace zindle
