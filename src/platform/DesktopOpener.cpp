#include "platform/DesktopOpener.h"

#include "platform/LauncherEnvironment.h"
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#endif

namespace zindle::DesktopOpener {

#ifdef Q_OS_UNIX
namespace {

// In the child Qt waits for, between fork and exec: the opener's own process goes on to exec
// xdg-open, in a session of its own and adopted by the system once this one ends, so that it
// may run as long as the program it opens. This one waits a moment for its verdict and ends
// with it: xdg-open's own status, or 0 while it still runs. Async-signal-safe.
void detachAndReport() {
    TerminationSignals::restoreStartMaskInChild();
    ::setsid();
    const pid_t opener = ::fork();
    if (opener == 0)
        return;
    if (opener < 0)
        ::_exit(127);
    constexpr int stepMs = 50;
    for (int waited = 0; waited < openerVerdictWaitMs; waited += stepMs) {
        int status = 0;
        if (::waitpid(opener, &status, WNOHANG) == opener)
            ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 126);
        const timespec step{0, stepMs * 1'000'000L};
        ::nanosleep(&step, nullptr);
    }
    ::_exit(0);
}

} // namespace
#endif

void open(const QUrl& url, Failure notOpened) {
#ifdef Q_OS_UNIX
    // Qt opens it with xdg-open too, but hands on the calling thread's signal mask.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        auto* process = new QProcess(QCoreApplication::instance());
        process->setProgram(opener);
        process->setArguments(
            {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
        process->setStandardInputFile(QProcess::nullDevice());
        process->setProcessEnvironment(LauncherEnvironment::forChildren());
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setChildProcessModifier(&detachAndReport);
        QObject::connect(process, &QProcess::finished, process,
                         [process, notOpened](int exitCode, QProcess::ExitStatus status) {
                             if ((exitCode != 0 || status != QProcess::NormalExit) && notOpened)
                                 notOpened();
                             process->deleteLater();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, notOpened](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart)
                                 return;
                             if (notOpened)
                                 notOpened();
                             process->deleteLater();
                         });
        process->start();
        return;
    }
#endif
    if (!QDesktopServices::openUrl(url) && notOpened)
        notOpened();
}

} // namespace zindle::DesktopOpener
