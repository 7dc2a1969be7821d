#pragma once

#include <QUrl>
#include <functional>

namespace zindle::DesktopOpener {

// Called, on the main thread, when nothing on the desktop could open what was asked.
using Failure = std::function<void()>;

// Opens `url` (a folder, a file or a web address) with the desktop's handler for it. Where the
// desktop's xdg-open is found, it is started detached, with the signal mask the launcher started
// with, so that the program it opens gets the termination signals the launcher blocks;
// elsewhere Qt's own handler opens it. `notOpened` is called when xdg-open cannot start or
// fails within openerVerdictWait (it gives up with a status of its own when no program
// answers), or when Qt's handler refuses.
void open(const QUrl& url, Failure notOpened = {});

// How long xdg-open is waited for. One still running then has started what opens the item (a
// browser it runs in the foreground, say), which is taken as success.
constexpr int openerVerdictWaitMs = 5000;

} // namespace zindle::DesktopOpener
