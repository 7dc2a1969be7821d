#pragma once

#include <QUrl>

namespace zindle::DesktopOpener {

// Opens `url` (a folder, a file or a web address) with the desktop's handler for it; failures
// are ignored. Where the desktop's xdg-open is found, it is started detached, with the signal
// mask the launcher started with, so that the program it opens gets the termination signals
// the launcher blocks; elsewhere Qt's own handler opens it.
void open(const QUrl& url);

} // namespace zindle::DesktopOpener
