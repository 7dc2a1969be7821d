#include "platform/DesktopOpener.h"

#include "platform/LauncherEnvironment.h"
#include "platform/SignalWatcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace zindle::DesktopOpener {

void open(const QUrl& url) {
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
        process->setChildProcessModifier([] {
            SignalWatcher::restoreStartMaskInChild();
            // Detached: the child that Qt waits for ends here, and its own child, in a session
            // of its own and adopted by the system, goes on to start xdg-open, which may run as
            // long as the program it opens.
            ::setsid();
            if (::fork() != 0)
                ::_exit(0);
        });
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        QObject::connect(process, &QProcess::errorOccurred, process, &QObject::deleteLater);
        process->start();
        return;
    }
#endif
    QDesktopServices::openUrl(url);
}

} // namespace zindle::DesktopOpener
