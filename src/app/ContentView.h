#pragma once

#include "app/SettingsView.h"
#include "platform/PlatformProfile.h"
#include "view/MainWindowContent.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace zindle {

class AboutView;
class AppModel;
class BusyIndicator;
class ControlsBlock;
class FailureBox;
class HeaderArt;
class ProgressMeter;
class LogView;
class SegmentedSwitch;
class StatusAnnouncer;
class StyledLabel;

// The content of the main window: the header, the game's facts, the state with its one main
// button, the failure report, the controls and the buttons that open the dialogs. It draws
// what MainWindowRules works out; what a click asks of the model, it emits.
class ContentView : public QWidget {
    Q_OBJECT

public:
    ContentView(AppModel& model, const PlatformProfile& profile, QWidget* parent = nullptr);

    void openSettings();
    void openLog();
    void openAbout();

    // The main button of the state: Play, Cancel or Stop.
    QPushButton* mainButton() const;
    // Presses the main button as a click would, if it is enabled.
    void pressMainButton();
    StatusAnnouncer* statusAnnouncer() const { return m_announcer; }

    // The dialog on screen of each kind, if any.
    SettingsView* settingsView() const;
    LogView* logView() const;
    AboutView* aboutView() const;

Q_SIGNALS:
    void playRequested();
    void cancelRequested();
    void stopGameRequested();
    // The button beside the notice that the game has changed on its host.
    void updateGameRequested();
    // The display switch: the game's window full screen or not.
    void fullscreenChosen(bool fullscreen);
    // The failure report's button after a run that found installed files missing.
    void verifyAndRepairRequested();
    // A settings dialog has been made and is about to open; its own requests come from it.
    void settingsOpened(SettingsView* settings);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTitleBlock(QVBoxLayout* into, QWidget* page);
    void buildPlayBlock(QVBoxLayout* into);
    void refresh();
    void refreshFacts();
    // The words under the bar go to assistive technology with the bar's value.
    void exposeProgressCaption();
    // Brings an open dialog to the front; true when there was one. A closed dialog is not open,
    // though it lives on until its deletion, which comes later: a press then opens a new one.
    static bool raiseIfOpen(QWidget* dialog);

    AppModel& m_model;
    const PlatformProfile m_profile;

    QScrollArea* m_scroll = nullptr;
    QWidget* m_actionBar = nullptr;
    HeaderArt* m_header = nullptr;
    StyledLabel* m_title = nullptr;
    StyledLabel* m_oneLiner = nullptr;
    StyledLabel* m_licence = nullptr;
    StyledLabel* m_intro = nullptr;

    StyledLabel* m_stateLine = nullptr;
    QWidget* m_updateRow = nullptr;
    StyledLabel* m_updateNotice = nullptr;
    QPushButton* m_updateButton = nullptr;
    QWidget* m_progressGroup = nullptr;
    ProgressMeter* m_progressBar = nullptr;
    BusyIndicator* m_busy = nullptr;
    StyledLabel* m_progressCaption = nullptr;
    StyledLabel* m_setupNote = nullptr;
    QPushButton* m_play = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_stop = nullptr;
    StyledLabel* m_sizeLine = nullptr;
    StyledLabel* m_displayLabel = nullptr;
    SegmentedSwitch* m_display = nullptr;

    FailureBox* m_failure = nullptr;
    ControlsBlock* m_controls = nullptr;
    StyledLabel* m_platformNote = nullptr;
    QPushButton* m_settingsButton = nullptr;
    QPushButton* m_logButton = nullptr;
    QPushButton* m_aboutButton = nullptr;

    StatusAnnouncer* m_announcer = nullptr;

    QPointer<SettingsView> m_settings;
    QPointer<LogView> m_log;
    QPointer<AboutView> m_about;
};

} // namespace zindle
