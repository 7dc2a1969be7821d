#include "app/FailureBox.h"

#include "app/SelectableText.h"
#include "view/MainWindowRules.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QVBoxLayout>

namespace zindle {

FailureBox::FailureBox(QWidget* parent)
    : TintedPanel(TextTone::Attention, 0.15, parent), m_copy(new QPushButton(this)) {
    setObjectName(QStringLiteral("failureBox"));
    m_copy->setObjectName(QStringLiteral("copyReportButton"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(12, 12, 12, 12);
    m_layout->setSpacing(8);
    m_layout->addWidget(m_copy, 0, Qt::AlignLeft);
    // setText replaces whatever the clipboard held with exactly the report.
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(report()); });
}

void FailureBox::setReport(const QString& report, const QString& copyText) {
    // The text view is made with the first report: building it cost the window's start-up a
    // millisecond and a half for a box that most starts never show.
    if (!m_text) {
        m_text = new SelectableText(this);
        m_text->setObjectName(QStringLiteral("failureReport"));
        m_text->setAccessibleName(QStringLiteral("Failure report"));
        m_layout->insertWidget(0, m_text);
        // Made last, it would come last in the Tab order; it belongs after whatever precedes the
        // box (Qt places it after that widget's own children), so before the button.
        QWidget::setTabOrder(previousInFocusChain(), m_text);
    }
    m_report = report;
    m_text->setText(MainWindowRules::shownReport(report));
    m_copy->setText(copyText);
    m_copy->setAccessibleName(copyText + QStringLiteral(" the failure report"));
}

QString FailureBox::report() const {
    return m_report;
}

QString FailureBox::shownText() const {
    return m_text ? m_text->text() : QString();
}

} // namespace zindle
