#pragma once

#include "process/ProcessBox.h"

#include <QCoroTask>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

namespace zindle {

class LogStore;

// Runs the game: the engine as a child process, its output into the log, with a stop handle
// that outlives the run.
class GameRunner {
public:
    // Logs "Starting: " and the command line, then runs the engine with a fresh box; returns
    // its termination status, or throws PlatformError when it cannot be launched.
    QCoro::Task<int> run(QString engine, QStringList args, LogStore& log);

    void stop();
    bool isRunning() const;
    bool stopRequested() const;
    // Whether the last run's status is the number of the signal that ended it.
    bool endedBySignal() const;

    std::shared_ptr<ProcessBox> box() const;
    std::optional<std::chrono::steady_clock::time_point> startedAt() const;

private:
    // The box and the start time are replaced by run() and read from any thread.
    mutable QMutex m_lock;
    std::shared_ptr<ProcessBox> m_box;
    std::optional<std::chrono::steady_clock::time_point> m_startedAt;
};

} // namespace zindle
