// The replacement of the installed game by an update, or of the whole installation by a
// reinstall: everything new is prepared beside what is installed, which stays until the new
// game is ready to be swapped in.
#include "model/Run.h"

#include "base/LauncherError.h"
#include "engine/EngineManager.h"
#include "engine/ImportCache.h"
#include "model/ImportCheck.h"
#include "model/ModelFields.h"
#include "model/TemporaryFolder.h"
#include "platform/FileOperations.h"
#include "platform/InstallLayout.h"
#include "process/LogStore.h"
#include "project/ProjectInspector.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFuture>
#include <QtConcurrent>
#include <exception>
#include <optional>
#include <utility>

namespace zindle {

QCoro::Task<bool> Run::replaceInstallation(bool engineToo) {
    try {
        const DownloadedFile archive = co_await downloadGameArchive();
        const TemporaryFolder temporary(archive.dir);
        // The engine the new game needs is installed beside the old one, which its install
        // keeps until the new build is in place; when the archive names it, that happens while
        // the game unpacks.
        std::optional<EngineSpec> engine;
        if (engineToo)
            engine = co_await engineNamedIn(archive.file);
        endIfCancelled();
        std::optional<StagedGame> staged;
        if (engine) {
            GameBesideEngine ended = co_await unpackGameBesideEngine(archive, *engine);
            if (ended.failure)
                std::rethrow_exception(ended.failure);
            staged = std::move(ended.staged);
        } else {
            staged = co_await unpackGame(archive, m_cancellation);
            endIfCancelled();
            if (engineToo) {
                const QString root =
                    ProjectInspector::requireProjectRoot(InstallLayout::stagingFolder());
                co_await downloadEngine(EngineManager::spec(ProjectInspector::inspect(root)),
                                        m_cancellation);
            } else {
                co_await keepImportForTheSameEngine();
            }
        }
        // Past this point the new game is installed: a cancel until here keeps the old one.
        endIfCancelled();
        swapInGame(std::move(*staged));
        co_return true;
    } catch (const std::exception& error) {
        keepInstallationAfter(error, engineToo);
    }
    co_return false;
}

void Run::keepInstallationAfter(const std::exception& error, bool engineToo) {
    FileOperations::removePath(InstallLayout::stagingFolder());
    const AppModel::DiskView view = AppModel::readDisk();
    m_fields->setInfo(view.info);
    m_fields->setState(view.ready ? AppState::ready() : AppState::notDownloaded());
    // A cancel is no failure: the installed game simply stays.
    if (isCancelled(error)) {
        m_log->append(QStringLiteral("Cancelled."));
        return;
    }
    const QString what = describe(error);
    m_log->append(QStringLiteral("Problem: ") + what);
    m_fields->setFailureReport(
        engineToo ? QCoreApplication::translate("Setup", "The reinstall could not be completed: %1")
                        .arg(what)
                  : QCoreApplication::translate("Setup", "The update could not be downloaded: %1")
                        .arg(what));
}

QCoro::Task<void> Run::keepImportForTheSameEngine() {
    const std::optional<QString> installed =
        ProjectInspector::findProjectRoot(InstallLayout::gameFolder());
    const std::optional<QString> staged =
        ProjectInspector::findProjectRoot(InstallLayout::stagingFolder());
    if (!installed || !staged)
        co_return;
    std::optional<EngineSpec> engine;
    try {
        engine = EngineManager::spec(ProjectInspector::inspect(*installed));
        if (EngineManager::spec(ProjectInspector::inspect(*staged)) != *engine)
            co_return;
    } catch (const std::exception&) {
        // A project whose engine cannot be told is no engine's to keep: the pipeline says why.
        co_return;
    }
    const bool imported = co_await ImportCheck::checkImported(*installed, *engine);
    if (!imported)
        co_return;
    // A large game's walk for its sidecars takes a moment; the window stays responsive.
    QFuture<void> carrying =
        QtConcurrent::run([from = *installed, to = *staged] { ImportCache::carryOver(from, to); });
    co_await carrying;
    m_log->append(QCoreApplication::translate(
        "Setup", "The same engine as before: Godot imports again only the files that changed."));
}

} // namespace zindle
