/*
 * Builds the whole dialog once, in the constructor, from the texts that AboutRules derives from
 * the model's game info and the platform profile. Nothing here listens to the model, so a dialog
 * that is already open keeps the texts it started with. A click on the link goes to DesktopOpener,
 * which is also given a callback that shows a notice over the dialog.
 */
#include "app/AboutView.h"

#include "app/DialogSize.h"
#include "app/NoticeBox.h"
#include "app/StyledLabel.h"
#include "model/AppModel.h"
#include "platform/DesktopOpener.h"
#include "view/AboutRules.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zindle {

AboutView::AboutView(const AppModel& model, const PlatformProfile& profile, QWidget* parent)
    : QDialog(parent), m_link(nullptr) {
    // Closing deletes the dialog and its children, so a plain pointer to it, or one taken from
    // link(), must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    const AboutContent c = AboutRules::content(model.fields().info(), profile);
    setWindowTitle(c.heading);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    // Labels appear in the order of the calls. The label is returned so that a caller can adjust
    // it further, as the heading does to turn bold.
    auto add = [&](TextStyle style, TextTone tone, const QString& text) {
        auto* label = new StyledLabel(style, tone, this);
        label->setWrapped(StyledLabel::Lines::Leading);
        label->setText(text);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
        return label;
    };

    add(TextStyle::Title2, TextTone::Primary, c.heading)->setBold(true);
    add(TextStyle::Footnote, TextTone::Secondary, c.launcherLine);
    add(TextStyle::Body, TextTone::Primary, c.creditLine);

    auto* link = new StyledLabel(TextStyle::Body, TextTone::Primary, this);
    link->setObjectName(QStringLiteral("repositoryLink"));
    link->setTextFormat(Qt::RichText);
    // Both values go into markup, so both are escaped: an & in the address becomes &amp;amp;, and
    // a quote cannot end the href early.
    link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                      .arg(c.linkUrl.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                           c.linkLabel.toHtmlEscaped()));
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    link->setAccessibleName(c.linkLabel);
    // The address comes from the rules, not from the label's markup.
    const QUrl address = c.linkUrl;
    // The callback is handed to DesktopOpener and may outlive the dialog, which the connection's
    // context object does not cover. Once the dialog is deleted this pointer reads null and the
    // notice is skipped.
    QPointer<AboutView> self(this);
    connect(link, &QLabel::linkActivated, this, [self, address] {
        DesktopOpener::open(address, [self, address] {
            if (self)
                NoticeBox::tell(DesktopRules::linkNotOpened(address), self);
        });
    });
    layout->addWidget(link);
    m_link = link;

    add(TextStyle::Callout, TextTone::Primary, c.notice);
    add(TextStyle::Callout, TextTone::Primary, c.engineLine);
    add(TextStyle::Footnote, TextTone::Secondary, c.basedOnLine);
    add(TextStyle::Footnote, TextTone::Secondary, c.privacyLine);

    layout->addStretch();
    auto* bottom = new QHBoxLayout;
    auto* done = new QPushButton(c.doneText, this);
    done->setObjectName(QStringLiteral("doneButton"));
    done->setAccessibleName(c.doneText);
    // Enter presses this button.
    done->setDefault(true);
    bottom->addStretch();
    bottom->addWidget(done);
    layout->addLayout(bottom);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);

    DialogSize::fix(this, {480, 360});
}

} // namespace zindle
