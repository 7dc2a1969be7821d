#include "app/ContentView.h"

#include "app/AboutView.h"
#include "app/BusyIndicator.h"
#include "app/ControlsBlock.h"
#include "app/FailureBox.h"
#include "app/HeaderArt.h"
#include "app/LogView.h"
#include "app/SegmentedSwitch.h"
#include "app/SettingsView.h"
#include "app/StyledLabel.h"
#include "app/SymbolIcon.h"
#include "model/AppModel.h"
#include "view/MainWindowRules.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

namespace zindle {

namespace {

constexpr int progressSteps = 1000;

// The button's symbol in its text colour, so that it reads on the filled play button as well as
// on an ordinary one.
void setSymbol(QPushButton* button, Symbol symbol) {
    const QPalette& p = button->palette();
    button->setIcon(symbolIcon(symbol, button->iconSize(), button->devicePixelRatioF(),
                               p.color(QPalette::Active, QPalette::ButtonText),
                               p.color(QPalette::Disabled, QPalette::ButtonText)));
}

// The play button is filled with the accent colour, as the one thing to press, in a shade its
// label reads on.
void makeProminent(QPushButton* button) {
    QPalette p = button->palette();
    const QPalette app = QApplication::palette(button);
    p.setColor(QPalette::Button, TextStyles::accentFill(app));
    p.setColor(QPalette::ButtonText, TextStyles::accentLabel(app));
    button->setPalette(p);
    setSymbol(button, Symbol::Play);
}

StyledLabel* centredLabel(TextStyle style, TextTone tone, QWidget* parent) {
    auto* label = new StyledLabel(style, tone, parent);
    label->setWrapped(StyledLabel::Lines::Centred);
    return label;
}

template <typename T> void showOnly(T* shown, std::initializer_list<T*> all) {
    for (T* w : all)
        w->setVisible(w == shown);
}

} // namespace

ContentView::ContentView(AppModel& model, const PlatformProfile& profile, QWidget* parent)
    : QWidget(parent), m_model(model), m_profile(profile) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    // Widgets are made in reading order, which is also the keyboard's Tab order.
    m_header = new HeaderArt(this);
    layout->addWidget(m_header);
    buildTitleBlock(layout);
    buildPlayBlock(layout);

    m_failure = new FailureBox(this);
    layout->addWidget(m_failure);

    m_controls = new ControlsBlock(this);
    layout->addWidget(m_controls);

    m_platformNote = centredLabel(TextStyle::Footnote, TextTone::Secondary, this);
    m_platformNote->setObjectName(QStringLiteral("platformNote"));
    layout->addWidget(m_platformNote);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_settingsButton = new QPushButton(this);
    m_logButton = new QPushButton(this);
    m_aboutButton = new QPushButton(this);
    m_settingsButton->setObjectName(QStringLiteral("settingsButton"));
    m_logButton->setObjectName(QStringLiteral("showLogButton"));
    m_aboutButton->setObjectName(QStringLiteral("aboutButton"));
    buttons->addStretch();
    for (QPushButton* b : {m_settingsButton, m_logButton, m_aboutButton})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();

    connect(m_play, &QPushButton::clicked, this, &ContentView::playRequested);
    connect(m_cancel, &QPushButton::clicked, this, &ContentView::cancelRequested);
    connect(m_stop, &QPushButton::clicked, this, &ContentView::stopGameRequested);
    connect(m_updateButton, &QPushButton::clicked, this, &ContentView::updateGameRequested);
    connect(m_display, &SegmentedSwitch::toggledByUser, this,
            [this](bool on) { m_model.setFullscreen(on); });
    connect(m_settingsButton, &QPushButton::clicked, this, &ContentView::openSettings);
    connect(m_logButton, &QPushButton::clicked, this, &ContentView::openLog);
    connect(m_aboutButton, &QPushButton::clicked, this, &ContentView::openAbout);

    for (auto signal :
         {&AppModel::stateChanged, &AppModel::progressChanged, &AppModel::progressTextChanged,
          &AppModel::downloadSizeTextChanged, &AppModel::failureReportChanged,
          &AppModel::gameEndingChanged, &AppModel::setupNoteChanged, &AppModel::fullscreenChanged,
          &AppModel::installRecordChanged})
        connect(&m_model, signal, this, &ContentView::refresh);
    connect(&m_model, &AppModel::infoChanged, this, &ContentView::refreshFacts);

    refreshFacts();
}

void ContentView::buildTitleBlock(QVBoxLayout* into) {
    auto* block = new QVBoxLayout;
    block->setSpacing(6);
    m_title = centredLabel(TextStyle::AppTitle, TextTone::Primary, this);
    m_oneLiner = centredLabel(TextStyle::Body, TextTone::Secondary, this);
    m_licence = centredLabel(TextStyle::Caption, TextTone::Secondary, this);
    m_intro = centredLabel(TextStyle::Body, TextTone::Secondary, this);
    m_title->setObjectName(QStringLiteral("title"));
    m_oneLiner->setObjectName(QStringLiteral("oneLiner"));
    m_licence->setObjectName(QStringLiteral("licence"));
    m_intro->setObjectName(QStringLiteral("intro"));
    for (StyledLabel* label : {m_title, m_oneLiner, m_licence, m_intro})
        block->addWidget(label);
    into->addLayout(block);
}

void ContentView::buildPlayBlock(QVBoxLayout* into) {
    auto* block = new QVBoxLayout;
    block->setSpacing(10);

    m_stateLine = centredLabel(TextStyle::Headline, TextTone::Primary, this);
    m_stateLine->setObjectName(QStringLiteral("stateLine"));
    block->addWidget(m_stateLine);

    m_updateRow = new QWidget(this);
    auto* update = new QHBoxLayout(m_updateRow);
    update->setContentsMargins(0, 0, 0, 0);
    update->setSpacing(8);
    m_updateNotice = new StyledLabel(TextStyle::Callout, TextTone::Primary, m_updateRow);
    m_updateNotice->setObjectName(QStringLiteral("updateNotice"));
    m_updateButton = new QPushButton(m_updateRow);
    m_updateButton->setObjectName(QStringLiteral("updateNoticeButton"));
    update->addStretch();
    update->addWidget(m_updateNotice);
    update->addWidget(m_updateButton);
    update->addStretch();

    m_progressGroup = new QWidget(this);
    auto* progress = new QVBoxLayout(m_progressGroup);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->setSpacing(4);
    m_progressBar = new QProgressBar(m_progressGroup);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, progressSteps);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedWidth(300);
    m_progressBar->setAccessibleName(QStringLiteral("Progress"));
    m_busy = new BusyIndicator(m_progressGroup);
    m_busy->setObjectName(QStringLiteral("busyIndicator"));
    m_progressCaption = centredLabel(TextStyle::Caption, TextTone::Secondary, m_progressGroup);
    m_progressCaption->setObjectName(QStringLiteral("progressCaption"));
    progress->addWidget(m_progressBar, 0, Qt::AlignHCenter);
    progress->addWidget(m_busy, 0, Qt::AlignHCenter);
    progress->addWidget(m_progressCaption);
    m_setupNote = centredLabel(TextStyle::Caption, TextTone::Secondary, m_progressGroup);
    m_setupNote->setObjectName(QStringLiteral("setupNote"));
    progress->addWidget(m_setupNote);
    // The group keeps its room while hidden and whichever of its parts shows, so the button
    // and the blocks below it stay where they are when progress appears or goes.
    // The notice keeps its room too: one that arrives just as the user clicks must not move
    // the play button away, nor put its Update button where Play was.
    for (QWidget* w : {m_progressGroup, static_cast<QWidget*>(m_progressCaption), m_updateRow}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
    }
    // The two take turns in one place: progress shows only while something runs, the notice
    // only while nothing does.
    auto* underState = new QGridLayout;
    underState->setContentsMargins(0, 0, 0, 0);
    underState->addWidget(m_progressGroup, 0, 0);
    underState->addWidget(m_updateRow, 0, 0, Qt::AlignCenter);
    block->addLayout(underState);

    m_play = new QPushButton(this);
    m_play->setObjectName(QStringLiteral("playButton"));
    QFont playFont = TextStyles::font(TextStyle::Title2);
    playFont.setBold(true);
    m_play->setFont(playFont);
    m_play->setIconSize(QSize(20, 20));
    m_play->setMinimumSize(240, 44);
    makeProminent(m_play);

    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));

    m_stop = new QPushButton(this);
    m_stop->setObjectName(QStringLiteral("stopButton"));
    setSymbol(m_stop, Symbol::Stop);
    // One size in every state, so nothing below the button moves when it changes.
    for (QPushButton* b : {m_play, m_cancel, m_stop}) {
        b->setMinimumSize(240, 44);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    for (QPushButton* b : {m_play, m_cancel, m_stop})
        block->addWidget(b, 0, Qt::AlignHCenter);

    m_sizeLine = centredLabel(TextStyle::Footnote, TextTone::Secondary, this);
    m_sizeLine->setObjectName(QStringLiteral("downloadSizeLine"));
    block->addWidget(m_sizeLine);

    auto* display = new QHBoxLayout;
    display->setSpacing(8);
    m_displayLabel = new StyledLabel(TextStyle::Body, TextTone::Primary, this);
    m_display = new SegmentedSwitch(QStringLiteral("Display"), QStringLiteral("Windowed"),
                                    QStringLiteral("Fullscreen"), this);
    m_display->setObjectName(QStringLiteral("displaySwitch"));
    m_display->setFixedWidth(260);
    m_displayLabel->setBuddy(m_display->offButton());
    display->addStretch();
    display->addWidget(m_displayLabel);
    display->addWidget(m_display);
    display->addStretch();
    block->addLayout(display);

    into->addLayout(block);
}

void ContentView::fixProgressGroupHeight() {
    // One height whichever of the bar and the busy indicator shows, with or without a caption;
    // only the setup note, rare and needed, adds its lines.
    const int spacing = m_progressGroup->layout()->spacing();
    int height = std::max(m_progressBar->sizeHint().height(), m_busy->sizeHint().height()) +
                 spacing + m_progressCaption->fontMetrics().lineSpacing();
    if (m_setupNote->isVisibleTo(m_progressGroup))
        height += spacing + m_setupNote->heightForWidth(std::max(m_progressGroup->width(), 300));
    m_progressGroup->setFixedHeight(height);
}

void ContentView::refreshFacts() {
    const MainWindowContent c = MainWindowRules::content(m_model, m_profile);
    m_title->setText(c.title);
    m_oneLiner->setOutsideText(c.oneLiner.value_or(QString()));
    m_oneLiner->setVisible(c.oneLiner.has_value());
    m_licence->setOutsideText(c.licenceLine.value_or(QString()));
    m_licence->setVisible(c.licenceLine.has_value());
    m_intro->setText(c.intro.value_or(QString()));
    m_intro->setVisible(c.intro.has_value());
    m_controls->setContent(c.controlsHeading, c.controls, c.controlsNote, c.controlsNoteStyle);
    m_platformNote->setText(c.platformNote);
    refresh();
}

void ContentView::refresh() {
    const MainWindowContent c = MainWindowRules::content(m_model, m_profile);

    m_stateLine->setText(c.stateLine);
    m_stateLine->setAccessibleName(c.stateLine);
    m_stateLine->setTone(TextStyles::tone(c.stateTone));

    m_updateNotice->setText(c.updateNotice.value_or(QString()));
    m_updateButton->setText(c.updateText);
    m_updateButton->setAccessibleName(c.updateText);
    m_updateRow->setVisible(c.updateNotice.has_value());

    m_progressGroup->setVisible(c.showsProgress);
    m_progressBar->setVisible(c.showsProgress && c.progress.has_value());
    m_busy->setVisible(c.showsProgress && !c.progress.has_value());
    if (c.progress)
        m_progressBar->setValue(int(std::clamp(*c.progress, 0.0, 1.0) * progressSteps));
    m_progressCaption->setText(c.progressCaption);
    m_progressCaption->setVisible(!c.progressCaption.isEmpty());
    m_setupNote->setText(c.setupNote);
    m_setupNote->setVisible(!c.setupNote.isEmpty());
    fixProgressGroupHeight();

    QPushButton* main = m_play;
    if (c.mainButton.kind == MainButton::Kind::Cancel)
        main = m_cancel;
    else if (c.mainButton.kind == MainButton::Kind::Stop)
        main = m_stop;
    main->setText(c.mainButton.title);
    main->setAccessibleName(c.mainButton.title);
    main->setEnabled(c.mainButton.enabled);
    showOnly(main, {m_play, m_cancel, m_stop});

    m_sizeLine->setText(c.downloadSizeLine.value_or(QString()));
    m_sizeLine->setVisible(c.downloadSizeLine.has_value());

    m_displayLabel->setText(c.displayLabel);
    m_display->setOn(c.fullscreen);
    m_display->setEnabled(c.displayEnabled);

    const bool failed = c.failureReport || c.failureCause;
    if (failed)
        m_failure->setFailure(c);
    m_failure->setVisible(failed);

    m_settingsButton->setText(c.settingsText);
    m_logButton->setText(c.showLogText);
    m_aboutButton->setText(c.aboutText);
    for (QPushButton* b : {m_settingsButton, m_logButton, m_aboutButton})
        b->setAccessibleName(b->text());
}

void ContentView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        makeProminent(m_play);
        setSymbol(m_stop, Symbol::Stop);
    }
}

SettingsView* ContentView::settingsView() const {
    return m_settings;
}

LogView* ContentView::logView() const {
    return m_log;
}

AboutView* ContentView::aboutView() const {
    return m_about;
}

bool ContentView::raiseIfOpen(QWidget* dialog) {
    if (!dialog)
        return false;
    dialog->raise();
    dialog->activateWindow();
    return true;
}

void ContentView::openSettings() {
    if (raiseIfOpen(m_settings))
        return;
    m_settings = new SettingsView(m_model, m_profile, window());
    Q_EMIT settingsOpened(m_settings);
    m_settings->open();
}

void ContentView::openLog() {
    if (raiseIfOpen(m_log))
        return;
    m_log = new LogView(m_model.log(), window());
    connect(m_log, &LogView::openLogFolderRequested, &m_model, &AppModel::showLogFolder);
    m_log->open();
}

void ContentView::openAbout() {
    if (raiseIfOpen(m_about))
        return;
    m_about = new AboutView(m_model, m_profile, window());
    m_about->open();
}

} // namespace zindle
