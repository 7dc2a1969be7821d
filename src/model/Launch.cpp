#include "model/AppModel.h"

#include "base/LauncherError.h"
#include "base/OnCancel.h"
#include "model/DisplaySettings.h"
#include "model/ModelFields.h"
#include "model/Run.h"
#include "process/GameRunner.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QTimer>
#include <algorithm>

namespace zindle {

QStringList Run::playArguments(const QString& root) const {
    // Godot's own arguments; "Default" is the stored setting's value, not a text.
    const bool fullscreen = m_model.settings().fullscreen();
    QStringList args{QStringLiteral("--path"), root,
                     fullscreen ? QStringLiteral("--fullscreen") : QStringLiteral("--windowed")};
    // A full-screen game takes the screen's size; "Default" lets the engine choose.
    if (!fullscreen && m_model.settings().resolution() != QLatin1String("Default"))
        args << QStringLiteral("--resolution") << m_model.settings().resolution();
    return args;
}

QString Run::failureReportText(const GameEnding& ending) const {
    const QStringList& lines = m_log->lines();
    const qsizetype quoted = std::min<qsizetype>(lines.size(), 30);
    return QCoreApplication::translate("Game", "%1. Last lines of the log:\n\n%2")
        .arg(ending.endClause(), lines.sliced(lines.size() - quoted).join(QLatin1Char('\n')));
}

QCoro::Task<void> Run::launch(QString exe, QString root) {
    const QStringList args = playArguments(root);
    m_fields->setState(AppState::starting());
    m_fields->setProgressText(QString());
    const auto start = std::chrono::steady_clock::now();
    // Turns "Starting the game…" into "Playing" once the game has kept running for a while. The
    // timer is the run's, so a run that ends first (with its model, say) takes the pending
    // check with it.
    auto watcherCancelled = std::make_shared<bool>(false);
    QTimer::singleShot(m_options.timings.playWatch, this, [this, watcherCancelled] {
        if (!*watcherCancelled && m_fields->state() == AppState::starting() &&
            m_runner->isRunning())
            m_fields->setState(AppState::playing());
    });

    // A cancel of the run stops the game it started: the terminal's Ctrl-C and a quit end the
    // whole run, whatever its stage.
    const OnCancel reach(*m_cancellation, [this] { m_runner->stop(); });
    int status = 0;
    try {
        status = co_await m_runner->run(exe, args, *m_log);
    } catch (const std::exception& error) {
        *watcherCancelled = true;
        GameEnding ending;
        ending.kind = GameEnding::Kind::LaunchFailure;
        ending.launchError = describe(error);
        ending.filesMissing = recordedFilesMissing(exe);
        m_model.setFailure(QCoreApplication::translate("Game", "The game could not be started: %1")
                               .arg(ending.launchError));
        m_fields->setGameEnding(std::move(ending));
        co_return;
    }
    *watcherCancelled = true;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    // Stopping the game is never a failure, however short the run.
    if (m_runner->stopRequested()) {
        m_fields->setState(AppState::ready());
        co_return;
    }
    GameEnding ending;
    ending.kind =
        m_runner->endedBySignal() ? GameEnding::Kind::Signalled : GameEnding::Kind::Exited;
    ending.seconds = static_cast<qint64>(elapsed.count());
    ending.code = status;
    // Every output line of the game was handed to the log before the run returned: the
    // ending's line comes after them.
    m_log->append(ending.endClause() + QLatin1Char('.'));
    // Lets the log take those lines before the report quotes it.
    co_await QCoro::sleepFor(m_options.timings.judgePause);
    if (elapsed >= m_options.timings.shortestNormalRun && status == 0) {
        m_fields->setState(AppState::ready());
        co_return;
    }
    // Past the test above, an exit 0 can only have come too soon.
    ending.endedTooSoon = ending.kind == GameEnding::Kind::Exited && status == 0;
    ending.filesMissing = recordedFilesMissing(exe);
    ending.shortestNormalSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(m_options.timings.shortestNormalRun)
            .count();
    m_fields->setFailureReport(failureReportText(ending));
    m_fields->setGameEnding(std::move(ending));
    m_model.setFailure(QCoreApplication::translate("Game", "the game closed unexpectedly"));
}

void AppModel::stopGame() {
    m_runner->stop();
}

} // namespace zindle
