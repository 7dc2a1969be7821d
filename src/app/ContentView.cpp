#include "app/ContentView.h"

#include "app/AboutView.h"
#include "app/BusyIndicator.h"
#include "app/ControlsBlock.h"
#include "app/FailureBox.h"
#include "app/HeaderArt.h"
#include "app/LogView.h"
#include "app/ProgressMeter.h"
#include "app/SegmentedSwitch.h"
#include "app/SettingsView.h"
#include "app/StatusAnnouncer.h"
#include "app/StyledLabel.h"
#include "app/SymbolIcon.h"
#include "model/AppModel.h"
#include "model/DisplaySettings.h"
#include "view/MainWindowRules.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

namespace zindle {

namespace {

// The button's symbol in its text colour, so that it reads on the filled play button as well as
// on an ordinary one.
void setSymbol(QPushButton* button, Symbol symbol) {
    // The icon is made for the colours, size and pixel ratio the button has at this moment. It
    // does not follow later changes, which is why changeEvent makes it again.
    const QPalette& p = button->palette();
    button->setIcon(symbolIcon(symbol, button->iconSize(), button->devicePixelRatioF(),
                               p.color(QPalette::Active, QPalette::ButtonText),
                               p.color(QPalette::Disabled, QPalette::ButtonText)));
}

// The play button is filled with the accent colour, as the one thing to press, in a shade its
// label reads on.
void makeProminent(QPushButton* button) {
    QPalette p = button->palette();
    // The accent shades are worked out from the application's palette, not from the button's own,
    // whose button colours an earlier call has already replaced.
    const QPalette app = QApplication::palette(button);
    p.setColor(QPalette::Button, TextStyles::accentFill(app));
    p.setColor(QPalette::ButtonText, TextStyles::accentLabel(app));
    button->setPalette(p);
    // This has to follow setPalette, because setSymbol reads the symbol's colour from the button's
    // palette.
    setSymbol(button, Symbol::Play);
}

StyledLabel* centredLabel(TextStyle style, TextTone tone, QWidget* parent) {
    auto* label = new StyledLabel(style, tone, parent);
    label->setWrapped(StyledLabel::Lines::Centred);
    return label;
}

void keepRoomWhenHidden(QWidget* w) {
    QSizePolicy keep = w->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    w->setSizePolicy(keep);
}

// Sets the visibility of the whole group in one pass, so the caller need not know which widget was
// showing before.
template <typename T> void showOnly(T* shown, std::initializer_list<T*> all) {
    for (T* w : all)
        w->setVisible(w == shown);
}

} // namespace

ContentView::ContentView(AppModel& model, const PlatformProfile& profile, QWidget* parent)
    : QWidget(parent), m_model(model), m_profile(profile) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // What may grow (the facts, a failure report, a long controls table) scrolls; the state,
    // the main button and the actions stay in a bar of one fixed height under it, so they are
    // always in view and the button never moves.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("contentScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content scrolls to whatever takes the focus; the area itself is no Tab stop.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* page = new QWidget(m_scroll);
    page->setObjectName(QStringLiteral("contentPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 12);
    layout->setSpacing(16);

    // Widgets are made in reading order, which is also the keyboard's Tab order.
    m_header = new HeaderArt(page);
    layout->addWidget(m_header);
    buildTitleBlock(layout, page);

    m_failure = new FailureBox(page);
    layout->addWidget(m_failure);
    connect(m_failure, &FailureBox::verifyAndRepairRequested, this,
            &ContentView::verifyAndRepairRequested);

    m_controls = new ControlsBlock(page);
    layout->addWidget(m_controls);

    m_platformNote = centredLabel(TextStyle::Footnote, TextTone::Secondary, page);
    m_platformNote->setObjectName(QStringLiteral("platformNote"));
    layout->addWidget(m_platformNote);
    layout->addStretch();
    m_scroll->setWidget(page);
    // The window paints its background once; the scroll area and the content would paint the
    // same colour over it again, each over the whole window.
    m_scroll->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    outer->addWidget(m_scroll, 1);

    m_actionBar = new QWidget(this);
    m_actionBar->setObjectName(QStringLiteral("actionBar"));
    auto* bar = new QVBoxLayout(m_actionBar);
    bar->setContentsMargins(24, 8, 24, 12);
    bar->setSpacing(8);
    buildPlayBlock(bar);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_settingsButton = new QPushButton(m_actionBar);
    m_logButton = new QPushButton(m_actionBar);
    m_aboutButton = new QPushButton(m_actionBar);
    m_settingsButton->setObjectName(QStringLiteral("settingsButton"));
    m_logButton->setObjectName(QStringLiteral("showLogButton"));
    m_aboutButton->setObjectName(QStringLiteral("aboutButton"));
    buttons->addStretch();
    m_settingsButton->setAccessibleDescription(tr("Display, updates, reinstalling and removing"));
    m_logButton->setAccessibleDescription(tr("What the launcher and the game wrote"));
    m_aboutButton->setAccessibleDescription(tr("The game, its author and licence"));
    for (QPushButton* b : {m_settingsButton, m_logButton, m_aboutButton})
        buttons->addWidget(b);
    buttons->addStretch();
    bar->addLayout(buttons);
    outer->addWidget(m_actionBar, 0);

    m_announcer = new StatusAnnouncer(m_stateLine);
    connect(m_progressBar, &ProgressMeter::exposed, this, &ContentView::exposeProgressCaption);

    connect(m_play, &QPushButton::clicked, this, &ContentView::playRequested);
    connect(m_cancel, &QPushButton::clicked, this, &ContentView::cancelRequested);
    connect(m_stop, &QPushButton::clicked, this, &ContentView::stopGameRequested);
    connect(m_updateButton, &QPushButton::clicked, this, &ContentView::updateGameRequested);
    connect(m_display, &SegmentedSwitch::toggledByUser, this, &ContentView::fullscreenChosen);
    connect(m_settingsButton, &QPushButton::clicked, this, &ContentView::openSettings);
    connect(m_logButton, &QPushButton::clicked, this, &ContentView::openLog);
    connect(m_aboutButton, &QPushButton::clicked, this, &ContentView::openAbout);

    for (auto signal : {&ModelFields::stateChanged, &ModelFields::progressChanged,
                        &ModelFields::progressTextChanged, &ModelFields::downloadSizeTextChanged,
                        &ModelFields::failureReportChanged, &ModelFields::gameEndingChanged,
                        &ModelFields::setupNoteChanged, &ModelFields::installRecordChanged})
        connect(&m_model.fields(), signal, this, &ContentView::refresh);
    connect(&m_model.settings(), &DisplaySettings::fullscreenChanged, this, &ContentView::refresh);
    connect(&m_model.fields(), &ModelFields::infoChanged, this, &ContentView::refreshFacts);

    refreshFacts();
    // The window opens with the one thing to press in focus.
    mainButton()->setFocus(Qt::OtherFocusReason);
}

void ContentView::buildTitleBlock(QVBoxLayout* into, QWidget* page) {
    auto* block = new QVBoxLayout;
    block->setSpacing(6);
    m_title = centredLabel(TextStyle::AppTitle, TextTone::Primary, page);
    m_oneLiner = centredLabel(TextStyle::Body, TextTone::Secondary, page);
    m_licence = centredLabel(TextStyle::Caption, TextTone::Secondary, page);
    m_intro = centredLabel(TextStyle::Body, TextTone::Secondary, page);
    m_title->setObjectName(QStringLiteral("title"));
    m_oneLiner->setObjectName(QStringLiteral("oneLiner"));
    m_licence->setObjectName(QStringLiteral("licence"));
    m_intro->setObjectName(QStringLiteral("intro"));
    for (StyledLabel* label : {m_title, m_oneLiner, m_licence, m_intro})
        block->addWidget(label);
    into->addLayout(block);
}

void ContentView::buildPlayBlock(QVBoxLayout* into) {
    QWidget* bar = m_actionBar;
    m_stateLine = centredLabel(TextStyle::Headline, TextTone::Primary, bar);
    m_stateLine->setObjectName(QStringLiteral("stateLine"));
    // A two-line problem takes the room that every state has; a one-line state sits low in it,
    // next to its progress.
    m_stateLine->reserveLines(2);
    m_stateLine->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    into->addWidget(m_stateLine);

    m_updateRow = new QWidget(bar);
    auto* update = new QHBoxLayout(m_updateRow);
    update->setContentsMargins(0, 0, 0, 0);
    update->setSpacing(8);
    m_updateNotice = new StyledLabel(TextStyle::Callout, TextTone::Primary, m_updateRow);
    m_updateNotice->setObjectName(QStringLiteral("updateNotice"));
    m_updateButton = new QPushButton(m_updateRow);
    m_updateButton->setObjectName(QStringLiteral("updateNoticeButton"));
    m_updateButton->setAccessibleDescription(tr("Downloads the game again; save files are kept"));
    update->addStretch();
    update->addWidget(m_updateNotice);
    update->addWidget(m_updateButton);
    update->addStretch();

    m_progressGroup = new QWidget(bar);
    auto* progress = new QVBoxLayout(m_progressGroup);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->setSpacing(4);
    m_progressBar = new ProgressMeter(m_progressGroup);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setFixedWidth(300);
    m_progressBar->setAccessibleName(tr("Progress"));
    m_busy = new BusyIndicator(m_progressGroup);
    m_busy->setObjectName(QStringLiteral("busyIndicator"));
    m_progressCaption = centredLabel(TextStyle::Caption, TextTone::Secondary, m_progressGroup);
    m_progressCaption->setObjectName(QStringLiteral("progressCaption"));
    m_progressCaption->reserveLines(1);
    m_progressCaption->setAccessibleName(tr("Progress"));
    progress->addWidget(m_progressBar, 0, Qt::AlignHCenter);
    progress->addWidget(m_busy, 0, Qt::AlignHCenter);
    progress->addWidget(m_progressCaption);
    // The group and the notice keep their room while hidden and whichever of their parts
    // shows, so the button and everything below it stay where they are when progress appears
    // or goes; a notice that arrives just as the user clicks must not move the play button
    // away, nor put its Update button where Play was.
    for (QWidget* w : {m_progressGroup, m_updateRow, static_cast<QWidget*>(m_progressCaption)})
        keepRoomWhenHidden(w);
    m_progressGroup->setFixedHeight(
        std::max(m_progressBar->sizeHint().height(), m_busy->sizeHint().height()) +
        progress->spacing() + m_progressCaption->height());
    // The two take turns in one place: progress shows only while something runs, the notice
    // only while nothing does.
    auto* underState = new QGridLayout;
    underState->setContentsMargins(0, 0, 0, 0);
    underState->addWidget(m_progressGroup, 0, 0);
    underState->addWidget(m_updateRow, 0, 0, Qt::AlignCenter);
    into->addLayout(underState);

    m_play = new QPushButton(bar);
    m_play->setObjectName(QStringLiteral("playButton"));
    QFont playFont = TextStyles::font(TextStyle::Title2);
    playFont.setBold(true);
    m_play->setFont(playFont);
    m_play->setIconSize(QSize(20, 20));
    makeProminent(m_play);
    m_play->setAccessibleDescription(tr("Downloads what is missing, then starts the game"));

    m_cancel = new QPushButton(bar);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setAccessibleDescription(tr("Stops the download or the setup"));

    m_stop = new QPushButton(bar);
    m_stop->setObjectName(QStringLiteral("stopButton"));
    m_stop->setAccessibleDescription(tr("Closes the game"));
    setSymbol(m_stop, Symbol::Stop);
    // One size in every state, so nothing below the button moves when it changes.
    for (QPushButton* b : {m_play, m_cancel, m_stop}) {
        b->setMinimumSize(240, 44);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        into->addWidget(b, 0, Qt::AlignHCenter);
    }

    // The line about the first download and the note about the Godot 3 editor never show
    // together (one before the first download, the other while the engine imports); they take
    // turns in one room under the button, as high as the note's three lines (two in English,
    // with room for a longer language).
    m_sizeLine = centredLabel(TextStyle::Footnote, TextTone::Secondary, bar);
    m_sizeLine->setObjectName(QStringLiteral("downloadSizeLine"));
    m_setupNote = centredLabel(TextStyle::Caption, TextTone::Secondary, bar);
    m_setupNote->setObjectName(QStringLiteral("setupNote"));
    m_sizeLine->reserveLines(2);
    m_setupNote->reserveLines(3);
    for (StyledLabel* label : {m_sizeLine, m_setupNote})
        keepRoomWhenHidden(label);
    auto* underButton = new QGridLayout;
    underButton->setContentsMargins(0, 0, 0, 0);
    underButton->addWidget(m_sizeLine, 0, 0);
    underButton->addWidget(m_setupNote, 0, 0);
    into->addLayout(underButton);

    auto* display = new QHBoxLayout;
    display->setSpacing(8);
    m_displayLabel = new StyledLabel(TextStyle::Body, TextTone::Primary, bar);
    m_display = new SegmentedSwitch(tr("Display"), tr("Windowed"), tr("Fullscreen"), bar);
    m_display->setObjectName(QStringLiteral("displaySwitch"));
    m_display->setFixedWidth(260);
    m_display->setAccessibleDescription(tr("How the game opens"));
    m_displayLabel->setBuddy(m_display->offButton());
    display->addStretch();
    display->addWidget(m_displayLabel);
    display->addWidget(m_display);
    display->addStretch();
    into->addLayout(display);
}

QPushButton* ContentView::mainButton() const {
    for (QPushButton* b : {m_cancel, m_stop})
        if (!b->isHidden())
            return b;
    return m_play;
}

void ContentView::pressMainButton() {
    QPushButton* main = mainButton();
    if (main->isEnabled())
        main->click();
}

void ContentView::exposeProgressCaption() {
    // A label without an accessible name sends one for every new text; this one always has
    // one, which changes only here. A hidden caption keeps the last.
    if (!m_progressCaption->fittedText().isEmpty())
        m_progressCaption->setAccessibleName(m_progressCaption->fittedText());
}

void ContentView::refreshFacts() {
    const MainWindowContent c = MainWindowRules::content(WindowFacts::of(m_model), m_profile);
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
    const MainWindowContent c = MainWindowRules::content(WindowFacts::of(m_model), m_profile);

    const bool stateChanged = c.stateLine != m_stateLine->fittedText();
    m_stateLine->setFittedText(c.stateLine);
    m_stateLine->setTone(TextStyles::tone(c.stateTone));
    if (stateChanged)
        m_announcer->announce(c.stateLine, c.stateTone == StateTone::Attention);

    m_updateNotice->setText(c.updateNotice.value_or(QString()));
    m_updateButton->setText(c.updateText);
    m_updateButton->setAccessibleName(c.updateText);
    m_updateRow->setVisible(c.updateNotice.has_value());

    m_progressGroup->setVisible(c.showsProgress);
    m_progressBar->setVisible(c.showsProgress && c.progress.has_value());
    m_busy->setVisible(c.showsProgress && !c.progress.has_value());
    if (c.progress)
        m_progressBar->setFraction(*c.progress);
    m_progressCaption->setFittedText(c.progressCaption);
    m_progressCaption->setVisible(!c.progressCaption.isEmpty());
    // The bar and its words reach assistive technology at the bar's pace; a new state goes out
    // at once.
    if (stateChanged)
        m_progressBar->exposeNow();
    m_setupNote->setFittedText(c.setupNote);
    m_setupNote->setVisible(!c.setupNote.isEmpty());

    QPushButton* main = m_play;
    if (c.mainButton.kind == MainButton::Kind::Cancel)
        main = m_cancel;
    else if (c.mainButton.kind == MainButton::Kind::Stop)
        main = m_stop;
    // The focus goes with the main button from one kind to the next, so that the keyboard
    // that pressed Play can press Cancel.
    const bool hadFocus = mainButton()->hasFocus();
    main->setText(c.mainButton.title);
    main->setAccessibleName(c.mainButton.title);
    main->setEnabled(c.mainButton.enabled);
    showOnly(main, {m_play, m_cancel, m_stop});
    if (hadFocus)
        main->setFocus(Qt::OtherFocusReason);

    m_sizeLine->setFittedText(c.downloadSizeLine.value_or(QString()));
    m_sizeLine->setVisible(c.downloadSizeLine.has_value());

    m_displayLabel->setText(c.displayLabel);
    m_display->setOn(c.fullscreen);
    m_display->setEnabled(c.displayEnabled);

    const bool failed = c.failureReport || c.failureCause;
    if (failed)
        m_failure->setFailure(c);
    const bool newFailure = failed && m_failure->isHidden();
    m_failure->setVisible(failed);
    // A new failure report is brought into view above the bar.
    if (newFailure)
        QTimer::singleShot(0, this, [this] { m_scroll->ensureWidgetVisible(m_failure, 0, 0); });

    m_settingsButton->setText(c.settingsText);
    m_logButton->setText(c.showLogText);
    m_aboutButton->setText(c.aboutText);
    for (QPushButton* b : {m_settingsButton, m_logButton, m_aboutButton})
        b->setAccessibleName(b->text());
}

void ContentView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // On a short screen the picture would fill what little the scrolling part shows, and keep
    // a failure report out of sight; it goes while the part is less than twice its height.
    m_header->setVisible(m_scroll->height() >= 2 * m_header->sizeHint().height());
}

void ContentView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Colours set on the buttons by hand do not follow a new desktop theme, so they are derived
    // again here. makeProminent changes the palette of a child, which sends the event to that
    // child and not back to this widget.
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
    if (!dialog || dialog->isHidden())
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
    // The view only asks for the folder, and the model shows it. Qt drops the connection when the
    // view is destroyed, so opening the log again does not add up repeated calls.
    connect(m_log, &LogView::openLogFolderRequested, &m_model, &AppModel::showLogFolder);
    m_log->open();
}

void ContentView::openAbout() {
    if (raiseIfOpen(m_about))
        return;
    // AboutView deletes itself on closing, so nothing here has to free it.
    m_about = new AboutView(m_model, m_profile, window());
    m_about->open();
}

} // namespace zindle
