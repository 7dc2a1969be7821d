#pragma once

#include "model/AppState.h"
#include "view/MainButton.h"
#include "view/MainWindowContent.h"
#include "view/StateTone.h"
#include "view/WindowFacts.h"

#include <QString>
#include <optional>

namespace zindle {

struct PlatformProfile;

// What the main window shows, as plain functions of what the model holds.
namespace MainWindowRules {

// downloading, settingUp, starting or playing.
bool isBusy(const AppState& state);
// "Play" in ready and notDownloaded, "Try again" in every other state.
QString playTitle(const AppState& state);
StateTone stateTone(const AppState& state);
// Stop while the game runs, Cancel while setup can be cancelled, otherwise Play.
MainButton mainButton(const WindowFacts& facts);
// The progress group shows while downloading or setting up.
bool showsProgress(const AppState& state);
// While nothing runs and the game host's last answer was that the game has changed.
std::optional<QString> updateNotice(const WindowFacts& facts);
// Whether the line with the first download's size shows: before that download (notDownloaded).
bool showsDownloadSize(const AppState& state);
// While the Godot 3 editor imports the game (its note shows): the launcher keeps its window
// above the editor's.
bool staysAboveTheEngine(const WindowFacts& facts);
// The line under the play button before the first download.
QString downloadSizeLine(const std::optional<QString>& downloadSizeText);

// The longest line of the failure report that the window lays out, in characters.
inline constexpr qsizetype maxShownReportLine = 1000;
// The failure report as the window shows it: each line longer than maxShownReportLine is cut
// there with an ellipsis, so that laying out a report of huge lines stays quick and the box
// stays a readable size. Copying takes the whole report.
QString shownReport(const QString& report);

MainWindowContent content(const WindowFacts& facts, const PlatformProfile& profile);

} // namespace MainWindowRules

} // namespace zindle
