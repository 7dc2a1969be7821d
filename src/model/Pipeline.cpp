/*
 * Carries one run of the model from taking the install lock to releasing it. startPlay takes the
 * lock, startRun creates the Run and queues runToItsEnd, and finishRun drops both once the run's
 * coroutine has ended. A Run either verifies or goes through the pipeline, which fetches only what
 * the disk lacks and then launches the game. Cancelling sets a shared flag that the steps look at
 * between their awaits, and an error in those steps ends in endRunWithError.
 */
#include "model/AppModel.h"

#include "base/Cancellation.h"
#include "base/LauncherError.h"
#include "base/PlatformError.h"
#include "download/Http.h"
#include "engine/EngineManager.h"
#include "engine/EngineStartCheck.h"
#include "model/ImportCheck.h"
#include "model/ModelFields.h"
#include "model/Run.h"
#include "platform/FileOperations.h"
#include "platform/InstallLayout.h"
#include "process/LogFile.h"
#include "process/ProcessFailure.h"
#include "project/ProjectInspector.h"

#include <QCoreApplication>
#include <QPointer>
#include <utility>

namespace zindle {

bool AppModel::isRunInProgress() const {
    return m_runInProgress;
}

bool AppModel::isVerifying() const {
    return m_run && m_run->isVerifying();
}

// After true the caller must go on to startRun, because the lock is released in finishRun.
bool AppModel::takeInstallLock() {
    if (m_installLock.acquire()) {
        m_installLock.setActivity(InstallLock::Activity::working);
        return true;
    }
    // Another launcher's work is no failure of this one: a refresh tells what it does now.
    if (InstallLock::isHeldElsewhere())
        m_fields->setState(AppState::needs(m_installLock.refusal()));
    else
        setFailure(m_installLock.refusal());
    return false;
}

void AppModel::play() {
    startPlay(RunKind::play);
}

void AppModel::startPlay(RunKind kind) {
    // The state alone is not enough: between startRun and the first step of the queued run it is
    // not busy yet, and m_runInProgress covers that gap.
    if (m_fields->isBusy() || m_runInProgress)
        return;
    if (!takeInstallLock())
        return;
    startRun(kind);
}

// Expects the install lock to be held and no run in progress. The old failure is forgotten here,
// so a later refresh cannot bring it back over this run's outcome.
void AppModel::startRun(RunKind kind) {
    m_failure.reset();
    m_fields->setFailureReport(std::nullopt);
    m_fields->setGameEnding(std::nullopt);
    m_run = std::make_unique<Run>(*this, kind);
    m_logFile->start();
    m_log->clear();
    m_runInProgress = true;
    // The run starts from the event loop, like any task, so that the caller's own log lines
    // (an update announces itself) come before the run's first line.
    QMetaObject::invokeMethod(
        this, [this] { runToItsEnd(); }, Qt::QueuedConnection);
}

QCoro::Task<void> AppModel::runToItsEnd() {
    // A model that ends first takes the run with it.
    QPointer<AppModel> self(this);
    co_await m_run->execute();
    if (self)
        finishRun();
}

// The run, the flag and the lock are cleared before the signal, so a slot of runFinished finds the
// model free and can start the next run.
void AppModel::finishRun() {
    m_run.reset();
    m_runInProgress = false;
    m_installLock.release();
    Q_EMIT runFinished();
}

// Only asks for the end: m_run stays until its coroutine has finished, and without a run this does
// nothing.
void AppModel::cancel() {
    if (m_run)
        m_run->cancel();
}

// m_verifying is kept apart from m_kind because runVerification clears it before it sets its last
// state, while the kind stays.
Run::Run(AppModel& model, RunKind kind)
    : m_model(model), m_fields(model.m_fields), m_log(model.m_log), m_runner(model.m_runner.get()),
      m_options(model.m_options), m_cancellation(std::make_shared<Cancellation>()), m_kind(kind),
      m_verifying(kind == RunKind::verify || kind == RunKind::repair) {}

Run::~Run() = default;

QCoro::Task<void> Run::execute() {
    if (m_kind == RunKind::verify || m_kind == RunKind::repair)
        co_await runVerification();
    else
        co_await runPipeline();
}

void Run::cancel() {
    m_cancellation->cancel();
}

void Run::endIfCancelled() const {
    endIfCancelled(*m_cancellation);
}

void Run::endIfCancelled(const Cancellation& stop) {
    if (stop.isCancelled())
        Http::throwCancelled();
}

// Once a cancel was asked for, whatever error follows counts as its result, such as the failure of
// a process that was stopped for it.
bool Run::isCancelled(const std::exception& error) const {
    return m_cancellation->isCancelled() || isCancellation(error);
}

QCoro::Task<void> Run::runPipeline() {
    // The start could not do it while another launcher held the installation.
    putBackReplacedGame();
    // Stays true for a plain play. When replaceInstallation returns false, the setup and the
    // launch are skipped and only the fields below are tidied.
    bool replaced = true;
    if (m_kind == RunKind::update || m_kind == RunKind::reinstall)
        replaced = co_await replaceInstallation(m_kind == RunKind::reinstall);
    if (replaced) {
        try {
            const QString game = InstallLayout::gameFolder();
            // A first setup: the engine is set up while the game unpacks.
            if (!ProjectInspector::findProjectRoot(game))
                co_await downloadGame();
            endIfCancelled();

            const std::optional<QString> root = ProjectInspector::findProjectRoot(game);
            if (!root)
                throw ProcessFailure(QCoreApplication::translate(
                    "Setup", "The download did not contain a Godot project (no project.godot)."));
            const ProjectInfo info = ProjectInspector::inspect(*root);
            m_fields->setInfo(info);
            if (info.hasSubmodules)
                m_log->append(QStringLiteral("Note: ") +
                              QCoreApplication::translate(
                                  "Setup", "the repository lists git submodules (.gitmodules). "
                                           "They are not part of the zip download, so the game "
                                           "may be missing files."));

            const EngineSpec spec = EngineManager::spec(info);

            // Without a manifest this answers false, so an engine that was never set up goes past
            // the repair to the download below.
            if (engineNeedsRepair(spec))
                co_await repairEngine(spec);
            if (!EngineManager::executable(spec))
                co_await downloadEngine(spec, m_cancellation);
            endIfCancelled();
            // Looked up again, because the download or the repair above may have changed what is
            // there.
            const std::optional<QString> exe = EngineManager::executable(spec);
            if (!exe)
                throw ProcessFailure(QCoreApplication::translate(
                    "Setup", "The Godot engine is missing after setup."));
            // Before the import as before the game: a program that cannot start is named with
            // its cause, not by an exit code after the attempt.
            if (const std::optional<QString> problem = co_await EngineStartCheck::problem(*exe))
                throw ProcessFailure(*problem);

            const bool imported = co_await ImportCheck::checkImported(*root, spec);
            endIfCancelled();
            if (!imported)
                co_await importProject(*exe, spec, *root);
            // The last check: a cancelled run never starts the game.
            endIfCancelled();

            co_await launch(*exe, *root);
        } catch (const std::exception& error) {
            endRunWithError(error);
        }
    }
    m_fields->setProgress(std::nullopt);
    m_fields->setProgressText(QString());
    m_fields->setSavesFolderExists(FileOperations::somethingAt(m_model.savesURL()));
}

void Run::endRunWithError(const std::exception& error) {
    if (isCancelled(error)) {
        m_log->append(QStringLiteral("Cancelled."));
        m_model.refreshFromDisk();
        if (m_fields->state() != AppState::ready())
            m_fields->setState(AppState::notDownloaded());
        return;
    }
    const QString description = describe(error);
    m_log->append(QStringLiteral("Problem: ") + description);
    // Unlike a plain setState, this remembers the failure along with whether the disk was ready,
    // so a refresh keeps showing it until that readiness changes.
    m_model.setFailure(description);
}

} // namespace zindle
