#pragma once

namespace zindle::ZindleApp {

// Runs the launcher's window on the one application model until the user quits; returns the
// exit code of the event loop.
int run(int argc, char** argv);

} // namespace zindle::ZindleApp
