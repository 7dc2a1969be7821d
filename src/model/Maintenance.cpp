/*
 * Looks after an installation: shows its folders, measures it, updates, reinstalls or removes it.
 * What deletes files first passes takeInstallLockToDelete, which succeeds only with the lock taken
 * and no program running from the folder. Updating and reinstalling then hand over to startPlay,
 * while removal deletes on a worker thread, gives the lock back itself and ends with
 * removalFinished.
 */
#include "model/AppModel.h"

#include "base/Cancellation.h"
#include "model/ModelFields.h"
#include "model/Run.h"
#include "model/SizeEstimate.h"
#include "model/UpdateChecks.h"
#include "platform/FileOperations.h"
#include "platform/InstallLayout.h"
#include "platform/PlatformProfile.h"
#include "platform/RunningPrograms.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroSignal>
#include <QDir>
#include <QFuture>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>
#include <atomic>
#include <memory>

namespace zindle {

// Each state is tested right before its wait: a signal that was already sent would never wake the
// coroutine. A check that ends during the first wait is thus skipped by the second test.
QCoro::Task<void> AppModel::endHostQuestions() {
    m_hostQuestions->cancel();
    if (m_sizeEstimate->isStarted() && !m_sizeEstimate->isSizeEstimateFinished())
        co_await qCoro(m_sizeEstimate, &SizeEstimate::sizeEstimateFinished);
    if (m_updateChecks->isInFlight())
        co_await qCoro(m_updateChecks, &UpdateChecks::updateCheckFinished);
}

void AppModel::showSaves() {
    const QString saves = savesURL();
    if (FileOperations::somethingAt(saves))
        showFolder(saves);
    refreshFromDisk();
}

// The folder is made first, so there is something to show even when nothing is installed.
void AppModel::revealInFinder() {
    const QString base = InstallLayout::installFolder();
    if (base.isEmpty())
        return;
    QDir().mkpath(base);
    showFolder(base);
}

QCoro::Task<qint64> AppModel::installedSize() const {
    const QString base = InstallLayout::installFolder();
    // The future is made before it is awaited (gcc12-coroutines).
    QFuture<qint64> walking =
        QtConcurrent::run([base] { return FileOperations::allocatedSize(base); });
    co_return co_await walking;
}

// The lock comes before the look at running programs, so another launcher that honours it cannot
// start a game in between.
bool AppModel::takeInstallLockToDelete() {
    if (!takeInstallLock())
        return false;
    const QList<qint64> running =
        RunningPrograms::startedFrom(InstallLayout::installFolder(), PlatformProfile::current());
    if (running.isEmpty())
        return true;
    // No work follows a refusal, so the lock is not kept while the user quits the programs.
    m_installLock.release();
    m_fields->setState(AppState::needs(InstallLock::programsRunningMessage(running)));
    return false;
}

// isBusy has to be asked first: the refusal path of takeInstallLockToDelete releases the lock,
// which a run still under way would lose.
void AppModel::updateGame() {
    if (m_fields->isBusy() || !takeInstallLockToDelete())
        return;
    // The installed game stays until its replacement has been downloaded and checked.
    startPlay(RunKind::update);
    // After the run has cleared the log, so this line opens the new run's log.
    m_log->append(QCoreApplication::translate(
        "Maintenance",
        "Updating the game. Save files are kept (Godot stores them outside this app's folder)."));
}

void AppModel::reinstall() {
    if (m_fields->isBusy() || !takeInstallLockToDelete())
        return;
    startPlay(RunKind::reinstall);
}

// The removal runs up to its first wait before this returns, so its state is already set; it then
// goes on by itself.
void AppModel::removeEverything() {
    if (m_fields->isBusy() || !takeInstallLockToDelete())
        return;
    removeInstallation();
}

// The caller must hold the install lock; it is released here whether or not the removal succeeds.
QCoro::Task<void> AppModel::removeInstallation() {
    // The model can be destroyed while the worker deletes, so after the wait no member is touched
    // until this pointer has been tested.
    QPointer<AppModel> self(this);
    m_removing = true;
    m_failure.reset();
    m_fields->setState(AppState::settingUp(
        QCoreApplication::translate("Maintenance", "removing the installation")));
    m_fields->setProgress(std::nullopt);
    m_fields->setProgressText(QString());

    // A large installation takes a while: the worker counts, the main thread shows the count.
    auto removed = std::make_shared<std::atomic<qint64>>(0);
    // The timer lives in the coroutine's frame and so outlasts the wait. It reads the shared
    // counter ten times a second, however fast items are removed.
    QTimer progress;
    progress.setInterval(100);
    QObject::connect(&progress, &QTimer::timeout, this, [self, removed] {
        const int count = static_cast<int>(removed->load());
        if (self && count > 0)
            self->m_fields->setProgressText(
                QCoreApplication::translate("Maintenance", "%Ln items removed", nullptr, count));
    });
    progress.start();
    struct Outcome {
        bool complete = false;
        QString problem;
    };
    // The future is made before it is awaited (gcc12-coroutines).
    QFuture<Outcome> removing =
        QtConcurrent::run([folder = InstallLayout::installFolder(), removed] {
            // The worker uses only its copy of the folder and the shared counter, never the model.
            Outcome outcome;
            outcome.complete = FileOperations::removePath(
                folder, &outcome.problem, [removed](qint64 count) { removed->store(count); });
            return outcome;
        });
    const Outcome outcome = co_await removing;
    if (!self)
        co_return;
    // Stopped before the text is cleared, so a later tick cannot put a count back.
    progress.stop();
    m_removing = false;
    m_installLock.release();
    m_fields->setProgressText(QString());
    // Cleared after a failure too, since a partial removal may have taken the files these fields
    // describe.
    m_fields->setInfo(std::nullopt);
    m_fields->setInstallRecord(std::nullopt);
    m_fields->setFailureReport(std::nullopt);
    m_fields->setGameEnding(std::nullopt);
    if (outcome.complete) {
        m_fields->setState(AppState::notDownloaded());
    } else {
        m_log->append(QStringLiteral("Problem: ") + outcome.problem);
        setFailure(outcome.problem);
    }
    // Sent last, so listeners find the lock released and the fields settled.
    Q_EMIT removalFinished();
}

} // namespace zindle
