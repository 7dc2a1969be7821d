#include "model/AppModel.h"

#include "base/Cancellation.h"
#include "base/OnCancel.h"
#include "engine/EngineManager.h"
#include "engine/EngineStartCheck.h"
#include "model/ImportProgressText.h"
#include "model/ModelFields.h"
#include "model/Run.h"
#include "platform/InstallLayout.h"
#include "process/EngineOutput.h"
#include "process/ProcessBox.h"
#include "process/ProcessEnding.h"
#include "process/ProcessFailure.h"
#include "process/RunProcess.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDateTime>
#include <QFile>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>
#include <memory>

namespace zindle {

namespace {

void showCount(ModelFields& fields, const ImportProgress& progress) {
    // A project without assets has nothing to count.
    if (progress.total <= 0)
        return;
    fields.setProgress(double(progress.imported) / progress.total);
    fields.setProgressText(importProgressText(progress));
}

// While the engine imports, the window shows how far it has got, counted by the same check that
// judges the import at its end: the imported assets of all, on a determinate bar. The check
// reads every asset the engine has not recorded since the import began, off the main thread,
// once per count poll while the engine writes, and once more whenever its cache folder has
// stopped changing since the last check; between them each poll only looks at when the folder
// last changed. The watch ends with the object, at once, whatever check is still running.
//
// Godot 3 imports only in its editor, which never quits by itself: given that editor, the watch
// closes it once the engine's own files show every asset imported and the editor has written
// nothing into its cache folder from the poll before the check to the check's end. Past the
// deadline it is closed anyway, and the import is judged from the files.
class ImportWatch {
public:
    ImportWatch(ModelFields& fields, LogStore& log, QString root, EngineSpec engine,
                QDateTime importStartedAt, const AppModel::Timings& timings,
                std::shared_ptr<ProcessBox> editor = {})
        : m_root(std::move(root)), m_engine(std::move(engine)),
          m_importStartedAt(std::move(importStartedAt)), m_editor(std::move(editor)),
          m_countPoll(timings.countPoll), m_deadline(Clock::now() + timings.closerDeadline),
          m_lastChange(cacheChange()), m_changeAtCheck(m_lastChange), m_checkStarted(Clock::now()) {
        QObject::connect(&m_timer, &QTimer::timeout, &m_context, [this] { poll(); });
        QObject::connect(
            &m_check, &QFutureWatcher<ImportProgress>::finished, &m_context, [this, &fields, &log] {
                const ImportProgress progress = m_check.result();
                showCount(fields, progress);
                if (m_editor && progress.complete && m_quietBeforeCheck &&
                    cacheChange() == m_changeAtCheck) {
                    log.append(QStringLiteral("Import finished, closing the Godot editor."));
                    closeEditor();
                }
            });
        m_timer.start(timings.closerPoll);
    }

private:
    using Clock = std::chrono::steady_clock;

    std::optional<QDateTime> cacheChange() const {
        return EngineManager::importCacheChangedAt(m_root, m_engine);
    }

    void poll() {
        const Clock::time_point now = Clock::now();
        if (m_editor && now >= m_deadline) {
            closeEditor();
            return;
        }
        const std::optional<QDateTime> change = cacheChange();
        const bool quiet = change == m_lastChange;
        m_lastChange = change;
        if (m_check.isRunning())
            return;
        // A folder that has settled since the last check (or the watch's start), or was still
        // changing when that check began.
        const bool settled = quiet && (change != m_changeAtCheck || !m_quietBeforeCheck);
        if (!settled && now - m_checkStarted < m_countPoll)
            return;
        m_checkStarted = now;
        m_changeAtCheck = change;
        m_quietBeforeCheck = quiet;
        m_check.setFuture(
            QtConcurrent::run([root = m_root, engine = m_engine, started = m_importStartedAt] {
                return EngineManager::importProgress(root, engine, started);
            }));
    }

    void closeEditor() {
        m_timer.stop();
        m_editor->stop();
    }

    QString m_root;
    EngineSpec m_engine;
    QDateTime m_importStartedAt;
    std::shared_ptr<ProcessBox> m_editor; // none for an engine that quits by itself
    std::chrono::milliseconds m_countPoll;
    Clock::time_point m_deadline;
    // When the cache folder last changed, as the last poll saw it, and as it was when the last
    // check (or the watch) began.
    std::optional<QDateTime> m_lastChange;
    std::optional<QDateTime> m_changeAtCheck;
    bool m_quietBeforeCheck = true;
    Clock::time_point m_checkStarted;
    QTimer m_timer;
    QFutureWatcher<ImportProgress> m_check;
    // Destroyed first: no timeout or result reaches a watch on its way out.
    QObject m_context;
};

// Names in the log up to ten of the assets the engine left unimported.
void logMissing(LogStore& log, const ImportProgress& progress) {
    constexpr qsizetype named = 10;
    log.append(QStringLiteral("Files Godot has not imported (%1 of %2):")
                   .arg(progress.missing.size())
                   .arg(progress.total));
    for (const QString& file : progress.missing.first(std::min(named, progress.missing.size())))
        log.append(QStringLiteral("  ") + file);
    if (progress.missing.size() > named)
        log.append(QStringLiteral("  and %1 more").arg(progress.missing.size() - named));
}

} // namespace

QCoro::Task<void> Run::importProject(QString exe, EngineSpec spec, QString root) {
    m_fields->setState(AppState::settingUp(
        QCoreApplication::translate("Import", "First-time setup, this can take a minute or more")));
    m_fields->setProgress(std::nullopt);
    m_fields->setProgressText(
        QCoreApplication::translate("Import", "Godot is preparing the game's files\u2026"));

    auto box = std::make_shared<ProcessBox>();
    const OnCancel reach(*m_cancellation, [box] { box->stop(); });
    const bool inEditor = spec.major <= 3;
    if (inEditor) {
        // Said in the log and under the busy indicator: the editor opens over the launcher.
        const QString note = QCoreApplication::translate(
            "Import", "Godot 3 prepares the game in its editor. A Godot window opens for a moment "
                      "and is closed automatically; please leave it alone.");
        m_log->append(note);
        m_fields->setSetupNote(note);
    }
    // Before the engine starts: what it writes from here on is its record of the assets as they
    // are then.
    const QDateTime started = QDateTime::currentDateTimeUtc();
    // An engine that imports headless quits by itself: only the count is polled.
    auto watch = std::make_unique<ImportWatch>(*m_fields, *m_log, root, spec, started,
                                               m_options.timings, inEditor ? box : nullptr);

    int status = 0;
    try {
        const auto editorWindow =
            m_model.m_editorWindowPlace ? m_model.m_editorWindowPlace() : std::nullopt;
        status = co_await runProcess(exe, spec.importArgs(root, editorWindow), box, *m_log);
    } catch (...) {
        watch.reset();
        m_fields->setSetupNote(QString());
        throw;
    }
    watch.reset();
    m_fields->setSetupNote(QString());

    if (box->stopRequested() && m_cancellation->isCancelled())
        throw ProcessFailure(QCoreApplication::translate("Import", "Setup was cancelled."));
    // The files decide, not the exit status: a closed Godot 3 editor ends as a terminated
    // process, and a Godot 4 import can exit 0 with assets left unimported.
    // The future is made before it is awaited (gcc12-coroutines).
    QFuture<ImportProgress> check = QtConcurrent::run(
        [root, spec, started] { return EngineManager::importProgress(root, spec, started); });
    const ImportProgress progress = co_await check;
    if (!progress.complete) {
        // A cancel that came while the files were checked ends the run as a cancel.
        if (m_cancellation->isCancelled())
            throw ProcessFailure(QCoreApplication::translate("Import", "Setup was cancelled."));
        if (!progress.missing.isEmpty())
            logMissing(*m_log, progress);
        const QString ending = ProcessEnding{box->endedBySignal(), status}.words();
        // A library the engine loads as it goes, past the check before the start, is named in
        // its own output.
        const QStringList libraries = EngineStartCheck::missingLibrariesIn(m_log->lines());
        if (!libraries.isEmpty())
            throw ProcessFailure(
                QCoreApplication::translate(
                    "Import", "Godot did not finish preparing the game's files; it %1: %2")
                    .arg(ending, EngineStartCheck::missingLibrariesSentence(libraries)));
        QStringList sentences{
            QCoreApplication::translate("Import",
                                        "Godot did not finish preparing the game's files; it %1.")
                .arg(ending)};
        // A crash, say, is told with what the engine said last.
        if (const std::optional<QString> error = EngineOutput::lastError(m_log->lines())) {
            QString said = error->simplified();
            if (!said.endsWith(QLatin1Char('.')))
                said += QLatin1Char('.');
            sentences << QCoreApplication::translate("Import", "Its last error: %1").arg(said);
        }
        if (!progress.missing.isEmpty())
            sentences << QCoreApplication::translate("Import", "Files not imported: %L1 of %L2.")
                             .arg(progress.missing.size())
                             .arg(progress.total);
        //: "Show log" is the name of the window's button that opens the log.
        sentences << QCoreApplication::translate("Import", "Open \"Show log\" for details.");
        throw ProcessFailure(sentences.join(QLatin1Char(' ')));
    }
    // The count the last poll may have missed.
    showCount(*m_fields, progress);
    QFile marker(InstallLayout::importMarker());
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        marker.close();
}

} // namespace zindle
