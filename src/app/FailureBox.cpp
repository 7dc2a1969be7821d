#include "app/FailureBox.h"

#include "app/SelectableText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QVBoxLayout>

namespace zindle {

FailureBox::FailureBox(QWidget* parent)
    : TintedPanel(TextTone::Attention, 0.15, parent), m_text(new SelectableText(this)),
      m_copy(new QPushButton(this)) {
    setObjectName(QStringLiteral("failureBox"));
    m_text->setObjectName(QStringLiteral("failureReport"));
    m_text->setAccessibleName(QStringLiteral("Failure report"));
    m_copy->setObjectName(QStringLiteral("copyReportButton"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    layout->addWidget(m_text);
    layout->addWidget(m_copy, 0, Qt::AlignLeft);
    // setText replaces whatever the clipboard held with exactly the report.
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_text->text()); });
}

void FailureBox::setReport(const QString& report, const QString& copyText) {
    m_text->setText(report);
    m_copy->setText(copyText);
    m_copy->setAccessibleName(copyText + QStringLiteral(" the failure report"));
}

QString FailureBox::report() const {
    return m_text->text();
}

} // namespace zindle
