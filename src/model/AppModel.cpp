#include "model/AppModel.h"

#include "base/Cancellation.h"
#include "download/FileDownloader.h"
#include "model/DisplaySettings.h"
#include "model/SizeEstimate.h"
#include "model/UpdateChecks.h"
#include "platform/FileOperations.h"
#include "platform/FolderDisplay.h"
#include "platform/PlatformProfile.h"
#include "process/GameRunner.h"
#include "process/LogFile.h"
#include "process/ProcessBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace zindle {

AppModel::AppModel(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)),
      m_hostQuestions(std::make_shared<Cancellation>()), m_log(new LogStore(this)),
      m_logFile(std::make_unique<LogFile>(*m_log, PlatformProfile::current().lastRunLogFile())),
      m_runner(std::make_unique<GameRunner>()) {
    if (!m_options.showFolder)
        m_options.showFolder = &FolderDisplay::show;
    m_settings = new DisplaySettings(this);
    m_sizeEstimate = new SizeEstimate(m_hostQuestions, this);
    connect(m_sizeEstimate, &SizeEstimate::sizeLearned, this,
            [this](const QString& text) { setDownloadSizeText(text); });
    m_updateChecks = new UpdateChecks(*this, m_hostQuestions);
    connect(m_updateChecks, &UpdateChecks::answerKept, this,
            [this](const InstallRecord& record) { setInstallRecord(record); });
    refreshAtCreation();
    if (m_options.estimateDownloadSize)
        m_sizeEstimate->startSizeEstimate();
}

AppModel::~AppModel() {
    m_hostQuestions->cancel();
}

QString AppModel::lastRunLogPath() const {
    return m_logFile->path();
}

void AppModel::showLogFolder() {
    const QString folder = QFileInfo(m_logFile->path()).absolutePath();
    QDir().mkpath(folder);
    showFolder(folder);
}

void AppModel::showFolder(const QString& path) {
    QPointer<AppModel> self(this);
    m_options.showFolder(path, [self, path] {
        if (self)
            Q_EMIT self->folderNotShown(path);
    });
}

namespace {
QPointer<AppModel> sharedInstance;
} // namespace

AppModel& AppModel::shared(const Options& firstUse) {
    if (!sharedInstance)
        sharedInstance = new AppModel(firstUse, qApp);
    return *sharedInstance;
}

void AppModel::endShared() {
    delete sharedInstance.data();
}

void AppModel::setState(AppState state) {
    if (m_state == state)
        return;
    m_state = std::move(state);
    if (m_installLock.isHeld())
        m_installLock.setActivity(activity());
    Q_EMIT stateChanged();
}

InstallLock::Activity AppModel::activity() const {
    switch (m_state.kind()) {
    case AppState::Kind::Downloading:
        return InstallLock::Activity::downloading;
    case AppState::Kind::SettingUp:
        if (m_removing)
            return InstallLock::Activity::removing;
        return m_verifying ? InstallLock::Activity::verifying : InstallLock::Activity::settingUp;
    case AppState::Kind::Starting:
    case AppState::Kind::Playing:
        return InstallLock::Activity::playing;
    case AppState::Kind::NotDownloaded:
    case AppState::Kind::Needs:
    case AppState::Kind::Ready:
        break;
    }
    return InstallLock::Activity::working;
}

void AppModel::setProgress(std::optional<double> progress) {
    if (m_progress == progress)
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
}

void AppModel::setProgressText(const QString& text) {
    if (m_progressText == text)
        return;
    m_progressText = text;
    Q_EMIT progressTextChanged();
}

void AppModel::setInfo(std::optional<ProjectInfo> info) {
    // ProjectInfo has no equality: every assignment is a change.
    m_info = std::move(info);
    Q_EMIT infoChanged();
}

void AppModel::setDownloadSizeText(std::optional<QString> text) {
    if (m_downloadSizeText == text)
        return;
    m_downloadSizeText = std::move(text);
    Q_EMIT downloadSizeTextChanged();
}

void AppModel::setFailureReport(std::optional<QString> report) {
    if (m_failureReport == report)
        return;
    m_failureReport = std::move(report);
    Q_EMIT failureReportChanged();
}

void AppModel::setGameEnding(std::optional<GameEnding> ending) {
    // GameEnding has no equality: every assignment but absent to absent is a change.
    if (!m_gameEnding && !ending)
        return;
    m_gameEnding = std::move(ending);
    Q_EMIT gameEndingChanged();
}

void AppModel::setSetupNote(const QString& note) {
    if (m_setupNote == note)
        return;
    m_setupNote = note;
    Q_EMIT setupNoteChanged();
}

void AppModel::setEditorWindowPlace(std::function<std::optional<QRect>()> place) {
    m_editorWindowPlace = std::move(place);
}

void AppModel::setInstallRecord(std::optional<InstallRecord> record) {
    // InstallRecord has no equality: every assignment but absent to absent is a change.
    if (!m_installRecord && !record)
        return;
    m_installRecord = std::move(record);
    Q_EMIT installRecordChanged();
}

void AppModel::setSavesFolderExists(bool exists) {
    if (m_savesFolderExists == exists)
        return;
    m_savesFolderExists = exists;
    Q_EMIT savesFolderExistsChanged();
}

bool AppModel::isGameRunning() const {
    return m_state.kind() == AppState::Kind::Starting || m_state.kind() == AppState::Kind::Playing;
}

bool AppModel::canCancel() const {
    return !m_removing && (m_state.kind() == AppState::Kind::Downloading ||
                           m_state.kind() == AppState::Kind::SettingUp);
}

} // namespace zindle

#include "moc_AppModel.cpp"
