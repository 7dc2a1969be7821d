#include "process/RunProcess.h"

#include "base/PlatformError.h"
#include "platform/LauncherEnvironment.h"
#include "platform/TerminationSignals.h"
#include "process/LineSplitter.h"
#include "process/LogStore.h"
#include "process/ProcessGroup.h"
#include "process/ProcessHandle.h"

#include <QCoroFuture>
#include <QEventLoop>
#include <QFuture>
#include <QProcess>
#include <QThreadPool>
#include <QtConcurrent>
#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace zindle {

namespace {

struct Outcome {
    int status = 0;
    std::optional<QString> launchError;
};

// Every run holds one of these threads for its whole life (a game runs for hours), so the pool
// is the processes' own and large enough that no run ever queues behind another.
QThreadPool& processThreads() {
    static const std::unique_ptr<QThreadPool> pool = [] {
        auto threads = std::make_unique<QThreadPool>();
        threads->setMaxThreadCount(64);
        return threads;
    }();
    return *pool;
}

// Where a run's output goes: each line to a handler, or each read's lines to the log at once.
struct Output {
    LineHandler onLine;
    LogStore* log = nullptr;

    void deliver(LineSplitter& splitter, const QByteArray& bytes) const {
        if (log)
            log->appendBlock(splitter.takeCompleteLines(bytes));
        else
            splitter.feed(bytes, onLine);
    }

    void deliverLine(const QString& line) const {
        if (log)
            log->append(line);
        else
            onLine(line);
    }
};

// Runs the program on the calling thread, which serves its output and its end with an event
// loop of its own, so that a child flooding its output never competes with the window.
Outcome runToEnd(QString executable, QStringList arguments, std::shared_ptr<ProcessBox> box,
                 Output output) {
    // The process's notifiers belong to this thread, which needs an event dispatcher first.
    QEventLoop loop;
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    // The game and the engine run in the user's own environment, not in what the launcher
    // set for itself.
    process.setProcessEnvironment(LauncherEnvironment::forChildren());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    process.setChildProcessModifier([launcher = ::getpid()] {
        // A process group of its own: a Ctrl-C in the launcher's terminal reaches the
        // launcher, which stops or cancels the child itself, and is not taken for a crash of
        // the child.
        ::setpgid(0, 0);
        // The launcher blocks its termination signals; the program gets them as usual.
        TerminationSignals::restoreStartMaskInChild();
#ifdef Q_OS_LINUX
        // The signal comes when the thread that started the child ends; that thread waits
        // for the child's end, so it ends only with the launcher. A launcher that died
        // before the request was made is no longer the parent, and the child ends
        // as if the signal had come.
        if (::prctl(PR_SET_PDEATHSIG, SIGTERM) == 0 && ::getppid() != launcher)
            ::_exit(TerminationSignals::exitStatus(SIGTERM));
#else
        Q_UNUSED(launcher);
#endif
    });
#endif

    const auto handle = std::make_shared<ProcessHandle>();
    LineSplitter splitter;
    const auto deliver = [&](const QByteArray& bytes) { output.deliver(splitter, bytes); };
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                     [&] { deliver(process.readAllStandardOutput()); });
    bool ended = false;
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });

    if (box)
        box->record(handle);
    ProcessGroup::adoptOrphans();
    process.start();
    if (!process.waitForStarted(-1))
        return Outcome{0, process.errorString()};
    ProcessGroup group(process.processId());
    handle->attach(&process);
    // A stop that came before the launch still ends the program at once.
    if (box && box->stopRequested())
        group.terminate();
    if (!ended)
        loop.exec();
    handle->detach();
    // What the program started ends with it.
    group.end();

    // QProcess has read what the pipe held at the end; whatever it buffered is delivered too.
    deliver(process.readAllStandardOutput());
    if (const std::optional<QString> last = splitter.flush())
        output.deliverLine(*last);
    // After a death by a signal QProcess reports the signal's number as the exit code; the box
    // keeps which of the two it is.
    if (box)
        box->recordEndedBySignal(process.exitStatus() == QProcess::CrashExit);
    return Outcome{process.exitCode(), std::nullopt};
}

QCoro::Task<int> runWith(QString executable, QStringList arguments, std::shared_ptr<ProcessBox> box,
                         Output output) {
    QFuture<Outcome> run =
        QtConcurrent::run(&processThreads(), runToEnd, std::move(executable), std::move(arguments),
                          std::move(box), std::move(output));
    const Outcome outcome = co_await run;
    if (outcome.launchError)
        throw PlatformError(*outcome.launchError);
    co_return outcome.status;
}

} // namespace

QCoro::Task<int> runProcess(QString executable, QStringList arguments,
                            std::shared_ptr<ProcessBox> box, LineHandler onLine) {
    return runWith(std::move(executable), std::move(arguments), std::move(box),
                   Output{std::move(onLine), nullptr});
}

QCoro::Task<int> runProcess(QString executable, QStringList arguments,
                            std::shared_ptr<ProcessBox> box, LogStore& log) {
    return runWith(std::move(executable), std::move(arguments), std::move(box), Output{{}, &log});
}

} // namespace zindle
