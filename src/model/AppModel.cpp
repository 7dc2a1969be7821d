/*
 * Wires the model's parts together at creation and derives simple answers from the current state.
 * Changes to the fields flow to the install lock, while a learned size or a kept update answer
 * flows back into the fields. The host questions share one cancellation object, which the
 * destructor triggers. The shared instance belongs to the application object but can be ended
 * earlier.
 */
#include "model/AppModel.h"

#include "base/Cancellation.h"
#include "download/FileDownloader.h"
#include "model/DisplaySettings.h"
#include "model/ModelFields.h"
#include "model/Run.h"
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

// The log store must exist before the log file, which takes a reference to it; the members'
// declaration order in the class ensures this.
AppModel::AppModel(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)),
      m_hostQuestions(std::make_shared<Cancellation>()), m_log(new LogStore(this)),
      m_logFile(std::make_unique<LogFile>(*m_log, PlatformProfile::current().lastRunLogFile())),
      m_runner(std::make_unique<GameRunner>()) {
    // Filled in here so that showFolder() can call it unchecked: calling an empty std::function
    // throws.
    if (!m_options.showFolder)
        m_options.showFolder = &FolderDisplay::show;
    m_fields = new ModelFields(this);
    // Other launchers learn what this one does from the lock while it holds it.
    connect(m_fields, &ModelFields::stateChanged, this, [this] {
        // Fields also change while no lock is held, and then there is no activity to announce.
        if (m_installLock.isHeld())
            m_installLock.setActivity(activity());
    });
    m_settings = new DisplaySettings(this);
    m_sizeEstimate = new SizeEstimate(m_hostQuestions, this);
    connect(m_sizeEstimate, &SizeEstimate::sizeLearned, this,
            [this](const QString& text) { m_fields->setDownloadSizeText(text); });
    m_updateChecks = new UpdateChecks(*this, m_options.timings.updateCheckTimeout,
                                      m_options.timings.updateCheckInterval, m_hostQuestions);
    connect(m_updateChecks, &UpdateChecks::answerKept, this,
            [this](const InstallRecord& record) { m_fields->setInstallRecord(record); });
    // Runs after the connections above, so field changes it causes already reach the lock's
    // handler.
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
    // The failure callback may run after the model has ended; the guarded pointer is null by then
    // and the signal is skipped.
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
    // Later calls ignore their options. The pointer clears itself when the model is deleted, so a
    // call after endShared() builds a new one.
    if (!sharedInstance)
        sharedInstance = new AppModel(firstUse, qApp);
    return *sharedInstance;
}

void AppModel::endShared() {
    delete sharedInstance.data();
}

InstallLock::Activity AppModel::activity() const {
    switch (m_fields->state().kind()) {
    case AppState::Kind::Downloading:
        return InstallLock::Activity::downloading;
    case AppState::Kind::SettingUp:
        // Removal also shows as SettingUp, so the flag is tested first to tell it from
        // verification and ordinary setup.
        if (m_removing)
            return InstallLock::Activity::removing;
        return isVerifying() ? InstallLock::Activity::verifying : InstallLock::Activity::settingUp;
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

void AppModel::setEditorWindowPlace(std::function<std::optional<QRect>()> place) {
    m_editorWindowPlace = std::move(place);
}

bool AppModel::canCancel() const {
    const AppState::Kind kind = m_fields->state().kind();
    // During a removal the state is SettingUp, yet the answer is false because of m_removing.
    return !m_removing &&
           (kind == AppState::Kind::Downloading || kind == AppState::Kind::SettingUp);
}

} // namespace zindle

#include "moc_AppModel.cpp"
