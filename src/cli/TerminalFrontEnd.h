#pragma once

#include "cli/CommandLine.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace zindle {

class AppModel;
class SignalWatcher;
class TerminalPrinter;

// The terminal face of the launcher: runs one command on the model, prints what happens and
// ends with an exit status. It decides nothing the model decides; it only drives and reports.
class TerminalFrontEnd : public QObject {
    Q_OBJECT

public:
    // Makes the application object, runs the command named by the program's arguments and
    // returns the exit status.
    static int run(int argc, char** argv);

    TerminalFrontEnd(AppModel& model, CommandLine commandLine, SignalWatcher& signalWatcher,
                     TerminalPrinter& printer, QObject* parent = nullptr);

    // Starts the command; finished() reports its exit status.
    void start();

Q_SIGNALS:
    void finished(int exitCode);

private:
    QCoro::Task<void> showStatus();
    void showDownloadSize();
    // Says so and ends when another launcher is working on the installation (or, for what
    // deletes from it, while a program started from it runs).
    bool refusedForAnotherLauncher();
    QCoro::Task<void> remove();
    void runPipeline(const std::function<void()>& startRun);

    // Whether the command may go ahead: --yes, or a yes to its question. Says why not when it
    // may not.
    bool confirmed(const QString& commandName, const QString& explanation, const QString& question);
    void followStates();
    void followLog();
    void onSignal(int signalNumber);
    void finishRun();
    // Reports the exit status from the event loop, after the steps the model has queued so far
    // (the log's last lines) have run.
    void finishLater(int exitCode);

    AppModel& m_model;
    CommandLine m_commandLine;
    SignalWatcher& m_signals;
    TerminalPrinter& m_printer;

    int m_endingSignal = 0; // the signal that ended the run (Ctrl-C's SIGINT, say); 0 for none
    bool m_finishing = false;
};

} // namespace zindle
