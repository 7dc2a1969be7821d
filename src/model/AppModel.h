#pragma once

#include "model/AppState.h"
#include "model/InstallLock.h"
#include "model/InstallRecord.h"
#include "model/ModelFields.h"
#include "model/RunKind.h"
#include "platform/DesktopOpener.h"
#include "process/LogStore.h"
#include "project/ProjectInfo.h"

#include <QCoroTask>
#include <QObject>
#include <QRect>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zindle {

class Cancellation;
class DisplaySettings;
class LogFile;
class GameRunner;
class Run;
class SizeEstimate;
class UpdateChecks;

// The launcher's one application model, the face both front ends talk to: the operations on
// the installation and the parts that do the work (the run under way, the settings, the
// questions to the hosts, the install lock), with what the windows show (fields()), the log and
// the game runner. It lives on the main thread; everything is read and written there.
class AppModel : public QObject {
    Q_OBJECT

public:
    // The waits of the pipeline. The shipped program uses these values; tests pass shorter ones.
    struct Timings {
        std::chrono::milliseconds playWatch{10'000};         // starting -> playing
        std::chrono::milliseconds shortestNormalRun{10'000}; // an unstopped shorter run failed
        std::chrono::milliseconds judgePause{300};           // after the game ended
        std::chrono::milliseconds closerPoll{250};           // the import's cache folder
        std::chrono::milliseconds countPoll{2'000};          // the count while the engine writes
        std::chrono::milliseconds closerDeadline{1'200'000};
        std::chrono::milliseconds downloadStall{60'000}; // a transfer that stalls this long fails
        std::chrono::milliseconds checksumList{60'000};  // the whole fetch of the engine's list
        double retryDelayScale = 1.0; // the waits before another download attempt, scaled
        // The whole question whether the game has changed on its host, and how long after an
        // answer the window asks again.
        std::chrono::milliseconds updateCheckTimeout{10'000};
        std::chrono::milliseconds updateCheckInterval{3'600'000};
    };

    struct Options {
        Timings timings;
        // Probe the first download's size at creation; otherwise only once
        // sizeEstimate().startSizeEstimate() is called.
        bool estimateDownloadSize = true;
        // Shows a folder to the user, calling `notShown` when nothing could; the desktop's file
        // manager unless a test replaces it.
        std::function<void(const QString& path, DesktopOpener::Failure notShown)> showFolder;
    };

    explicit AppModel(Options options, QObject* parent = nullptr);
    ~AppModel() override;

    // The one instance of the application, created on first use on the main thread with the
    // options of that first call.
    static AppModel& shared(const Options& firstUse);
    // Ends the one instance while the application object still exists, with everything it
    // owns and started (downloads, their network access and its threads): left to the
    // application object's end, it ends after the object is gone, when Qt's parts that need
    // it may still be starting on other threads.
    static void endShared();

    // What the faces show, each change emitted; only the model's work changes it.
    const ModelFields& fields() const { return *m_fields; }
    // The parts with a job of their own (each a child of the model, so a const model hands them
    // out as Qt hands out children): the display settings, which the views' requests change;
    // the estimate of the first download's size; the questions whether the game has changed on
    // its host; the install lock, which answers whether work may start; the log of the run and
    // the runner of the game.
    DisplaySettings& settings() const { return *m_settings; }
    SizeEstimate& sizeEstimate() const { return *m_sizeEstimate; }
    UpdateChecks& updateChecks() const { return *m_updateChecks; }
    const InstallLock& installLock() const { return m_installLock; }
    LogStore& log() const { return *m_log; }
    GameRunner& runner() const { return *m_runner; }

    // Cancels the size probe and the update check, which then end without an answer, and
    // returns once both have ended (at once when none runs); none starts afterwards. Their
    // requests belong to the network access that ends with the application object, so a front
    // end ends them before that.
    QCoro::Task<void> endHostQuestions();
    // Where a Godot 3 editor that imports the game opens its window, in the screen's pixels,
    // asked as the import starts; the window's face knows the screen. Without it, where the
    // editor likes.
    void setEditorWindowPlace(std::function<std::optional<QRect>()> place);

    // The setup pipeline: one run from whatever is installed to a running game.
    void play();
    // Ends the run under way, whatever its stage, for both faces: what is in flight stops (a
    // download, the checksum list, hashing, unpacking between two entries, an engine install,
    // which is rolled back, the import), no later stage starts, and a game already started is
    // stopped. Changes no observable field; the run ends by itself soon after. Nothing when no
    // run is under way.
    void cancel();
    void stopGame();
    // Whether a run (the pipeline or a verification) is under way.
    bool isRunInProgress() const;
    // downloading or settingUp, whatever the text, except while the installation is removed.
    bool canCancel() const;

    // Looking after the installation. removeEverything() deletes on a worker thread, showing
    // the work as settingUp, and emits removalFinished() at the end.
    void updateGame();
    void reinstall();
    void removeEverything();
    void showSaves();
    void revealInFinder();
    QCoro::Task<qint64> installedSize() const;
    // Proves the installed game and the engine it needs against their manifests, showing the
    // work as settingUp with progress; with `repair`, then downloads the archive of each damaged
    // part again and restores only its damaged and missing files (for the engine, also removes
    // what does not belong in its folder), and verifies again. It is a run: cancel() stops it,
    // runFinished() ends it, the fields' installCheck() holds what it found.
    void verifyInstallation(bool repair);
    // Whether the run under way is a verification (or repair) started by verifyInstallation().
    bool isVerifying() const;
    // Derives info, state and savesFolderExists from what is installed.
    void refreshFromDisk();

    // The game's save folder, where the engine keeps its user data.
    QString savesURL() const;
    // The file that keeps the log of the latest run, written as it grows and replaced by the
    // next run; it exists once a run has started.
    QString lastRunLogPath() const;
    // Shows the folder of that file, making it first if need be.
    void showLogFolder();

Q_SIGNALS:
    // A pipeline run has ended, whichever way.
    void runFinished();
    // A removal of the whole installation started by removeEverything() has ended.
    void removalFinished();
    // Nothing on the desktop could show the folder at `path` (showLogFolder(), showSaves(),
    // revealInFinder()).
    void folderNotShown(const QString& path);

private:
    // The tests and the screenshots put the fields as a run would leave them (ModelPose.h).
    friend class ModelPose;
    // The run works with the model's fields and parts, and ends in the model's failure state.
    friend class Run;

    // What the disk says about the installation; read on any thread.
    struct DiskView {
        std::optional<ProjectInfo> info; // the installed game's facts, if a game is installed
        bool ready = false;              // game, the engine it needs and its import complete
        bool savesFolderExists = false;
        // What the installed game was downloaded from, if a game is installed and has a record.
        std::optional<InstallRecord> record;
    };
    static DiskView readDisk();
    // The same at start-up, after removing what killed launchers left behind and putting back
    // a game that an update killed half-way had moved aside (unless another launcher is working
    // on the installation).
    static DiskView readDiskAtStart();

    // Shows `path` through the options' showFolder, telling folderNotShown() when nothing could.
    void showFolder(const QString& path);
    // Takes the install lock for the work about to start; when another launcher holds it or
    // the folder cannot be written, says so as the state and returns false, and the work must
    // not touch the folder.
    bool takeInstallLock();
    // The same for work that deletes from the install folder, refused with the same sentence
    // while the installation is in use.
    bool takeInstallLockToDelete();
    // Deletes the install folder on a worker thread while the state shows the work.
    QCoro::Task<void> removeInstallation();

    // Starts a run of `kind` unless one is under way or the model is busy, taking the lock.
    void startPlay(RunKind kind);
    // Starts a run of `kind` (the lock is held): clears the last run's report and log.
    void startRun(RunKind kind);
    // Runs the run's work, then ends the run.
    QCoro::Task<void> runToItsEnd();
    void finishRun();
    void refreshAtCreation();
    // Shows `view`; a failure's state stays unless the disk has changed in a way that answers
    // it, and another launcher's work is said as what it does.
    void applyDiskView(const DiskView& view);
    // Ends in the needs state of a failure, which stays until it is answered.
    void setFailure(QString why);
    // What this launcher does with the installation, in the state it is in.
    InstallLock::Activity activity() const;
    Options m_options;

    std::function<std::optional<QRect>()> m_editorWindowPlace;
    // Held by the size probe and the update check too, which may outlive the model: a model
    // that ends cancels them.
    std::shared_ptr<Cancellation> m_hostQuestions;
    ModelFields* m_fields = nullptr;        // child
    DisplaySettings* m_settings = nullptr;  // child
    SizeEstimate* m_sizeEstimate = nullptr; // child
    UpdateChecks* m_updateChecks = nullptr; // child

    LogStore* m_log = nullptr; // child of the model
    // Not a child: it writes the store's last entries when it ends, so it must end before the
    // children, the store among them, are deleted.
    std::unique_ptr<LogFile> m_logFile;
    std::unique_ptr<GameRunner> m_runner;
    // The needs state a failure left and whether the installation was ready then: it stays
    // through refreshes until a run, an action or a change on disk answers it.
    struct Failure {
        AppState state;
        bool diskReady = false;
    };
    std::optional<Failure> m_failure;
    // The run under way, from its start until its work has returned; absent between runs.
    std::unique_ptr<Run> m_run;
    InstallLock m_installLock;    // held while a run or maintenance works
    bool m_runInProgress = false; // the pipeline task exists
    bool m_removing = false;      // removeInstallation() runs
};

} // namespace zindle
