#include "app/ZindleApp.h"
#include "cli/TerminalFrontEnd.h"
#include "platform/LauncherEnvironment.h"
#include "platform/TerminationSignals.h"

int main(int argc, char** argv) {
    // Before any thread exists, so that every thread inherits the mask and no signal handler
    // ever runs on one of them.
    zindle::TerminationSignals::blockInEveryThread();
    zindle::LauncherEnvironment::readTimeZoneOnce();
    // A command runs in the terminal, with no window and no need for a display.
    if (argc > 1)
        return zindle::TerminalFrontEnd::run(argc, argv);
    return zindle::ZindleApp::run(argc, argv);
}
