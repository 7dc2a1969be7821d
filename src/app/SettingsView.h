#pragma once

#include "app/ConfirmationBox.h"
#include "platform/PlatformProfile.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QProgressBar;
class QPushButton;

namespace zindle {

class AppModel;
class SegmentedSwitch;
class StyledLabel;

// The settings dialog: the display settings, the maintenance of the installation with its two
// confirmations, and the install and save folders. It opens window-modal over the main window
// and is made afresh each time, so its installed size and its questions start anew. The display
// settings it writes to the model itself; the maintenance and the folders it asks for.
class SettingsView : public QDialog {
    Q_OBJECT

public:
    SettingsView(AppModel& model, const PlatformProfile& profile, QWidget* parent);

    // The installed size as the confirmations show it: "…" until it has been given.
    const QString& sizeText() const { return m_sizeText; }
    // Takes the measured size, also into a confirmation already on screen.
    void setInstalledSize(qint64 bytes);
    // The confirmation on screen, if any.
    ConfirmationBox* confirmation() const { return m_confirmation; }

Q_SIGNALS:
    void updateGameRequested();
    void reinstallRequested();
    void removeEverythingRequested();
    void showSavesRequested();
    void revealInFinderRequested();
    void verifyFilesRequested();
    void repairRequested();
    void cancelVerificationRequested();
    void fullscreenChosen(bool fullscreen);
    void resolutionChosen(const QString& resolution);

private:
    enum class Question { Remove, Reinstall };

    void refresh();
    void ask(Question question);
    Confirmation confirmationFor(Question question) const;

    AppModel& m_model;
    const PlatformProfile m_profile;
    QString m_sizeText;

    SegmentedSwitch* m_window;
    QComboBox* m_resolution;
    QPushButton* m_update;
    QPushButton* m_reinstall;
    QPushButton* m_remove;
    QPushButton* m_reveal;
    QPushButton* m_showSaves;
    StyledLabel* m_noSavesNote;
    QPushButton* m_verify;
    QPushButton* m_repair;
    QPushButton* m_cancelVerification;
    QProgressBar* m_verifyProgress;
    StyledLabel* m_verifyStatus;
    QPushButton* m_done;

    QPointer<ConfirmationBox> m_confirmation;
    Question m_question = Question::Remove;
};

} // namespace zindle
