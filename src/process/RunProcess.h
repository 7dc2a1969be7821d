#pragma once

#include "process/ProcessBox.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zindle {

class LogStore;

using LineHandler = std::function<void(const QString& line)>;

// Runs `executable` with `arguments` (no shell), standard input the null device, standard output
// and standard error merged. Every complete line goes to `onLine` as it arrives (from any
// thread); the status comes back after all output was delivered: the exit code, or the signal
// number after a death by a signal. Throws PlatformError when the program cannot be launched.
QCoro::Task<int> runProcess(QString executable, QStringList arguments,
                            std::shared_ptr<ProcessBox> box, LineHandler onLine);

// The same, with every line appended to `log`: the lines of each read go in as one block, so a
// child that floods its output costs one queued log step per read, not one per line.
QCoro::Task<int> runProcess(QString executable, QStringList arguments,
                            std::shared_ptr<ProcessBox> box, LogStore& log);

} // namespace zindle
