#pragma once

#include "cli/CommandLine.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace zindle {

class AppModel;
class InterruptWatcher;
class TerminalPrinter;

// The terminal face of the launcher: runs one command on the model, prints what happens and
// ends with an exit status. It decides nothing the model decides; it only drives and reports.
class TerminalFrontEnd : public QObject {
    Q_OBJECT

public:
    // Runs the command named by `arguments` (without the program's name) inside the running
    // QCoreApplication and returns the exit status.
    static int run(const QStringList& arguments);

    TerminalFrontEnd(AppModel& model, CommandLine commandLine, InterruptWatcher& interrupts,
                     TerminalPrinter& printer, QObject* parent = nullptr);

    // Starts the command; finished() reports its exit status.
    void start();

Q_SIGNALS:
    void finished(int exitCode);

private:
    void showStatus();
    // Says so and ends when another launcher is working on the installation.
    bool refusedForAnotherLauncher();
    QCoro::Task<void> remove();
    void runPipeline(const std::function<void()>& startRun);

    // Whether the command may go ahead: --yes, or a yes to its question. Says why not when it
    // may not.
    bool confirmed(const QString& commandName, const QString& explanation, const QString& question);
    void followStates();
    void followLog();
    void onInterrupted();
    void applyInterrupt();
    void applyInterruptToNewStep();
    void finishRun();
    // Reports the exit status from the event loop, after the steps the model has queued so far
    // (the log's last lines) have run.
    void finishLater(int exitCode);

    AppModel& m_model;
    CommandLine m_commandLine;
    InterruptWatcher& m_interrupts;
    TerminalPrinter& m_printer;

    bool m_interrupted = false;        // Ctrl-C was pressed during the run
    bool m_interruptOnNextLog = false; // apply it again once the run's new step has begun
    bool m_finishing = false;
};

} // namespace zindle
