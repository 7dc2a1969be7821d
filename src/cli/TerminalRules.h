#pragma once

#include "cli/CommandLine.h"
#include "cli/StatusFacts.h"
#include "download/UpdateCheck.h"
#include "model/AppState.h"
#include "model/InstallCheck.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace zindle {

// The rules of the terminal front end, as plain functions.
namespace TerminalRules {

constexpr int exitSuccess = 0;
constexpr int exitFailure = 1; // the run ended in needs, or the user declined
constexpr int exitUsage = 2;

// `arguments` without the program's name.
CommandLine parseCommandLine(const QStringList& arguments);
QString usageText();
QString versionText();

// Status prints every fact of this computer at once; then, as the hosts answer, the game
// host's answer about an update (when there is an install record to ask about) and last the
// download size, when statusShowsDownloadSize.
QStringList statusLines(const StatusFacts& facts);
// Whether status ends with the download size: only before the first download.
bool statusShowsDownloadSize(const AppState& state);
// When the installed game's archive was installed, in local time.
QString installedLine(const QDateTime& installedAt);
// Whether the game host has another archive than the one installed.
QString updateLine(UpdateCheck::Answer answer);
// The last line of status before the first download, known or not.
QString downloadSizeLine(const std::optional<QString>& downloadSizeText);
// How long status waits for the download size before it says it is unknown.
constexpr std::chrono::seconds statusSizeWait{5};

// The exit status of play, update and reinstall once the run has ended. `endingSignal` is the
// signal that cancelled the setup or stopped the game (0 for none); the status is then the one
// a shell reports for a program that signal ended (130 for Ctrl-C), whichever way the run ended.
int runExitCode(const AppState& finalState, int endingSignal);
// The exit status of verify once its run has ended: 0 when it proved the installation intact
// (after the repair, with --repair), 1 when something is damaged or missing, nothing is
// installed or the run failed; a signal's status as for runExitCode.
int verifyExitCode(const AppState& finalState, const std::optional<InstallCheck>& check,
                   int endingSignal);
// The exit status of remove once it has asked the model to remove everything.
int removeExitCode(const AppState& finalState);

// What the terminal can show: any character (a UTF-8 locale), or ASCII alone (the C locale and
// every other character set, whose bytes for "…" or "é" no one can tell).
enum class Charset { Unicode, Ascii };

// `text` in ASCII: "…" as "...", "·" as "-", typographic quotes, dashes and spaces as their
// plain forms, a letter with an accent without it ("é" as "e", "ß" as "ss"), and any other
// character as "?".
QString inAscii(const QString& text);
// `text` as a terminal with that character set shows it.
QString forTerminal(const QString& text, Charset charset);

// The progress line in `width` columns, the last one left free. A determinate step shows a bar
// and its percentage, an indeterminate one the spinner's `frame`; then the parts of `text` (split
// at " · "). What does not fit is dropped whole, in a fixed order: the text's parts from the
// last, then the bar shrinks, then the rest of the text goes, then the bar; no word is cut. In
// ASCII, the parts are measured as they are shown.
QString progressBarLine(std::optional<double> progress, const QString& text, int width,
                        int frame = 0, Charset charset = Charset::Unicode);
// The spinner's look in each frame, in turn.
QString spinnerFrame(int frame);
constexpr int spinnerFrames = 4;

// After a run that ended with files recorded as installed missing: how to mend them.
QString filesMissingLine();
// After a run that ended in a problem: where its log is kept.
QString logFileLine(const QString& path);

// Whether an answer to a [y/N] question is yes.
bool isYes(const QString& answer);

// The questions and what they say before asking.
QString reinstallExplanation();
QString reinstallQuestion();
QString removeExplanation(const QString& installFolder, qint64 installedBytes);
QString removeQuestion();
// The one line of a command that would ask a question where nobody can answer it.
QString needsYesLine(const QString& commandName);

} // namespace TerminalRules

} // namespace zindle
