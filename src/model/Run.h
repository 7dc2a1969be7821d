#pragma once

#include "download/ArchiveValidators.h"
#include "engine/EngineSpec.h"
#include "model/AppModel.h"
#include "model/InstallCheck.h"
#include "model/InstallRecord.h"
#include "model/Manifest.h"
#include "model/RunKind.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <exception>
#include <memory>
#include <optional>

namespace zindle {

class Cancellation;
struct GameEnding;
class GameRunner;
class LogStore;
class ModelFields;
class Sha512Stream;

// One run of the model's work on the installation, made as it starts and ended by the model
// when its work returns: the setup pipeline from whatever is installed to a running game (with
// the replacement an update or a reinstall asks for first), or a verification with or without
// a repair. It owns the run's cancellation: every stage checks it at its boundaries and hooks
// to it whatever it has in flight (OnCancel), so that cancel() ends the run in any stage. The
// stages share the model's fields, log and game runner, and the run's own state below.
class Run : public QObject {
    Q_OBJECT

public:
    Run(AppModel& model, RunKind kind);
    ~Run() override;

    // The run's whole work; it ends in a state for every path, and the model ends the run
    // once it returns.
    QCoro::Task<void> execute();
    void cancel();
    // Whether this is a verification (or repair) still under way: false from just before the
    // state that tells its outcome.
    bool isVerifying() const { return m_verifying; }

    // Puts the game that swapInGame() moved aside back in place when it is not followed by a
    // new one (the launcher was killed in between); the install lock must be held.
    static void putBackReplacedGame();
    // Removes what launchers that were killed left behind: their temporary folders and partial
    // downloads nobody has asked for in 30 days.
    static void removeLeftovers();

private:
    QCoro::Task<void> runPipeline();
    // Throws the cancellation once the run has been cancelled: the check at a stage's boundary.
    void endIfCancelled() const;
    // The same for the cancellation that a stage obeys.
    static void endIfCancelled(const Cancellation& stop);
    bool isCancelled(const std::exception& error) const;
    void endRunWithError(const std::exception& error);
    // Downloads the game and puts it in place. When the game's archive names an engine that is
    // not installed, that engine is set up while the game unpacks.
    QCoro::Task<void> downloadGame();
    // A finished download: the file, and the temporary folder that holds it, which the caller
    // owns and deletes.
    struct DownloadedFile {
        QString file;
        QString dir;
        ArchiveValidators served;
        QUrl address; // as asked for
    };
    QCoro::Task<DownloadedFile> downloadGameArchive();
    // The engine that the project in the game's `archive` needs, told before the unpacking;
    // nothing when the archive leaves it in doubt (the unpacked files then tell, in the words
    // of every setup).
    static QCoro::Task<std::optional<EngineSpec>> engineNamedIn(QString archive);
    // A game unpacked in the staging folder: the record of what was downloaded and the
    // manifest of its files.
    struct StagedGame {
        InstallRecord record;
        Manifest manifest;
    };
    // Unpacks the game's archive into the staging folder, checks that it holds a project and
    // records its files; the installed game is not touched. A cancel of `stop` leaves nothing
    // staged.
    QCoro::Task<StagedGame> unpackGame(DownloadedFile archive,
                                       std::shared_ptr<const Cancellation> stop);
    // How the game's unpacking beside the engine's setup ended, once both have stopped: the
    // game once its part has staged it, whatever became of the engine's, and the first failure
    // of either (a cancel among them), if any.
    struct GameBesideEngine {
        std::optional<StagedGame> staged;
        std::exception_ptr failure;
    };
    // The same while `engine` is downloaded, proven and installed: the run's cancel ends both,
    // and so does a failure of either. An unpacked project that needs another engine than the
    // archive named is a failure of the game's part, which leaves nothing staged.
    QCoro::Task<GameBesideEngine> unpackGameBesideEngine(DownloadedFile archive, EngineSpec engine);
    // The parts of that step; `staged` is set once the game is staged.
    QCoro::Task<void> stageGameInto(DownloadedFile archive,
                                    std::shared_ptr<const Cancellation> stop,
                                    std::optional<StagedGame>* staged);
    // Shows the game's unpacking, which has no progress of its own.
    void showGameUnpacking();
    // Puts the staged game in place of the installed one, which is kept if that fails, drops
    // the import marker and writes the game's record and manifest.
    void swapInGame(StagedGame staged);
    // Before an update's swap: when the staged game needs the engine the installed one was
    // imported with, and that import is complete, the engine's records move into the staged
    // game, so that the engine imports again only what changed. Otherwise the new game starts
    // clean.
    QCoro::Task<void> keepImportForTheSameEngine();
    // The replacement of an update or a reinstall, in its own source file: it prepares the
    // whole replacement before anything installed is touched; on failure the installation
    // stays as it was and false is returned.
    QCoro::Task<bool> replaceInstallation(bool engineToo);
    void keepInstallationAfter(const std::exception& error, bool engineToo);
    // `digest`, when given, gets every byte of the file as it arrives; a cancel of `stop` ends
    // the download. `label` names the file in the state line, `addressName` its address in
    // failures.
    QCoro::Task<DownloadedFile> download(QUrl url, QString name, QString label, QString addressName,
                                         std::shared_ptr<const Cancellation> stop,
                                         std::shared_ptr<Sha512Stream> digest = {});
    QString makeTempDir() const;
    // Downloads, proves and installs the engine and records its files; a cancel of `stop` ends
    // it with the installed engine as it was.
    QCoro::Task<void> downloadEngine(EngineSpec spec, std::shared_ptr<const Cancellation> stop);
    // Downloads the engine's archive and proves it against the release's checksum list.
    QCoro::Task<DownloadedFile> downloadVerifiedEngine(EngineSpec spec,
                                                       std::shared_ptr<const Cancellation> stop);
    void proveEngineArchive(Sha512Stream& digest, const QString& expected,
                            const Cancellation& stop);

    // Verification and repair, in their own source file.
    QCoro::Task<void> runVerification();
    QCoro::Task<InstallCheck> checkInstallation();
    // Restores the game's `damaged` files from a new download of its archive; returns them.
    QCoro::Task<QList<QByteArray>> repairGame(QList<QByteArray> damaged);
    // Restores what differs from the engine's official archive, downloaded and proven again,
    // and records the engine's files from it; returns what was restored and removed.
    QCoro::Task<InstallCheck::Part> repairEngine(EngineSpec spec);
    // The check at Play, by size and modification time only: whether a file recorded for the
    // engine is missing or not as recorded.
    static bool engineNeedsRepair(const EngineSpec& spec);
    // Whether a file recorded for the game, or for the engine whose program is `exe`, is gone;
    // no hashing, only a look for each.
    static bool recordedFilesMissing(const QString& exe);
    // Hashes the files below `root` off the main thread: all of them, or for a game those the
    // engine does not write. A cancel of `cancellation` stops it with the manifest unfinished.
    QCoro::Task<Manifest> recordFiles(QString root, bool game,
                                      std::shared_ptr<const Cancellation> cancellation);
    QCoro::Task<void> importProject(QString exe, EngineSpec spec, QString root);
    QCoro::Task<void> launch(QString exe, QString root);
    QStringList playArguments(const QString& root) const;
    QString failureReportText(const GameEnding& ending) const;

    AppModel& m_model;
    // The model's parts the stages work with.
    ModelFields* m_fields;
    LogStore* m_log;
    GameRunner* m_runner;
    const AppModel::Options& m_options;

    const std::shared_ptr<Cancellation> m_cancellation;
    const RunKind m_kind;
    bool m_verifying;
};

} // namespace zindle
