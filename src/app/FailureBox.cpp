/*
 * Shows the failure part of a MainWindowContent as texts above a row of buttons. The constructor
 * makes only the buttons; the first setFailure() has build() make the texts, and later calls
 * refill the same widgets. Whether the report is collapsed follows from two flags, one taken from
 * the content and one flipped by the details button, and applyCollapse() carries the result to the
 * screen.
 */
#include "app/FailureBox.h"

#include "app/SelectableText.h"
#include "app/StyledLabel.h"
#include "view/FailureRules.h"
#include "view/MainWindowContent.h"
#include "view/MainWindowRules.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zindle {

FailureBox::FailureBox(QWidget* parent)
    : TintedPanel(TextTone::Attention, 0.15, parent), m_details(new QPushButton(this)),
      m_copy(new QPushButton(this)), m_verifyRepair(new QPushButton(this)) {
    setObjectName(QStringLiteral("failureBox"));
    m_details->setObjectName(QStringLiteral("reportDetailsButton"));
    m_copy->setObjectName(QStringLiteral("copyReportButton"));
    m_verifyRepair->setObjectName(QStringLiteral("verifyRepairButton"));
    m_verifyRepair->setAccessibleDescription(
        tr("Checks the installed files and restores the missing ones"));
    // Stays hidden until setFailure() gets content that has a text for it.
    m_verifyRepair->hide();
    m_details->setAccessibleDescription(tr("Shows or hides the whole report"));
    m_copy->setAccessibleDescription(tr("Puts the whole report on the clipboard"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(12, 12, 12, 12);
    m_layout->setSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(m_details);
    buttons->addWidget(m_copy);
    buttons->addWidget(m_verifyRepair);
    buttons->addStretch();
    m_layout->addLayout(buttons);
    // setText replaces whatever the clipboard held with exactly the report.
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(report()); });
    // The box repairs nothing itself: the click leaves as its own signal, for its owner to act on.
    connect(m_verifyRepair, &QPushButton::clicked, this, &FailureBox::verifyAndRepairRequested);
    connect(m_details, &QPushButton::clicked, this, [this] {
        m_expanded = !m_expanded;
        applyCollapse();
    });
}

void FailureBox::build() {
    // The texts are made with the first failure: building them cost the window's start-up a
    // millisecond and a half for a box that most starts never show.
    m_cause = new StyledLabel(TextStyle::Body, TextTone::Primary, this);
    m_cause->setObjectName(QStringLiteral("failureCause"));
    m_cause->setWrapped(StyledLabel::Lines::Leading);
    m_cause->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_engineError = new StyledLabel(TextStyle::Caption, TextTone::Primary, this);
    m_engineError->setObjectName(QStringLiteral("engineError"));
    m_engineError->setMonospaced(true);
    m_engineError->setWrapped(StyledLabel::Lines::Leading);
    m_engineError->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text = new SelectableText(this);
    m_text->setObjectName(QStringLiteral("failureReport"));
    m_text->setAccessibleName(tr("Failure report"));
    m_text->setAccessibleDescription(tr("What happened, with the last lines of the log"));
    // The constructor has already put the button row in the layout, so the texts go in at 0, 1 and
    // 2 to stand above it.
    m_layout->insertWidget(0, m_cause);
    m_layout->insertWidget(1, m_engineError);
    m_layout->insertWidget(2, m_text);
    // Made last, it would come last in the Tab order; it belongs after whatever precedes the box
    // (Qt places it after that widget's own children), so before the buttons.
    QWidget::setTabOrder(previousInFocusChain(), m_text);
}

void FailureBox::setFailure(const MainWindowContent& c) {
    // build() makes all three texts together, so m_text alone tells whether it has run; a second
    // run would add duplicates.
    if (!m_text)
        build();
    m_cause->setText(c.failureCause.value_or(QString()));
    m_cause->setVisible(c.failureCause.has_value());
    m_engineError->setText(c.engineError.value_or(QString()));
    m_engineError->setVisible(c.engineError.has_value());

    const QString report = c.failureReport.value_or(QString());
    // Compared before m_report is overwritten. Setting the same report again leaves it open if the
    // user had expanded it; a different one closes it.
    if (report != m_report)
        m_expanded = false; // every new report starts collapsed
    m_report = report;
    // The box shows what shownReport() makes of the report, while m_report keeps the text as it
    // came for the copy button.
    m_text->setText(MainWindowRules::shownReport(report));
    m_text->setVisible(c.failureReport.has_value());
    m_copy->setText(c.copyText);
    m_copy->setAccessibleName(tr("Copy the failure report"));
    m_copy->setVisible(c.failureReport.has_value());
    m_verifyRepair->setText(c.verifyRepairText.value_or(QString()));
    m_verifyRepair->setAccessibleName(c.verifyRepairText.value_or(QString()));
    m_verifyRepair->setVisible(c.verifyRepairText.has_value());
    m_collapses = c.reportCollapses;
    m_showDetailsText = c.showDetailsText;
    m_hideDetailsText = c.hideDetailsText;
    // Comes last because it reads the text's visibility, the collapse flag and the button words
    // set above.
    applyCollapse();
}

// Needs the texts from build(), and must run again whenever either flag or the button words
// change.
void FailureBox::applyCollapse() {
    // isVisibleTo(this) asks whether the text would show if the box did, so the answer holds even
    // while the box itself is hidden; isVisible() would be false then.
    m_details->setVisible(m_collapses && m_text->isVisibleTo(this));
    m_details->setText(isCollapsed() ? m_showDetailsText : m_hideDetailsText);
    m_details->setAccessibleName(m_details->text());
    if (isCollapsed()) {
        const QMargins m = m_text->contentsMargins();
        // Room for collapsedLines lines plus the margins: with a line spacing of 16 and margins of
        // 4 above and below, n lines get 16n + 8 pixels. The scroll bar reaches the rest.
        m_text->setMaximumHeight(m_text->fontMetrics().lineSpacing() *
                                     FailureRules::collapsedLines +
                                 m.top() + m.bottom());
        m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        // QWIDGETSIZE_MAX is Qt's default maximum, so this lifts the collapsed limit.
        m_text->setMaximumHeight(QWIDGETSIZE_MAX);
        m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

QString FailureBox::report() const {
    return m_report;
}

QString FailureBox::shownText() const {
    // Empty before the first failure, when the text widget does not exist yet.
    return m_text ? m_text->text() : QString();
}

} // namespace zindle
