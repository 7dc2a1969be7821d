#pragma once

#include "app/ConfirmationBox.h"
#include "platform/PlatformProfile.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

class QComboBox;
class QPushButton;

namespace zindle {

class AppModel;
class ModelActions;
class SegmentedSwitch;
class StyledLabel;

// The settings dialog: the display settings, the maintenance of the installation with its two
// confirmations, and the install and save folders. It opens window-modal over the main window
// and is made afresh each time, so its size load and its questions start anew.
class SettingsView : public QDialog {
    Q_OBJECT

public:
    SettingsView(AppModel& model, ModelActions& actions, const PlatformProfile& profile,
                 QWidget* parent);

    // The installed size as the confirmations show it: "…" until it has been measured.
    const QString& sizeText() const { return m_sizeText; }
    // The confirmation on screen, if any.
    ConfirmationBox* confirmation() const { return m_confirmation; }

Q_SIGNALS:
    // The installed size has been measured and sizeText() holds it.
    void sizeLoaded();

private:
    enum class Question { Remove, Reinstall };

    void refresh();
    void ask(Question question);
    Confirmation confirmationFor(Question question) const;
    QCoro::Task<> loadSize();

    AppModel& m_model;
    ModelActions& m_actions;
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
    QPushButton* m_done;

    QPointer<ConfirmationBox> m_confirmation;
    Question m_question = Question::Remove;
};

} // namespace zindle
