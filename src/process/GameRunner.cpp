/*
 * Gives each run a new process box, shared between the process code and this object; stop and
 * status calls go through the latest box, which stays after its run ends.
 */
#include "process/GameRunner.h"

#include "process/LogStore.h"
#include "process/RunProcess.h"

#include <QFileInfo>

namespace zindle {

QCoro::Task<int> GameRunner::run(QString engine, QStringList args, LogStore& log) {
    auto box = std::make_shared<ProcessBox>();
    {
        // Released before the co_await, since a lock held across the suspension would block box()
        // and startedAt().
        QMutexLocker locker(&m_lock);
        m_box = box;
        m_startedAt = std::chrono::steady_clock::now();
    }
    // The engine's output is read from the line after this one (EngineOutput): a fixed prefix.
    log.append(QStringLiteral("Starting: ") + QFileInfo(engine).fileName() + u' ' +
               args.join(u' '));
    co_return co_await runProcess(std::move(engine), std::move(args), std::move(box), log);
}

void GameRunner::stop() {
    // The local copy keeps the box alive if run() replaces it meanwhile; it is null before the
    // first run.
    if (const auto current = box())
        current->stop();
}

bool GameRunner::isRunning() const {
    const auto current = box();
    return current && current->isRunning();
}

bool GameRunner::stopRequested() const {
    const auto current = box();
    return current && current->stopRequested();
}

bool GameRunner::endedBySignal() const {
    const auto current = box();
    return current && current->endedBySignal();
}

std::shared_ptr<ProcessBox> GameRunner::box() const {
    QMutexLocker locker(&m_lock);
    return m_box;
}

// Set before the launch, so a failed launch leaves a time too.
std::optional<std::chrono::steady_clock::time_point> GameRunner::startedAt() const {
    QMutexLocker locker(&m_lock);
    return m_startedAt;
}

} // namespace zindle
