#include "app/ZindleApp.h"
#include "cli/TerminalFrontEnd.h"
#include "platform/SignalWatcher.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    // Before any thread exists, so that every thread inherits the mask and no signal handler
    // ever runs on one of them.
    zindle::SignalWatcher::blockInEveryThread();
    // A command runs in the terminal, with no window and no need for a display.
    if (argc > 1) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("zindle"));
        QCoreApplication::setApplicationName(QStringLiteral("zindle"));
        return zindle::TerminalFrontEnd::run(QCoreApplication::arguments().mid(1));
    }
    return zindle::ZindleApp::run(argc, argv);
}
