/*
 * Checks the installed game and engine against their recorded manifests and restores what is
 * damaged. verifyInstallation starts a run whose runVerification calls checkInstallation and, for
 * a repair, repairGame and repairEngine, followed by a second check. Both repairs unpack a fresh
 * download into the same staging folder, compare files there or in the installation on a worker
 * thread, and rename only the needed ones into place. Hashing threads share counters and a
 * Cancellation with the coroutine, which alone writes the model's fields. The lighter checks at
 * the end look at file metadata without hashing.
 */
#include "model/AppModel.h"

#include "base/Cancellation.h"
#include "base/PlatformError.h"
#include "download/ArchiveEntries.h"
#include "download/DownloadHosts.h"
#include "download/RepoDownloader.h"
#include "engine/EngineManager.h"
#include "model/DownloadSpeed.h"
#include "model/ModelFields.h"
#include "model/PartNames.h"
#include "model/Run.h"
#include "model/TemporaryFolder.h"
#include "model/TimeLeft.h"
#include "model/Verification.h"
#include "platform/ByteCountFormatter.h"
#include "platform/FileOperations.h"
#include "platform/InstallLayout.h"
#include "process/ProcessFailure.h"
#include "project/ProjectInspector.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>

namespace zindle {

namespace {

// Shows the hashing's progress on the model's fields while it lives: files and bytes done of all,
// the speed and the time left, read from the counters the hashing threads keep.
class HashingProgress {
public:
    // The totals are fixed for the object's life, while the counts are shared with the hashing
    // threads and only read here.
    HashingProgress(ModelFields& fields, std::shared_ptr<const Verification::Progress> counts,
                    qint64 files, qint64 bytes)
        : m_fields(&fields), m_counts(std::move(counts)), m_files(files), m_bytes(bytes),
          m_started(std::chrono::steady_clock::now()) {
        // The connection names no receiver, which is sound because the timer is a member: it goes
        // with the object that the lambda points to.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { show(); });
        m_timer.start(std::chrono::milliseconds(250));
        show();
    }

private:
    void show() {
        // Nothing recorded, nothing to hash: no counts of nothing.
        if (!m_fields || m_files == 0)
            return;
        // The two counters are loaded one after the other while threads add to them, so they may
        // be a moment apart; that matters only to the display.
        const qint64 files = m_counts->files.load();
        const qint64 bytes = m_counts->bytes.load();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
        // If all recorded files are empty, the total is 0 bytes and the bar is indeterminate
        // instead of dividing by zero. Otherwise 50 of 200 bytes gives 0.25.
        m_fields->setProgress(m_bytes > 0 ? std::optional(double(bytes) / double(m_bytes))
                                          : std::nullopt);
        const QString done = ByteCountFormatter::format(bytes);
        const QString all = ByteCountFormatter::format(m_bytes);
        const QString speed = ByteCountFormatter::speed(m_speed.update(bytes, seconds));
        if (const std::optional<QString> left = m_timeLeft.update(bytes, m_bytes, seconds))
            m_fields->setProgressText(
                QCoreApplication::translate("Verification",
                                            "%L1 of %L2 files \u00b7 %3 of %4 \u00b7 %5 \u00b7 %6")
                    .arg(files)
                    .arg(m_files)
                    .arg(done, all, speed, *left));
        else
            m_fields->setProgressText(
                QCoreApplication::translate("Verification",
                                            "%L1 of %L2 files \u00b7 %3 of %4 \u00b7 %5")
                    .arg(files)
                    .arg(m_files)
                    .arg(done, all, speed));
    }

    // Becomes null if the model's fields are destroyed first, after which show() does nothing.
    QPointer<ModelFields> m_fields;
    std::shared_ptr<const Verification::Progress> m_counts;
    qint64 m_files;
    qint64 m_bytes;
    std::chrono::steady_clock::time_point m_started;
    DownloadSpeed m_speed;
    TimeLeft m_timeLeft;
    QTimer m_timer;
};

// Moves each of `paths` from below `from` to the same place below `to`, one rename each, so
// every file is either the damaged one or the restored one, never half of either.
void putInPlace(const QString& from, const QString& to, const QList<QByteArray>& paths) {
    // The paths are raw bytes as recorded, so they are joined as bytes; for the rename they are
    // never decoded, and a name that is not valid text still reaches the right file.
    const QByteArray source = QFile::encodeName(from) + '/';
    const QByteArray target = QFile::encodeName(to) + '/';
    for (const QByteArray& path : paths) {
        const QString destination = QFile::decodeName(target + path);
        const QFileInfo existing(destination);
        // A real folder standing where a file belongs would make the rename fail, so it goes
        // first. A link to a folder is left alone here, as the rename acts on the link itself and
        // not on what it points to.
        if (existing.isDir() && !existing.isSymLink())
            FileOperations::removePath(destination);
        // A missing file may have lost its folder too, and rename does not create one.
        QDir().mkpath(existing.absolutePath());
        // A failure throws at once: the paths earlier in the list are already in place, the later
        // ones are untouched. Both folders must be on one file system, which a rename cannot
        // cross.
        if (std::rename((source + path).constData(), (target + path).constData()) != 0)
            throw PlatformError(
                QCoreApplication::translate("Repair", "%1 could not be restored: %2")
                    .arg(destination, qt_error_string(errno)));
    }
}

// Files the archive can supply. Unexpected ones are left out, since there is nothing to restore
// them from.
QList<QByteArray> damagedFiles(const InstallCheck::Part& part) {
    return part.changed + part.missing;
}

// A file restored with other content than the cache was made from needs the import again.
bool needsImport(const QList<QByteArray>& restored, int engineMajor) {
    // The set depends on the engine's major version. The suffix is what follows the last dot, in
    // lower case: hero.PNG is looked up as png.
    const QSet<QString>& importable = EngineManager::importable(engineMajor);
    for (const QByteArray& path : restored)
        if (importable.contains(QFileInfo(QFile::decodeName(path)).suffix().toLower()))
            return true;
    return false;
}

// A part that is not installed or not recorded gets one line and no file lists. After a repair
// that worked, the restored and removed files are listed first and the intact line still follows.
void logFindings(LogStore& log, const InstallCheck::Part& part) {
    if (!part.installed) {
        log.append(part.name + QStringLiteral(": not installed."));
        return;
    }
    if (!part.recorded) {
        log.append(part.name + QStringLiteral(": not recorded."));
        return;
    }
    for (const QByteArray& path : part.restored)
        log.append(part.name + QStringLiteral(": restored ") + QFile::decodeName(path));
    for (const QByteArray& path : part.removed)
        log.append(part.name + QStringLiteral(": removed ") + QFile::decodeName(path));
    for (const QByteArray& path : part.changed)
        log.append(part.name + QStringLiteral(": changed ") + QFile::decodeName(path));
    for (const QByteArray& path : part.missing)
        log.append(part.name + QStringLiteral(": missing ") + QFile::decodeName(path));
    for (const QByteArray& path : part.unexpected)
        log.append(part.name + QStringLiteral(": unexpected ") + QFile::decodeName(path));
    if (!part.isDamaged())
        log.append(part.name + QStringLiteral(": %1 files intact.").arg(part.checkedFiles));
}

// Takes the modification times an intact check found when they differ from the recorded ones
// (a file copied back, or only touched), so that the check at Play by time holds again. The
// manifest only serves that check better; a failure to write it is only noted.
void keepTimes(const Manifest& recorded, const Verification::Findings& found, const QString& path,
               LogStore& log) {
    if (!found.intact())
        return;
    // Compares by position, so it relies on intact findings listing the current files in the
    // recorded order.
    for (qsizetype i = 0; i < recorded.files.size(); ++i) {
        // One difference is enough: the whole current manifest is written once and the loop ends.
        // With 1000 recorded and 2000 found, the old record would make engineNeedsRepair ask for a
        // repair of an engine whose content is right.
        if (recorded.files.at(i).modified != found.current.files.at(i).modified) {
            try {
                found.current.write(path);
            } catch (const PlatformError& error) {
                log.append(QStringLiteral("Note: ") + error.description());
            }
            return;
        }
    }
}

} // namespace

void AppModel::verifyInstallation(bool repair) {
    if (m_fields->isBusy() || m_runInProgress)
        return;
    if (!takeInstallLock())
        return;
    // Cleared only after the lock is taken, so a refused attempt leaves the previous outcome on
    // show.
    m_fields->setInstallCheck(std::nullopt);
    startRun(repair ? RunKind::repair : RunKind::verify);
}

QCoro::Task<void> Run::runVerification() {
    const bool repair = m_kind == RunKind::repair;
    m_log->append(repair ? QStringLiteral("Verifying and repairing the installed files.")
                         : QStringLiteral("Verifying the installed files."));
    // Holds the error's text past the handler, so that the progress and the project info are
    // brought up to date before the failure is shown.
    std::optional<QString> problem;
    try {
        InstallCheck check = co_await checkInstallation();
        // An engine without a manifest is recorded from its official archive, which a repair
        // downloads and proves anyway.
        const bool engineToRepair =
            check.engine && (check.engine->isDamaged() || !check.engine->recorded);
        // An engine without a manifest is enough to enter here, even when the game is intact; a
        // plain verification never does, whatever it found.
        if (repair && ((check.game && check.game->isDamaged()) || engineToRepair)) {
            QList<QByteArray> restoredGame;
            std::optional<InstallCheck::Part> engineRepair;
            if (check.game && check.game->isDamaged())
                restoredGame = co_await repairGame(damagedFiles(*check.game));
            if (engineToRepair) {
                // check.engine is set only when a project root was found, and the engine's version
                // is read from that project. The game's repair comes first, so a damaged project
                // file is already restored when it is read.
                const std::optional<QString> root =
                    ProjectInspector::findProjectRoot(InstallLayout::gameFolder());
                const EngineSpec spec =
                    EngineManager::spec(ProjectInspector::inspect(root.value_or(QString())));
                engineRepair = co_await repairEngine(spec);
            }
            // The installed files are hashed again, so the result tells what is on disk now. This
            // second check cannot know what was restored or removed, so those lists are carried
            // over from the repairs.
            InstallCheck after = co_await checkInstallation();
            after.afterRepair = true;
            if (after.game)
                after.game->restored = restoredGame;
            if (after.engine && engineRepair) {
                after.engine->restored = engineRepair->restored;
                after.engine->removed = engineRepair->removed;
            }
            check = std::move(after);
        }
        if (check.game)
            logFindings(*m_log, *check.game);
        else
            m_log->append(QStringLiteral("No game is installed."));
        if (check.engine)
            logFindings(*m_log, *check.engine);
        // Reached only without an error: after a failure or a cancel the check stays absent, as
        // verifyInstallation left it.
        m_fields->setInstallCheck(std::move(check));
    } catch (const std::exception& error) {
        // A cancel leaves the problem empty, so the state below comes from the disk and no failure
        // is remembered.
        if (isCancelled(error))
            m_log->append(QStringLiteral("Cancelled."));
        else
            problem = describe(error);
    }
    // Before the last state, which the settings show the outcome for.
    m_verifying = false;
    m_fields->setProgress(std::nullopt);
    m_fields->setProgressText(QString());
    // refreshFromDisk would not settle the state here, because it leaves a busy one as it is and
    // checkInstallation has set settingUp. The view is read directly and the state set from it.
    const AppModel::DiskView view = AppModel::readDisk();
    m_fields->setInfo(view.info);
    if (problem) {
        m_log->append(QStringLiteral("Problem: ") + *problem);
        m_model.setFailure(*problem);
    } else {
        m_fields->setState(view.ready ? AppState::ready() : AppState::notDownloaded());
    }
}

QCoro::Task<InstallCheck> Run::checkInstallation() {
    InstallCheck check;
    const QString gameFolder = InstallLayout::gameFolder();
    const std::optional<QString> root = ProjectInspector::findProjectRoot(gameFolder);
    // Without a project both parts stay absent, which runVerification logs as no game installed.
    // The engine is not looked for either, since its version comes from the project.
    if (!root)
        co_return check;
    const EngineSpec spec = EngineManager::spec(ProjectInspector::inspect(*root));
    const QString engineFolder = EngineManager::engineFolder(spec);
    const QString gameManifestPath = InstallLayout::gameManifest();
    const QString engineManifestPath = InstallLayout::engineManifest(spec.version);
    const std::optional<Manifest> gameManifest = Manifest::read(gameManifestPath);
    const std::optional<Manifest> engineManifest = Manifest::read(engineManifestPath);

    m_fields->setState(
        AppState::settingUp(QCoreApplication::translate("Verification", "verifying the files")));
    // One set of counters serves both parts, so the bar runs once from start to end: 300 game
    // files and 2 engine files are counted up to 302.
    const auto counts = std::make_shared<Verification::Progress>();
    const std::shared_ptr<const Cancellation> cancellation = m_cancellation;
    const qint64 files = (gameManifest ? gameManifest->files.size() : 0) +
                         (engineManifest ? engineManifest->files.size() : 0);
    const qint64 bytes = (gameManifest ? gameManifest->totalSize() : 0) +
                         (engineManifest ? engineManifest->totalSize() : 0);
    // Must be a named object that lives across both awaits, as its timer updates the window from
    // the event loop meanwhile.
    const HashingProgress shown(*m_fields, counts, files, bytes);

    InstallCheck::Part game;
    game.name = PartNames::game();
    if (gameManifest) {
        // The thread gets its own copies of the folder and the manifest and a share of the
        // counters, so it does not depend on the coroutine's locals.
        QFuture<Verification::Findings> hashing =
            QtConcurrent::run([gameFolder, manifest = *gameManifest, counts, cancellation] {
                return Verification::check(gameFolder, manifest, false, *counts,
                                           cancellation.get());
            });
        const Verification::Findings found = co_await hashing;
        game.recorded = true;
        game.checkedFiles = gameManifest->files.size();
        game.changed = found.changed;
        game.missing = found.missing;
        keepTimes(*gameManifest, found, gameManifestPath, *m_log);
    }
    check.game = game;

    InstallCheck::Part engine;
    engine.name = PartNames::engine(spec);
    if (engineManifest) {
        QFuture<Verification::Findings> hashing =
            QtConcurrent::run([engineFolder, manifest = *engineManifest, counts, cancellation] {
                return Verification::check(engineFolder, manifest, true, *counts,
                                           cancellation.get());
            });
        const Verification::Findings found = co_await hashing;
        engine.recorded = true;
        engine.checkedFiles = engineManifest->files.size();
        engine.changed = found.changed;
        engine.missing = found.missing;
        // Taken for the engine only; for the game, files beyond the manifest are not reported.
        engine.unexpected = found.unexpected;
        keepTimes(*engineManifest, found, engineManifestPath, *m_log);
    } else {
        // With no manifest there is nothing to compare, so only the presence of the program is
        // told. The part stays unrecorded, which makes a repair fetch the engine.
        engine.installed = EngineManager::executable(spec).has_value();
    }
    check.engine = engine;
    co_return check;
}

// Restores exactly the given paths, relative to the game folder, and returns them for the report.
// Up to the renames it changes nothing in the game folder, so an earlier failure or cancel leaves
// the game as it was.
QCoro::Task<QList<QByteArray>> Run::repairGame(QList<QByteArray> damaged) {
    const std::optional<Manifest> manifest = Manifest::read(InstallLayout::gameManifest());
    if (!manifest)
        throw ProcessFailure(QCoreApplication::translate(
            "Repair", "The record of the game's files could not be read."));
    Manifest wanted;
    QSet<QByteArray> names;
    // Two views of the same list: names selects the entries to unpack, wanted holds their recorded
    // files to compare with. With 3 damaged files of 500, only those 3 are unpacked and checked.
    for (const QByteArray& path : damaged) {
        if (const Manifest::File* file = manifest->find(path))
            wanted.files.append(*file);
        names.insert(path);
    }
    const QUrl address = DownloadHosts::gameArchiveUrl();
    if (!address.isValid())
        throw ProcessFailure(QCoreApplication::translate("Download", "Bad game address."));
    const DownloadedFile downloaded =
        co_await download(address, QStringLiteral("game.zip"), PartNames::game(),
                          PartNames::gameAddress(), m_cancellation);
    const TemporaryFolder temporary(downloaded.dir);

    m_fields->setState(
        AppState::settingUp(QCoreApplication::translate("Repair", "restoring the game's files")));
    m_fields->setProgress(std::nullopt);
    m_fields->setProgressText(QString());
    const QString staging = InstallLayout::repairFolder();
    // A killed repair can leave files here, and an old one could pass for a file of this download.
    FileOperations::removePath(staging);
    const TemporaryFolder stagingGuard(staging);
    const std::shared_ptr<const Cancellation> cancellation = m_cancellation;
    // Unpacking and checking are one task off the main thread, and the check starts only when the
    // unpacking has returned.
    QFuture<Verification::Findings> unpacking =
        QtConcurrent::run([file = downloaded.file, staging, names, wanted, cancellation] {
            ArchiveEntries::extract(file, staging, names, cancellation.get());
            Verification::Progress ignored;
            return Verification::check(staging, wanted, false, ignored, cancellation.get());
        });
    const Verification::Findings staged = co_await unpacking;
    // Files of another version would mix two games in one folder.
    if (!staged.intact())
        throw ProcessFailure(QCoreApplication::translate(
            "Repair", "The game on its host has changed since it was installed, so its damaged "
                      "files cannot be restored from it. Update the game instead (save files are "
                      "kept)."));
    // The last moment a cancel counts: from here the files go in place.
    if (cancellation->isCancelled())
        throw PlatformError::cancelled(
            QCoreApplication::translate("Repair", "The repair was cancelled."));
    // No await follows, so a cancel that comes through the event loop cannot interrupt the renames
    // halfway.
    putInPlace(staging, InstallLayout::gameFolder(), damaged);
    // Looked up after the renames, since project.godot itself may be among the restored files.
    const std::optional<QString> root =
        ProjectInspector::findProjectRoot(InstallLayout::gameFolder());
    // importProject writes this marker after a complete import. Restoring only files the engine
    // does not import, such as a script, leaves it in place.
    if (root && needsImport(damaged, EngineManager::spec(ProjectInspector::inspect(*root)).major))
        FileOperations::removePath(InstallLayout::importMarker());
    m_log->append(QStringLiteral("Restored %1 files of the game.").arg(damaged.size()));
    co_return damaged;
}

// Works with or without a manifest, as the downloaded archive and not the old record says what the
// engine consists of. Used by the repair run and by the pipeline before a launch.
QCoro::Task<InstallCheck::Part> Run::repairEngine(EngineSpec spec) {
    InstallCheck::Part repaired;
    repaired.name = PartNames::engine(spec);
    const QString engineFolder = EngineManager::engineFolder(spec);
    const QString manifestPath = InstallLayout::engineManifest(spec.version);
    m_fields->setState(
        AppState::settingUp(QCoreApplication::translate("Repair", "repairing the engine\u2026")));
    m_log->append(QStringLiteral("Repairing the engine."));
    const DownloadedFile downloaded = co_await downloadVerifiedEngine(spec, m_cancellation);
    const TemporaryFolder temporary(downloaded.dir);

    m_fields->setState(
        AppState::settingUp(QCoreApplication::translate("Repair", "repairing the engine\u2026")));
    m_fields->setProgress(std::nullopt);
    m_fields->setProgressText(QString());
    const QString staging = InstallLayout::repairFolder();
    const TemporaryFolder stagingGuard(staging);
    co_await RepoDownloader::unzip(downloaded.file, staging, *m_log, m_cancellation);
    // The reference is recorded from the unpacked archive; false means that no path is filtered
    // out.
    const Manifest official = co_await recordFiles(staging, false, m_cancellation);

    const std::shared_ptr<const Cancellation> cancellation = m_cancellation;
    // Compares the installed folder with the archive's files: what differs or is missing gets
    // restored, what the archive does not have gets removed.
    QFuture<Verification::Findings> hashing =
        QtConcurrent::run([engineFolder, official, cancellation] {
            Verification::Progress ignored;
            return Verification::check(engineFolder, official, true, ignored, cancellation.get());
        });
    const Verification::Findings installed = co_await hashing;
    // The last point where a cancel counts. Below it there is no await, so the manifest's removal,
    // the file changes and the new manifest follow each other without a return to the event loop.
    if (cancellation->isCancelled())
        throw PlatformError::cancelled(
            QCoreApplication::translate("Repair", "The repair was cancelled."));

    // The manifest goes while files change, so a killed repair leaves the engine unrecorded
    // (the next repair records it) rather than recorded wrongly.
    FileOperations::removePath(manifestPath);
    repaired.restored = installed.changed + installed.missing;
    repaired.removed = installed.unexpected;
    putInPlace(staging, engineFolder, repaired.restored);
    // What does not belong beside the program can change what the engine does (a pack file of
    // the program's name is loaded at start).
    for (const QByteArray& path : repaired.removed)
        FileOperations::removePath(QFile::decodeName(QFile::encodeName(engineFolder) + '/' + path));
    // Comes after all file changes: if a rename above throws, no manifest is left and the engine
    // counts as unrecorded.
    installed.current.write(manifestPath);
    m_log->append(QStringLiteral("Engine repaired: %1 files restored, %2 removed.")
                      .arg(repaired.restored.size())
                      .arg(repaired.removed.size()));
    co_return repaired;
}

// A quick check before a launch that reads no file content. It answers true at the first recorded
// file that is gone, has another size or another modification time in milliseconds, and false
// without a manifest, where nothing can be compared.
bool Run::engineNeedsRepair(const EngineSpec& spec) {
    const std::optional<Manifest> manifest =
        Manifest::read(InstallLayout::engineManifest(spec.version));
    if (!manifest)
        return false;
    const QByteArray folder = QFile::encodeName(EngineManager::engineFolder(spec)) + '/';
    for (const Manifest::File& file : manifest->files) {
        const QFileInfo found(QFile::decodeName(folder + file.path));
        // A time alone is enough: the same size with 5000 recorded and 6000 found asks for a
        // repair, even if the content is unchanged.
        if (!found.isFile() || found.size() != file.size ||
            found.lastModified().toMSecsSinceEpoch() != file.modified)
            return true;
    }
    return false;
}

// Looks only at whether each recorded file exists, not at its size or time. A part without a
// manifest counts as having nothing missing.
bool Run::recordedFilesMissing(const QString& exe) {
    const auto anyMissing = [](const QString& manifestPath, const QString& folder) {
        const std::optional<Manifest> manifest = Manifest::read(manifestPath);
        if (!manifest)
            return false;
        const QByteArray base = QFile::encodeName(folder) + '/';
        for (const Manifest::File& file : manifest->files)
            if (!QFileInfo::exists(QFile::decodeName(base + file.path)))
                return true;
        return false;
    };
    // The name of the folder that holds the program serves as the version: a program in a folder
    // 3.5.3 leads to the manifest of 3.5.3. This holds only while the program lies directly in the
    // folder named for its version.
    const QString engineFolder = QFileInfo(exe).absolutePath();
    return anyMissing(InstallLayout::gameManifest(), InstallLayout::gameFolder()) ||
           anyMissing(InstallLayout::engineManifest(QFileInfo(engineFolder).fileName()),
                      engineFolder);
}

// Hashes every file below root that the filter lets through, on a worker thread. The parameters
// are taken by value because the coroutine goes on after the caller's expression may have ended.
QCoro::Task<Manifest> Run::recordFiles(QString root, bool game,
                                       std::shared_ptr<const Cancellation> cancellation) {
    QFuture<Manifest> hashing = QtConcurrent::run([root, game, cancellation] {
        Verification::Progress ignored;
        // For the game, files that the engine itself writes are left out; recorded, they would
        // count as damaged once the engine rewrote them. An empty function sets no filter.
        return Verification::record(
            root,
            game ? std::function<bool(const QByteArray&)>([](const QByteArray& path) {
                return !Verification::isWrittenByEngine(path);
            })
                 : std::function<bool(const QByteArray&)>(),
            ignored, cancellation.get());
    });
    Manifest manifest = co_await hashing;
    co_return manifest;
}

} // namespace zindle
