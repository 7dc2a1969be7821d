#pragma once

#include "project/ProjectInfo.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace zindle::Scenes {

// The window in each of its states and every dialog, as real windows on screen, one after the
// other: for the screenshots and for the checks of what they show. The window is connected to
// no model operation, so nothing a click asks for runs.

// A downloaded game's facts, as its project gives them; its controls are read from its input
// map in the language installed at the time.
ProjectInfo sampleGame();

// What the scenes show that is the game's or its engine's, not the launcher's own words: the
// game's facts, the titles of its own actions and the letters on its keys, the lines of its
// log, its files, its engine's name and the system's words for a file it cannot write. Paths and
// numbers aside, the rest of every text (the names of the keys and buttons among them) is the
// launcher's.
QStringList outsideTexts();

struct Shot {
    QString name;
    // The window or the dialog, shown.
    QWidget* widget;
    // The window at the size it opens with (or a dialog at its own), rather than at its
    // smallest or made taller for its content.
    bool defaultSize;
};

struct Options {
    // The window also at its smallest size, where the content scrolls above the bar.
    bool smallSize = true;
    // The window as tall as its content (up to a screen's height), as a user would make it;
    // otherwise at the size it opens with.
    bool fitToContent = true;
};

// Shows each scene and calls `visit` while it is on screen; false when a visit returned false.
bool showAll(const Options& options, const std::function<bool(const Shot&)>& visit);

// Lets queued layouts and paints happen.
void settle(int ms = 200);

} // namespace zindle::Scenes
