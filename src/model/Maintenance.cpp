#include "model/AppModel.h"

#include "download/DownloadHosts.h"
#include "download/RepoDownloader.h"
#include "engine/EngineAddresses.h"
#include "engine/EngineManager.h"
#include "platform/BackgroundWork.h"
#include "platform/ByteCountFormatter.h"
#include "platform/FileOperations.h"
#include "platform/InstallLayout.h"
#include "platform/PlatformProfile.h"
#include "platform/RunningPrograms.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <sys/stat.h>

namespace zindle {

namespace {

// The space the files take on disk, links counted as themselves and never followed, so nothing
// outside the folder is reached; folders count nothing.
qint64 allocatedSize(const QString& folder) {
    qint64 total = 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QByteArray path = QFile::encodeName(it.next());
        struct stat info {};
        if (::lstat(path.constData(), &info) == 0 && !S_ISDIR(info.st_mode))
            total += static_cast<qint64>(info.st_blocks) * 512;
    }
    return total;
}

} // namespace

QCoro::Task<void> AppModel::loadSizeEstimate() {
    QPointer<AppModel> self(this);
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
        Q_EMIT sizeEstimateFinished();
        co_return;
    }
    const std::optional<qint64> engineSize = co_await RepoDownloader::remoteSize(*engineUrl);
    if (!self)
        co_return;
    const std::optional<qint64> gameSize =
        co_await RepoDownloader::remoteSize(DownloadHosts::gameArchiveUrl());
    if (!self)
        co_return;
    if (engineSize || gameSize) {
        const qint64 total = engineSize.value_or(0) + gameSize.value_or(0);
        if (total >= 1)
            setDownloadSizeText(QStringLiteral("about ") + ByteCountFormatter::format(total));
    }
    Q_EMIT sizeEstimateFinished();
}

void AppModel::showSaves() {
    const QString saves = savesURL();
    if (FileOperations::somethingAt(saves))
        m_options.showFolder(saves);
    refreshFromDisk();
}

void AppModel::revealInFinder() {
    const QString base = InstallLayout::installFolder();
    if (base.isEmpty())
        return;
    QDir().mkpath(base);
    m_options.showFolder(base);
}

QCoro::Task<qint64> AppModel::installedSize() const {
    const QString base = InstallLayout::installFolder();
    auto walking = [base] { return allocatedSize(base); };
    co_return co_await offMainThread(std::move(walking));
}

bool AppModel::isInstallationInUse() const {
    return isInstallationLockedElsewhere() ||
           !RunningPrograms::startedFrom(InstallLayout::installFolder(), PlatformProfile::current())
                .isEmpty();
}

bool AppModel::takeInstallLockToDelete() {
    if (!takeInstallLock())
        return false;
    if (RunningPrograms::startedFrom(InstallLayout::installFolder(), PlatformProfile::current())
            .isEmpty())
        return true;
    m_installLock.release();
    setState(AppState::needs(InstallLock::heldElsewhereMessage()));
    return false;
}

void AppModel::updateGame() {
    if (isBusy() || !takeInstallLockToDelete())
        return;
    FileOperations::removePath(InstallLayout::gameFolder());
    FileOperations::removePath(InstallLayout::importMarker());
    setInfo(std::nullopt);
    play();
    // After play() has queued the clearing of the log, so this line opens the new run's log.
    m_log->append(QStringLiteral(
        "Updating the game. Save files are kept (Godot stores them outside this app's folder)."));
}

void AppModel::reinstall() {
    if (isBusy() || !takeInstallLockToDelete())
        return;
    FileOperations::removePath(InstallLayout::gameFolder());
    FileOperations::removePath(InstallLayout::engineFolder());
    FileOperations::removePath(InstallLayout::importMarker());
    setInfo(std::nullopt);
    play();
}

void AppModel::removeEverything() {
    if (isBusy() || !takeInstallLockToDelete())
        return;
    FileOperations::removePath(InstallLayout::installFolder());
    m_installLock.release();
    setInfo(std::nullopt);
    setFailureReport(std::nullopt);
    setState(AppState::notDownloaded());
}

} // namespace zindle
