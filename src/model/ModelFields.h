#pragma once

#include "model/AppState.h"
#include "model/GameEnding.h"
#include "model/InstallCheck.h"
#include "model/InstallRecord.h"
#include "project/ProjectInfo.h"

#include <QObject>
#include <QString>
#include <optional>

namespace zindle {

// The model's observable fields: what the faces show, each change emitted by its signal. They
// live on the main thread. The faces read them through AppModel::fields(), which is const; the
// model's work writes them.
class ModelFields : public QObject {
    Q_OBJECT

public:
    explicit ModelFields(QObject* parent = nullptr) : QObject(parent) {}

    const AppState& state() const { return m_state; }
    void setState(AppState state);
    // starting or playing.
    bool isGameRunning() const;
    // downloading, settingUp, starting or playing.
    bool isBusy() const { return m_state.isBusy(); }
    std::optional<double> progress() const { return m_progress; }
    void setProgress(std::optional<double> progress);
    const QString& progressText() const { return m_progressText; }
    void setProgressText(const QString& text);
    const std::optional<ProjectInfo>& info() const { return m_info; }
    void setInfo(std::optional<ProjectInfo> info);
    const std::optional<QString>& downloadSizeText() const { return m_downloadSizeText; }
    void setDownloadSizeText(std::optional<QString> text);
    const std::optional<QString>& failureReport() const { return m_failureReport; }
    void setFailureReport(std::optional<QString> report);
    // How the last game run ended, when it did not end normally; set and cleared with the
    // failure report (a run that could not start has an ending but no report).
    const std::optional<GameEnding>& gameEnding() const { return m_gameEnding; }
    void setGameEnding(std::optional<GameEnding> ending);
    bool savesFolderExists() const { return m_savesFolderExists; }
    void setSavesFolderExists(bool exists);
    // A word for the user about the step under way, such as the editor window that a Godot 3
    // import opens; empty when there is none.
    const QString& setupNote() const { return m_setupNote; }
    void setSetupNote(const QString& note);
    // What the installed game was downloaded from and when; nothing when no game is installed
    // or it came without a record.
    const std::optional<InstallRecord>& installRecord() const { return m_installRecord; }
    void setInstallRecord(std::optional<InstallRecord> record);
    // What the last verification found; nothing before one has ended, or after a cancelled one.
    const std::optional<InstallCheck>& installCheck() const { return m_installCheck; }
    void setInstallCheck(std::optional<InstallCheck> check);

Q_SIGNALS:
    void stateChanged();
    void progressChanged();
    void progressTextChanged();
    void infoChanged();
    void downloadSizeTextChanged();
    void failureReportChanged();
    void gameEndingChanged();
    void savesFolderExistsChanged();
    void setupNoteChanged();
    void installRecordChanged();
    void installCheckChanged();

private:
    AppState m_state;
    std::optional<double> m_progress;
    QString m_progressText;
    std::optional<ProjectInfo> m_info;
    std::optional<QString> m_downloadSizeText;
    std::optional<QString> m_failureReport;
    std::optional<GameEnding> m_gameEnding;
    bool m_savesFolderExists = false;
    QString m_setupNote;
    std::optional<InstallRecord> m_installRecord;
    std::optional<InstallCheck> m_installCheck;
};

} // namespace zindle
