#include "cli/TerminalFrontEnd.h"

#include "platform/InstanceChannel.h"
#include "platform/PlatformProfile.h"

#include "cli/TerminalPrinter.h"
#include "cli/TerminalRules.h"
#include "download/Http.h"
#include "model/AppModel.h"
#include "model/SizeEstimate.h"
#include "model/UpdateChecks.h"
#include "platform/InstallLayout.h"
#include "platform/SignalWatcher.h"
#include "platform/Translations.h"
#include "view/VerifyRules.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <iostream>
#include <langinfo.h>
#include <string>
#include <unistd.h>

namespace zindle {

namespace {

bool stdinIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

std::atomic<bool> qtWarningsShown{false};
std::atomic<TerminalRules::Charset> terminalCharset{TerminalRules::Charset::Unicode};

bool namesUtf8(QByteArray name) {
    name = name.toUpper().replace('-', "");
    return name == "UTF8" || name.contains(".UTF8");
}

// What the user's locale lets the terminal show. Read before the application object exists:
// Qt 6.8 and newer switch a locale without UTF-8 to C.UTF-8 for themselves while it is made.
// A locale the C library does not have ("de_DE.UTF-8" where only C.UTF-8 is generated) still
// names its character set.
TerminalRules::Charset localeCharset() {
    bool utf8 = false;
    if (std::setlocale(LC_ALL, "")) {
        utf8 = namesUtf8(::nl_langinfo(CODESET));
    } else {
        for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
            if (const QByteArray name = qgetenv(variable); !name.isEmpty()) {
                utf8 = namesUtf8(name);
                break;
            }
        }
    }
    return utf8 ? TerminalRules::Charset::Unicode : TerminalRules::Charset::Ascii;
}

// Qt's own warnings are diagnostics, not news for the person at the terminal (a network thread
// that starts while the program quits says so, for one); --verbose shows them with the log.
void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg || qtWarningsShown.load()) {
        const QByteArray line =
            TerminalRules::forTerminal(QStringLiteral("zindle: ") + message + QLatin1Char('\n'),
                                       terminalCharset.load())
                .toUtf8();
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
    }
}

} // namespace

int TerminalFrontEnd::run(int argc, char** argv) {
    // The command line is read before the application object exists, so that the handler is in
    // place for what Qt says while it is made (in a locale without UTF-8, Qt 6.8 and newer warn
    // that they use C.UTF-8 instead).
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    qtWarningsShown.store(TerminalRules::parseCommandLine(arguments).verbose);
    terminalCharset.store(localeCharset());
    qInstallMessageHandler(onQtMessage);

    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("zindle"));
    QCoreApplication::setApplicationName(QStringLiteral("zindle"));
    // The catalogue needs the application object; the command line is read again once it is in
    // place, so that a usage error is told in the user's language.
    Translations::installForUser();
    const CommandLine commandLine = TerminalRules::parseCommandLine(arguments);
    // As soon as the application object exists, so that an early signal ends the program the
    // same way as a later one.
    SignalWatcher signalWatcher;
    TerminalPrinter printer(stdout, stderr, ::isatty(STDERR_FILENO) == 1, terminalCharset.load());

    if (!commandLine.usageError.isEmpty()) {
        printer.printErrorLine(commandLine.usageError);
        return TerminalRules::exitUsage;
    }
    if (commandLine.command == CommandLine::Command::Help) {
        printer.printLine(TerminalRules::usageText());
        return TerminalRules::exitSuccess;
    }
    if (commandLine.command == CommandLine::Command::Version) {
        printer.printLine(TerminalRules::versionText());
        return TerminalRules::exitSuccess;
    }

    // Only status shows the download size; it starts the probe itself.
    AppModel::Options options;
    options.estimateDownloadSize = false;
    int exitCode = 0;
    {
        AppModel& model = AppModel::shared(options);
        TerminalFrontEnd frontEnd(model, commandLine, signalWatcher, printer);
        QObject::connect(&frontEnd, &TerminalFrontEnd::finished, qApp,
                         [](int code) { QCoreApplication::exit(code); });
        QMetaObject::invokeMethod(&frontEnd, &TerminalFrontEnd::start, Qt::QueuedConnection);
        exitCode = QCoreApplication::exec();
        // Before the application object and the network access that ends with it.
        QCoro::waitFor(model.endHostQuestions());
    }
    AppModel::endShared();
    // What the model's parts handed to the event loop to delete goes now, too, and then the
    // network access they shared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Http::endSharedAccess();
    return exitCode;
}

TerminalFrontEnd::TerminalFrontEnd(AppModel& model, CommandLine commandLine,
                                   SignalWatcher& signalWatcher, TerminalPrinter& printer,
                                   QObject* parent)
    : QObject(parent), m_model(model), m_commandLine(std::move(commandLine)),
      m_signals(signalWatcher), m_printer(printer) {}

bool TerminalFrontEnd::refusedForAnotherLauncher() {
    // What deletes from the folder waits for the programs started from it as well.
    const std::optional<QString> refusal = m_commandLine.command == CommandLine::Command::Play
                                               ? m_model.installLock().workRefusal()
                                               : m_model.installLock().deletionRefusal();
    if (!refusal)
        return false;
    m_printer.printErrorLine(*refusal);
    finishLater(TerminalRules::exitFailure);
    return true;
}

void TerminalFrontEnd::start() {
    // Nothing is read or written at the file system's root in place of a home folder.
    if (const std::optional<QString> missing = PlatformProfile::current().missingFolderMessage()) {
        m_printer.printErrorLine(*missing);
        finishLater(TerminalRules::exitFailure);
        return;
    }
    const bool changesTheInstallation = m_commandLine.command == CommandLine::Command::Play ||
                                        m_commandLine.command == CommandLine::Command::Update ||
                                        m_commandLine.command == CommandLine::Command::Reinstall ||
                                        m_commandLine.command == CommandLine::Command::Remove ||
                                        m_commandLine.command == CommandLine::Command::Verify;
    if (changesTheInstallation && refusedForAnotherLauncher())
        return;
    switch (m_commandLine.command) {
    case CommandLine::Command::Status:
        showStatus();
        return;
    case CommandLine::Command::Play:
        runPipeline([this] { m_model.play(); });
        return;
    case CommandLine::Command::Update:
        runPipeline([this] { m_model.updateGame(); });
        return;
    case CommandLine::Command::Reinstall:
        if (!confirmed(QStringLiteral("reinstall"), TerminalRules::reinstallExplanation(),
                       TerminalRules::reinstallQuestion())) {
            finishLater(TerminalRules::exitFailure);
            return;
        }
        runPipeline([this] { m_model.reinstall(); });
        return;
    case CommandLine::Command::Remove:
        remove();
        return;
    case CommandLine::Command::Verify:
        runPipeline([this] { m_model.verifyInstallation(m_commandLine.repair); });
        return;
    case CommandLine::Command::Help:
    case CommandLine::Command::Version:
        finishLater(TerminalRules::exitSuccess);
        return;
    }
}

QCoro::Task<void> TerminalFrontEnd::showStatus() {
    if (m_finishing)
        co_return;
    // Only a status that ends with the download size asks the hosts for it.
    if (TerminalRules::statusShowsDownloadSize(m_model.fields().state()))
        m_model.sizeEstimate().startSizeEstimate();
    QElapsedTimer sinceStart;
    sinceStart.start();
    const bool lockedElsewhere = m_model.installLock().isLockedElsewhere();
    const std::optional<InstallRecord>& record = m_model.fields().installRecord();
    const StatusFacts facts{m_model.fields().state(),
                            m_model.fields().info(),
                            record ? std::optional(record->installedAt) : std::nullopt,
                            InstallLayout::installFolder(),
                            m_model.savesURL(),
                            m_model.fields().savesFolderExists(),
                            lockedElsewhere || InstanceChannel::isWindowRunning(),
                            lockedElsewhere ? std::nullopt : m_model.installLock().workRefusal()};
    for (const QString& line : TerminalRules::statusLines(facts))
        m_printer.printLine(line);
    // What the hosts say comes after, since they may be slow to tell: first the game host's
    // answer about an update (the user asked, so the host is always asked), then the size,
    // once the estimate is done or after a short wait, whichever came first.
    if (record) {
        // Awaited as a statement of its own (gcc12-coroutines).
        const std::optional<UpdateCheck::Answer> answer =
            co_await m_model.updateChecks().checkForUpdate();
        if (answer)
            m_printer.printLine(TerminalRules::updateLine(*answer));
    }
    if (!TerminalRules::statusShowsDownloadSize(facts.state)) {
        finishLater(TerminalRules::exitSuccess);
        co_return;
    }
    if (m_model.sizeEstimate().isSizeEstimateFinished()) {
        showDownloadSize();
        co_return;
    }
    connect(&m_model.sizeEstimate(), &SizeEstimate::sizeEstimateFinished, this,
            &TerminalFrontEnd::showDownloadSize);
    const auto waited = std::chrono::milliseconds(sinceStart.elapsed());
    QTimer::singleShot(std::max(std::chrono::milliseconds(TerminalRules::statusSizeWait) - waited,
                                std::chrono::milliseconds(0)),
                       this, &TerminalFrontEnd::showDownloadSize);
}

void TerminalFrontEnd::showDownloadSize() {
    if (m_finishing)
        return;
    m_printer.printLine(TerminalRules::downloadSizeLine(m_model.fields().downloadSizeText()));
    finishLater(TerminalRules::exitSuccess);
}

QCoro::Task<void> TerminalFrontEnd::remove() {
    QString explanation;
    if (!m_commandLine.yes && stdinIsTerminal()) {
        // Awaited as a statement of its own (gcc12-coroutines).
        const qint64 size = co_await m_model.installedSize();
        explanation = TerminalRules::removeExplanation(InstallLayout::installFolder(), size);
    }
    if (!confirmed(QStringLiteral("remove"), explanation, TerminalRules::removeQuestion())) {
        finishLater(TerminalRules::exitFailure);
        co_return;
    }
    followStates();
    connect(&m_model, &AppModel::removalFinished, this, [this] {
        m_printer.hideProgress();
        finishLater(TerminalRules::removeExitCode(m_model.fields().state()));
    });
    m_model.removeEverything();
    // The model may refuse to start; the state then says why.
    if (!m_model.fields().isBusy())
        finishLater(TerminalRules::removeExitCode(m_model.fields().state()));
}

void TerminalFrontEnd::runPipeline(const std::function<void()>& startRun) {
    followStates();
    followLog();
    connect(&m_signals, &SignalWatcher::received, this, &TerminalFrontEnd::onSignal);
    connect(&m_model, &AppModel::runFinished, this, &TerminalFrontEnd::finishRun);
    m_signals.setWaiting(true);
    startRun();
    // The model may refuse to start a run; the state then says why.
    if (!m_model.isRunInProgress())
        finishRun();
}

bool TerminalFrontEnd::confirmed(const QString& commandName, const QString& explanation,
                                 const QString& question) {
    if (m_commandLine.yes)
        return true;
    if (!stdinIsTerminal()) {
        m_printer.printErrorLine(TerminalRules::needsYesLine(commandName));
        return false;
    }
    m_printer.printErrorLine(explanation);
    m_printer.printPrompt(question);
    std::string answer;
    if (std::getline(std::cin, answer) && TerminalRules::isYes(QString::fromStdString(answer)))
        return true;
    m_printer.printErrorLine(tr("Nothing was changed."));
    return false;
}

void TerminalFrontEnd::followStates() {
    auto showProgress = [this] {
        const AppState::Kind kind = m_model.fields().state().kind();
        if (kind == AppState::Kind::Downloading || kind == AppState::Kind::SettingUp)
            m_printer.showProgress(m_model.fields().progress(), m_model.fields().progressText());
        else
            m_printer.hideProgress();
    };
    connect(&m_model.fields(), &ModelFields::stateChanged, this, [this, showProgress] {
        m_printer.printLine(m_model.fields().state().title(m_model.fields().info().has_value()));
        showProgress();
    });
    connect(&m_model.fields(), &ModelFields::progressChanged, this, showProgress);
    connect(&m_model.fields(), &ModelFields::progressTextChanged, this, showProgress);
}

void TerminalFrontEnd::followLog() {
    LogStore& log = m_model.log();
    connect(&log, &LogStore::entriesAppended, this, [this, &log](qsizetype count) {
        if (!m_commandLine.verbose)
            return;
        const QStringList& lines = log.lines();
        for (qsizetype i = std::max<qsizetype>(lines.size() - count, 0); i < lines.size(); ++i)
            m_printer.printErrorLine(lines.at(i));
    });
}

// SIGTERM and SIGHUP end the run as Ctrl-C does, and the launcher's status names the signal.
void TerminalFrontEnd::onSignal(int signalNumber) {
    if (m_finishing)
        return;
    m_endingSignal = signalNumber;
    m_model.cancel();
}

void TerminalFrontEnd::finishRun() {
    if (m_finishing)
        return;
    m_finishing = true;
    m_signals.setWaiting(false);
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_printer.hideProgress();
            if (m_commandLine.command == CommandLine::Command::Verify &&
                m_model.fields().installCheck()) {
                for (const QString& line :
                     VerifyRules::reportLines(*m_model.fields().installCheck()))
                    m_printer.printLine(line);
                m_printer.printLine(VerifyRules::summary(*m_model.fields().installCheck()));
            }
            if (m_model.fields().state().kind() == AppState::Kind::Needs) {
                if (m_model.fields().failureReport())
                    m_printer.printLine(*m_model.fields().failureReport());
                if (m_model.fields().gameEnding() && m_model.fields().gameEnding()->filesMissing)
                    m_printer.printLine(TerminalRules::filesMissingLine());
                m_printer.printLine(TerminalRules::logFileLine(m_model.lastRunLogPath()));
            }
            Q_EMIT finished(
                m_commandLine.command == CommandLine::Command::Verify
                    ? TerminalRules::verifyExitCode(m_model.fields().state(),
                                                    m_model.fields().installCheck(), m_endingSignal)
                    : TerminalRules::runExitCode(m_model.fields().state(), m_endingSignal));
        },
        Qt::QueuedConnection);
}

void TerminalFrontEnd::finishLater(int exitCode) {
    m_finishing = true;
    m_signals.setWaiting(false);
    QMetaObject::invokeMethod(
        this, [this, exitCode] { Q_EMIT finished(exitCode); }, Qt::QueuedConnection);
}

} // namespace zindle
