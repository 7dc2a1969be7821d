#include "model/AppModel.h"

#include "base/Cancellation.h"
#include "base/OnCancel.h"
#include "base/PlatformError.h"
#include "download/DownloadHosts.h"
#include "download/RepoDownloader.h"
#include "engine/EngineManager.h"
#include "model/ModelFields.h"
#include "model/PartNames.h"
#include "model/Run.h"
#include "model/TemporaryFolder.h"
#include "platform/FileOperations.h"
#include "platform/InstallLayout.h"
#include "process/ProcessFailure.h"
#include "project/ProjectInspector.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDir>
#include <QFuture>
#include <QtConcurrent>
#include <exception>
#include <memory>
#include <optional>

namespace zindle {

namespace {

// Awaits one of two parts that end together: the first failure of either is kept in `failure`
// and cancels `both`, which the other part obeys.
QCoro::Task<void> endTogether(QCoro::Task<void> part, std::shared_ptr<Cancellation> both,
                              std::exception_ptr* failure) {
    try {
        co_await std::move(part);
    } catch (...) {
        if (!*failure)
            *failure = std::current_exception();
        both->cancel();
    }
}

} // namespace

QCoro::Task<void> Run::downloadGame() {
    const DownloadedFile archive = co_await downloadGameArchive();
    const TemporaryFolder temporary(archive.dir);
    // The game's unpacking takes a while: the engine it needs is set up meanwhile when it
    // is missing.
    std::optional<EngineSpec> engine = co_await engineNamedIn(archive.file);
    if (engine && EngineManager::executable(*engine))
        engine.reset();
    endIfCancelled();
    if (engine) {
        // A game unpacked before the engine's part ended otherwise is kept: the next press
        // sets up only the engine.
        GameBesideEngine ended = co_await unpackGameBesideEngine(archive, *engine);
        if (ended.staged)
            swapInGame(std::move(*ended.staged));
        if (ended.failure)
            std::rethrow_exception(ended.failure);
    } else {
        StagedGame staged = co_await unpackGame(archive, m_cancellation);
        swapInGame(std::move(staged));
    }
}

QCoro::Task<Run::DownloadedFile> Run::downloadGameArchive() {
    const QUrl address = DownloadHosts::gameArchiveUrl();
    if (!address.isValid())
        throw ProcessFailure(QCoreApplication::translate("Download", "Bad game address."));
    const DownloadedFile downloaded =
        co_await download(address, QStringLiteral("game.zip"), PartNames::game(),
                          PartNames::gameAddress(), m_cancellation);
    co_return downloaded;
}

QCoro::Task<std::optional<EngineSpec>> Run::engineNamedIn(QString archive) {
    // The archive's headers take milliseconds, a large game's longer; the window stays
    // responsive.
    QFuture<std::optional<EngineSpec>> reading =
        QtConcurrent::run([archive]() -> std::optional<EngineSpec> {
            try {
                const std::optional<ProjectInfo> info = ProjectInspector::inspectArchive(archive);
                if (info)
                    return EngineManager::spec(*info);
            } catch (const std::exception&) {
                // A project the launcher refuses is refused once it is unpacked, as always.
            }
            return std::nullopt;
        });
    const std::optional<EngineSpec> engine = co_await reading;
    co_return engine;
}

void Run::showGameUnpacking() {
    m_fields->setState(
        AppState::settingUp(QCoreApplication::translate("Setup", "unpacking the game")));
    m_fields->setProgress(std::nullopt);
    m_fields->setProgressText(QString());
}

QCoro::Task<Run::StagedGame> Run::unpackGame(DownloadedFile archive,
                                             std::shared_ptr<const Cancellation> stop) {
    showGameUnpacking();
    const QString staging = InstallLayout::stagingFolder();
    // A failed unpacking leaves nothing of itself: a half-filled staging folder could hold
    // gigabytes until the next download.
    struct RemoveUnlessKept {
        QString path;
        bool kept = false;
        ~RemoveUnlessKept() {
            if (!kept)
                FileOperations::removePath(path);
        }
    } stagingGuard{staging};
    co_await RepoDownloader::unzip(archive.file, staging, *m_log, stop);
    endIfCancelled(*stop);
    ProjectInspector::requireProjectRoot(staging);
    // Recorded as unpacked, before the engine adds anything; a cancelled record is no record.
    StagedGame staged;
    staged.manifest = co_await recordFiles(staging, true, stop);
    endIfCancelled(*stop);
    // The staged game stays for swapInGame() once it has passed the check.
    stagingGuard.kept = true;
    staged.record.url = DownloadHosts::withoutUserInfo(archive.address);
    staged.record.archive = archive.served;
    co_return staged;
}

QCoro::Task<void> Run::stageGameInto(DownloadedFile archive,
                                     std::shared_ptr<const Cancellation> stop,
                                     std::optional<StagedGame>* staged) {
    StagedGame unpacked = co_await unpackGame(std::move(archive), std::move(stop));
    *staged = std::move(unpacked);
}

QCoro::Task<Run::GameBesideEngine> Run::unpackGameBesideEngine(DownloadedFile archive,
                                                               EngineSpec engine) {
    const auto both = std::make_shared<Cancellation>();
    const OnCancel reach(*m_cancellation, [both] { both->cancel(); });
    GameBesideEngine ended;
    // Each starts as it is made and runs until it waits; the engine's part comes second, so
    // that the window shows its download.
    QCoro::Task<void> game =
        endTogether(stageGameInto(archive, both, &ended.staged), both, &ended.failure);
    QCoro::Task<void> setUp = endTogether(downloadEngine(engine, both), both, &ended.failure);
    co_await std::move(setUp);
    if (!ended.staged && !ended.failure)
        showGameUnpacking();
    co_await std::move(game);
    if (!ended.staged || ended.failure)
        co_return ended;

    // The archive was read before the files were written: the unpacked project has the last
    // word.
    try {
        const EngineSpec unpacked = EngineManager::spec(ProjectInspector::inspect(
            ProjectInspector::requireProjectRoot(InstallLayout::stagingFolder())));
        if (unpacked != engine)
            throw ProcessFailure(
                QCoreApplication::translate(
                    "Setup", "The game's archive and its unpacked files disagree about the engine "
                             "it needs (%1 in the archive, %2 unpacked), so the game was not "
                             "installed. The download may be damaged.")
                    .arg(PartNames::engine(engine), PartNames::engine(unpacked)));
    } catch (...) {
        ended.staged.reset();
        ended.failure = std::current_exception();
        FileOperations::removePath(InstallLayout::stagingFolder());
    }
    co_return ended;
}

void Run::putBackReplacedGame() {
    // With a game in place, what lies aside is the old one whose deletion was cut short; the
    // next swap deletes it.
    const QString game = InstallLayout::gameFolder();
    const QString replaced = InstallLayout::replacedGameFolder();
    if (!FileOperations::somethingAt(game) && FileOperations::somethingAt(replaced))
        QDir().rename(replaced, game);
}

void Run::swapInGame(StagedGame staged) {
    const QString game = InstallLayout::gameFolder();
    const QString staging = InstallLayout::stagingFolder();
    const QString replaced = InstallLayout::replacedGameFolder();
    // The old game is only moved aside, so that it can be put back if the new one cannot be
    // moved in: a failed replacement never leaves the player without a game.
    QString problem;
    if (!FileOperations::removePath(replaced, &problem)) {
        FileOperations::removePath(staging);
        throw PlatformError(problem);
    }
    // The old game's manifest goes first: a game without one is only not recorded, while the
    // old one would call the new game damaged.
    FileOperations::removePath(InstallLayout::gameManifest());
    const bool hadGame = FileOperations::somethingAt(game);
    if (hadGame && !QDir().rename(game, replaced)) {
        FileOperations::removePath(staging);
        throw PlatformError(QCoreApplication::translate(
                                "Setup", "The installed game at %1 could not be moved aside.")
                                .arg(game));
    }
    if (!QDir().rename(staging, game)) {
        if (hadGame)
            QDir().rename(replaced, game);
        FileOperations::removePath(staging);
        throw PlatformError(
            QCoreApplication::translate("Setup", "The game could not be moved into place at %1.")
                .arg(game));
    }
    // A new game has not been imported yet: the marker goes at once, before the old game's
    // deletion, which may take a while.
    FileOperations::removePath(InstallLayout::importMarker());
    try {
        staged.manifest.write(InstallLayout::gameManifest());
    } catch (const PlatformError& error) {
        // The game plays without it; only a verification needs it.
        m_log->append(QStringLiteral("Note: ") + error.description());
    }
    InstallRecord record = std::move(staged.record);
    // The download is the host's first answer about this archive.
    record.installedAt = QDateTime::currentDateTimeUtc();
    record.answeredAt = record.installedAt;
    record.changed = false;
    try {
        record.write();
        m_fields->setInstallRecord(std::move(record));
    } catch (const PlatformError& error) {
        // The game plays without it; only the update notice needs it. The old game's record
        // must not stand for the new one.
        FileOperations::removePath(InstallLayout::installRecord());
        m_fields->setInstallRecord(std::nullopt);
        m_log->append(QStringLiteral("Note: ") + error.description());
    }
    // The new game is in place whatever the old one leaves behind; the next update tries again.
    if (!FileOperations::removePath(replaced, &problem))
        m_log->append(QStringLiteral("Note: the old game was not deleted completely. ") + problem);
    m_log->append(QStringLiteral("Game unpacked."));
}

} // namespace zindle
