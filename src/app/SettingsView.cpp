/*
 * Builds every widget once in the constructor; after that refresh() alone keeps them current,
 * taking a new SettingsContent from SettingsRules and writing its state into them. It runs once at
 * the end of construction and again on each connected signal of the model's fields and the display
 * settings. What the user does leaves as a signal, so a control's shown state is settled by the
 * next refresh, not by the click. Reinstall and remove pass through ask() first, and the installed
 * size those questions quote can arrive before or while one is open.
 */
#include "app/SettingsView.h"

#include "app/ConfirmationBox.h"
#include "app/DialogSize.h"
#include "app/SegmentedSwitch.h"
#include "app/StyledLabel.h"
#include "model/AppModel.h"
#include "model/DisplaySettings.h"
#include "view/SettingsRules.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zindle {

namespace {

// `name` is a fixed identifier for finding the widget, apart from the displayed text, which also
// serves as the accessible name.
QPushButton* textButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(text);
    // Return belongs to "Done" wherever the focus is.
    button->setAutoDefault(false);
    return button;
}

} // namespace

SettingsView::SettingsView(AppModel& model, const PlatformProfile& profile, QWidget* parent)
    : QDialog(parent), m_model(model), m_profile(profile),
      m_sizeText(SettingsRules::unknownSize()) {
    // The dialog deletes itself once closed, accept() included, so it has to be created with new
    // and a pointer to it must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    // This snapshot supplies the labels and button texts, which refresh() does not write again. A
    // text that depends on the model's state has to be set there as well.
    const SettingsContent c = SettingsRules::content(WindowFacts::of(m_model), m_profile);
    setWindowTitle(c.heading);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);

    auto* heading = new StyledLabel(TextStyle::Title2, TextTone::Primary, this);
    heading->setBold(true);
    heading->setText(c.heading);
    layout->addWidget(heading);

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_window = new SegmentedSwitch(c.windowLabel, c.windowedText, c.fullscreenText, this);
    m_window->setObjectName(QStringLiteral("windowSwitch"));
    m_window->setMinimumWidth(240);
    form->addRow(c.windowLabel, m_window);
    m_resolution = new QComboBox(this);
    m_resolution->setObjectName(QStringLiteral("resolutionChoice"));
    m_resolution->setAccessibleName(c.resolutionLabel);
    // The two lists run in parallel, so resolutionTexts needs an entry for each resolution. The
    // resolution itself is stored as item data, which refresh() searches and resolutionChosen
    // sends; the visible text is only for display.
    for (qsizetype i = 0; i < c.resolutions.size(); ++i)
        m_resolution->addItem(c.resolutionTexts.at(i), c.resolutions.at(i));
    m_resolution->setMinimumWidth(160);
    form->addRow(c.resolutionLabel, m_resolution);
    layout->addLayout(form);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);

    auto* maintenance = new QHBoxLayout;
    maintenance->setSpacing(8);
    m_update = textButton(c.updateText, QStringLiteral("updateButton"), this);
    m_reinstall = textButton(c.reinstallText, QStringLiteral("reinstallButton"), this);
    m_remove = textButton(c.removeText, QStringLiteral("removeButton"), this);
    maintenance->addWidget(m_update);
    maintenance->addWidget(m_reinstall);
    maintenance->addWidget(m_remove);
    maintenance->addStretch();
    layout->addLayout(maintenance);

    auto* updateNote = new StyledLabel(TextStyle::Caption, TextTone::Secondary, this);
    updateNote->setWrapped(StyledLabel::Lines::Leading);
    updateNote->setText(c.updateNote);
    layout->addWidget(updateNote);

    auto* verification = new QHBoxLayout;
    verification->setSpacing(8);
    m_verify = textButton(c.verifyText, QStringLiteral("verifyButton"), this);
    m_repair = textButton(c.repairText, QStringLiteral("repairButton"), this);
    m_cancelVerification =
        textButton(c.cancelText, QStringLiteral("cancelVerificationButton"), this);
    // The bar shares a row with the buttons and takes the spare width through its stretch factor;
    // refresh() shows it only during a verification.
    m_verifyProgress = new QProgressBar(this);
    m_verifyProgress->setObjectName(QStringLiteral("verifyProgress"));
    m_verifyProgress->setTextVisible(false);
    m_verifyProgress->setAccessibleName(c.verifyText);
    verification->addWidget(m_verify);
    verification->addWidget(m_repair);
    verification->addWidget(m_verifyProgress, 1);
    verification->addWidget(m_cancelVerification);
    verification->addStretch();
    layout->addLayout(verification);
    m_verifyStatus = new StyledLabel(TextStyle::Caption, TextTone::Secondary, this);
    m_verifyStatus->setObjectName(QStringLiteral("verifyStatus"));
    m_verifyStatus->setWrapped(StyledLabel::Lines::Leading);
    layout->addWidget(m_verifyStatus);

    auto* folders = new QHBoxLayout;
    folders->setSpacing(8);
    m_reveal = textButton(c.revealText, QStringLiteral("revealButton"), this);
    m_showSaves = textButton(c.showSavesText, QStringLiteral("showSavesButton"), this);
    folders->addWidget(m_reveal);
    folders->addWidget(m_showSaves);
    folders->addStretch();
    layout->addLayout(folders);

    m_noSavesNote = new StyledLabel(TextStyle::Caption, TextTone::Secondary, this);
    m_noSavesNote->setObjectName(QStringLiteral("noSavesNote"));
    m_noSavesNote->setWrapped(StyledLabel::Lines::Leading);
    layout->addWidget(m_noSavesNote);

    layout->addStretch();
    auto* bottom = new QHBoxLayout;
    m_done = new QPushButton(c.doneText, this);
    m_done->setObjectName(QStringLiteral("doneButton"));
    m_done->setAccessibleName(c.doneText);
    m_done->setDefault(true);
    bottom->addStretch();
    bottom->addWidget(m_done);
    layout->addLayout(bottom);

    DialogSize::fix(this, {480, 470});

    // toggledByUser comes only from clicks, so the setOn() in refresh() does not send the model's
    // own value back as a choice.
    connect(m_window, &SegmentedSwitch::toggledByUser, this, &SettingsView::fullscreenChosen);
    // activated, unlike currentIndexChanged, is emitted only when the user picks an entry, so the
    // setCurrentIndex() in refresh() raises no request.
    connect(m_resolution, &QComboBox::activated, this, [this](int index) {
        Q_EMIT resolutionChosen(m_resolution->itemData(index).toString());
    });
    // An update is requested without a question, and the dialog closes after the request has gone
    // out.
    connect(m_update, &QPushButton::clicked, this, [this] {
        Q_EMIT updateGameRequested();
        accept();
    });
    connect(m_reinstall, &QPushButton::clicked, this, [this] { ask(Question::Reinstall); });
    connect(m_remove, &QPushButton::clicked, this, [this] { ask(Question::Remove); });
    connect(m_reveal, &QPushButton::clicked, this, &SettingsView::revealInFinderRequested);
    connect(m_showSaves, &QPushButton::clicked, this, &SettingsView::showSavesRequested);
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_verify, &QPushButton::clicked, this, &SettingsView::verifyFilesRequested);
    connect(m_repair, &QPushButton::clicked, this, &SettingsView::repairRequested);
    connect(m_cancelVerification, &QPushButton::clicked, this,
            &SettingsView::cancelVerificationRequested);

    // The loop deduces one type for the whole list, so a signal added here must have the same
    // signature as the others.
    for (auto signal : {&ModelFields::stateChanged, &ModelFields::savesFolderExistsChanged,
                        &ModelFields::progressChanged, &ModelFields::progressTextChanged,
                        &ModelFields::installCheckChanged, &ModelFields::infoChanged})
        connect(&m_model.fields(), signal, this, &SettingsView::refresh);
    for (auto signal : {&DisplaySettings::fullscreenChanged, &DisplaySettings::resolutionChanged})
        connect(&m_model.settings(), signal, this, &SettingsView::refresh);
    // The signals report only later changes, so the state at opening has to be filled in here;
    // until then the status and the saves note have no text.
    refresh();
}

// Takes all values from a single snapshot, so the widgets agree with one another. It can run many
// times in a row, as each progress signal calls it, and should therefore only set state and emit
// no requests.
void SettingsView::refresh() {
    const SettingsContent c = SettingsRules::content(WindowFacts::of(m_model), m_profile);
    m_window->setOn(c.fullscreen);
    // findData() gives -1 for a resolution that is not in the list, and the box then shows no
    // selection.
    m_resolution->setCurrentIndex(m_resolution->findData(c.resolution));
    m_resolution->setEnabled(c.resolutionEnabled);
    for (QPushButton* b : {m_update, m_reinstall, m_remove})
        b->setEnabled(c.maintenanceEnabled);
    m_showSaves->setEnabled(c.showSavesEnabled);
    // An absent note is hidden as well as emptied, because a visible empty label would still take
    // up room in the layout.
    m_noSavesNote->setText(c.noSavesNote.value_or(QString()));
    m_noSavesNote->setVisible(c.noSavesNote.has_value());
    m_verify->setEnabled(c.verifyEnabled);
    // While a verification runs, the progress bar and the cancel button stand in for the verify
    // button.
    m_verify->setVisible(!c.verifying);
    m_repair->setVisible(c.repairShown);
    m_cancelVerification->setVisible(c.verifying);
    m_verifyProgress->setVisible(c.verifying);
    // An unknown share shows as a busy bar.
    m_verifyProgress->setRange(0, c.verifyProgress ? 1000 : 0);
    // The share is a fraction shown in thousandths: 0.25 becomes 250 of 1000, and 0.9996 is cut to
    // 999, so the bar fills only at 1. The range must be set first, since QProgressBar ignores a
    // value outside its current range.
    m_verifyProgress->setValue(c.verifyProgress ? int(*c.verifyProgress * 1000) : 0);
    m_verifyStatus->setText(c.verifyStatus.join(QLatin1Char('\n')));
    m_verifyStatus->setVisible(!c.verifyStatus.isEmpty());
}

// Reads m_sizeText at the time of the call, so asking again for the same question after the size
// has arrived gives the updated message.
Confirmation SettingsView::confirmationFor(Question question) const {
    return question == Question::Remove ? SettingsRules::removeConfirmation(m_sizeText)
                                        : SettingsRules::reinstallConfirmation(m_sizeText);
}

// Allows one question at a time. The guarded pointer turns null when the closed box is deleted,
// which lets the next question open.
void SettingsView::ask(Question question) {
    if (m_confirmation)
        return;
    // Kept so that setInstalledSize() can rebuild the message of the question on screen.
    m_question = question;
    m_confirmation = new ConfirmationBox(confirmationFor(question), this);
    m_confirmation->setAttribute(Qt::WA_DeleteOnClose);
    m_confirmation->setWindowModality(Qt::WindowModal);
    // The box still exists when finished arrives, because deletion on close is deferred to the
    // event loop, so its answer can be read here. Any answer but acceptance leaves the settings
    // open.
    connect(m_confirmation, &QMessageBox::finished, this, [this, question] {
        if (!m_confirmation || !m_confirmation->wasAccepted())
            return;
        if (question == Question::Remove)
            Q_EMIT removeEverythingRequested();
        else
            Q_EMIT reinstallRequested();
        accept();
    });
    // open() returns at once, unlike exec(); the answer comes through the finished handler above,
    // which is why it is connected first.
    m_confirmation->open();
}

// With no question open the size simply waits in m_sizeText for the next one. With one open, only
// its informative text is replaced and the box stays up.
void SettingsView::setInstalledSize(qint64 bytes) {
    m_sizeText = SettingsRules::sizeText(bytes);
    if (m_confirmation)
        m_confirmation->setInformativeText(confirmationFor(m_question).message);
}

} // namespace zindle
