#pragma once

namespace zindle {
class AppModel;
class MainWindow;
} // namespace zindle

namespace zindle::ZindleApp {

// Runs the launcher's window on the one application model until the user quits; returns the
// exit code of the event loop.
int run(int argc, char** argv);

// Connects what the window, its dialogs and its quit guard ask for to the model's operations.
void connectWindow(MainWindow& window, AppModel& model);

// Asks the hosts for the first download's size once the window shows the line that holds it
// (before the first download: at once, or after a removal), so that the start of an installed
// game opens no connection for it.
void estimateDownloadSizeWhenShown(AppModel& model);

} // namespace zindle::ZindleApp
