#include "model/AppModel.h"

#include "base/Cancellation.h"
#include "download/DownloadHosts.h"
#include "download/RepoDownloader.h"
#include "engine/EngineAddresses.h"
#include "engine/EngineManager.h"
#include "platform/ByteCountFormatter.h"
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

std::optional<QString> AppModel::downloadSizeText(std::optional<qint64> engineSize,
                                                  std::optional<qint64> gameSize) {
    const auto known = [](std::optional<qint64> size) { return size && *size >= 1; };
    if (known(engineSize) && known(gameSize))
        return QCoreApplication::translate("Maintenance", "about %1")
            .arg(ByteCountFormatter::format(*engineSize + *gameSize));
    // A part whose host announces no length is said to come on top, not left out of a sum.
    if (known(engineSize))
        return QCoreApplication::translate(
                   "Maintenance",
                   "about %1 for the engine, plus the game (its size is not announced)")
            .arg(ByteCountFormatter::format(*engineSize));
    if (known(gameSize))
        return QCoreApplication::translate(
                   "Maintenance",
                   "about %1 for the game, plus the engine (its size is not announced)")
            .arg(ByteCountFormatter::format(*gameSize));
    return std::nullopt;
}

QCoro::Task<void> AppModel::loadSizeEstimate() {
    QPointer<AppModel> self(this);
    // The probe's own reference: the model may end before the probe does.
    const std::shared_ptr<const Cancellation> cancellation = m_hostQuestions;
    const std::chrono::milliseconds timeout = std::chrono::seconds(15);
    // The placeholder project stands for the game not yet downloaded: config version 4, so the
    // Godot 3 build.
    std::optional<QUrl> engineUrl;
    try {
        const EngineSpec spec =
            EngineManager::spec(ProjectInfo::placeholder(InstallLayout::gameFolder()));
        const QUrl url = EngineAddresses::archive(spec);
        if (url.isValid())
            engineUrl = url;
    } catch (const std::exception&) {
    }
    if (!engineUrl) {
        m_sizeEstimateFinished = true;
        Q_EMIT sizeEstimateFinished();
        co_return;
    }
    const std::optional<qint64> engineSize =
        co_await RepoDownloader::remoteSize(*engineUrl, timeout, cancellation);
    if (!self)
        co_return;
    const QUrl gameUrl = DownloadHosts::gameArchiveUrl();
    const std::optional<qint64> gameSize =
        co_await RepoDownloader::remoteSize(gameUrl, timeout, cancellation);
    if (!self)
        co_return;
    if (const std::optional<QString> text = downloadSizeText(engineSize, gameSize))
        setDownloadSizeText(*text);
    m_sizeEstimateFinished = true;
    Q_EMIT sizeEstimateFinished();
}

QCoro::Task<void> AppModel::endHostQuestions() {
    m_hostQuestions->cancel();
    if (m_sizeEstimateStarted && !m_sizeEstimateFinished)
        co_await qCoro(this, &AppModel::sizeEstimateFinished);
    if (m_updateCheckInFlight)
        co_await qCoro(this, &AppModel::updateCheckFinished);
}

void AppModel::showSaves() {
    const QString saves = savesURL();
    if (FileOperations::somethingAt(saves))
        showFolder(saves);
    refreshFromDisk();
}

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

std::optional<QString> AppModel::deletionRefusal() const {
    if (const std::optional<QString> problem = installationProblem())
        return problem;
    const QList<qint64> running =
        RunningPrograms::startedFrom(InstallLayout::installFolder(), PlatformProfile::current());
    if (!running.isEmpty())
        return InstallLock::programsRunningMessage(running);
    return std::nullopt;
}

bool AppModel::isInstallationInUse() const {
    return isInstallationLockedElsewhere() ||
           !RunningPrograms::startedFrom(InstallLayout::installFolder(), PlatformProfile::current())
                .isEmpty();
}

bool AppModel::takeInstallLockToDelete() {
    if (!takeInstallLock())
        return false;
    const QList<qint64> running =
        RunningPrograms::startedFrom(InstallLayout::installFolder(), PlatformProfile::current());
    if (running.isEmpty())
        return true;
    m_installLock.release();
    setState(AppState::needs(InstallLock::programsRunningMessage(running)));
    return false;
}

void AppModel::updateGame() {
    if (isBusy() || !takeInstallLockToDelete())
        return;
    // The installed game stays until its replacement has been downloaded and checked.
    startReplacement(Replacement::game);
    // After play() has queued the clearing of the log, so this line opens the new run's log.
    m_log->append(QCoreApplication::translate(
        "Maintenance",
        "Updating the game. Save files are kept (Godot stores them outside this app's folder)."));
}

void AppModel::reinstall() {
    if (isBusy() || !takeInstallLockToDelete())
        return;
    startReplacement(Replacement::everything);
}

void AppModel::removeEverything() {
    if (isBusy() || !takeInstallLockToDelete())
        return;
    removeInstallation();
}

QCoro::Task<void> AppModel::removeInstallation() {
    QPointer<AppModel> self(this);
    m_removing = true;
    m_failure.reset();
    setState(AppState::settingUp(
        QCoreApplication::translate("Maintenance", "removing the installation")));
    setProgress(std::nullopt);
    setProgressText(QString());

    // A large installation takes a while: the worker counts, the main thread shows the count.
    auto removed = std::make_shared<std::atomic<qint64>>(0);
    QTimer progress;
    progress.setInterval(100);
    QObject::connect(&progress, &QTimer::timeout, this, [self, removed] {
        const int count = static_cast<int>(removed->load());
        if (self && count > 0)
            self->setProgressText(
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
            Outcome outcome;
            outcome.complete = FileOperations::removePath(
                folder, &outcome.problem, [removed](qint64 count) { removed->store(count); });
            return outcome;
        });
    const Outcome outcome = co_await removing;
    if (!self)
        co_return;
    progress.stop();
    m_removing = false;
    m_installLock.release();
    setProgressText(QString());
    setInfo(std::nullopt);
    setInstallRecord(std::nullopt);
    setFailureReport(std::nullopt);
    setGameEnding(std::nullopt);
    if (outcome.complete) {
        setState(AppState::notDownloaded());
    } else {
        m_log->append(QStringLiteral("Problem: ") + outcome.problem);
        setFailure(outcome.problem);
    }
    Q_EMIT removalFinished();
}

} // namespace zindle
