/*
 * Works out what the main window shows from a set of facts and the platform profile, without
 * changing either. content() is the main path: it starts from a default MainWindowContent and
 * fills it block by block, asking the smaller functions for the tone, button, notice and progress.
 * A busy state switches off Play, the display choice, the update notice and the repair offer. An
 * optional that is left unset means there is nothing to show in that place. shownReport() stands
 * apart: content() passes the failure report on uncut.
 */
#include "view/MainWindowRules.h"

#include "platform/PlatformProfile.h"
#include "process/EngineOutput.h"
#include "view/FailureRules.h"

#include <QCoreApplication>

namespace zindle::MainWindowRules {

bool isBusy(const AppState& state) {
    return state.isBusy();
}

// Other kinds, including one added later, fall to the retry wording.
QString playTitle(const AppState& state) {
    switch (state.kind()) {
    case AppState::Kind::Ready:
    case AppState::Kind::NotDownloaded:
        return QCoreApplication::translate("MainWindow", "Play");
    default:
        return QCoreApplication::translate("MainWindow", "Try again");
    }
}

StateTone stateTone(const AppState& state) {
    switch (state.kind()) {
    case AppState::Kind::Needs:
        return StateTone::Attention;
    case AppState::Kind::Ready:
    case AppState::Kind::Playing:
        return StateTone::Good;
    default:
        return StateTone::Primary;
    }
}

// The order decides: a running game offers Stop even when canCancel is set as well. Stop and
// Cancel are enabled whenever they appear; only Play can be disabled.
MainButton mainButton(const WindowFacts& facts) {
    if (facts.gameRunning)
        return {MainButton::Kind::Stop, QCoreApplication::translate("MainWindow", "Stop"), true};
    if (facts.canCancel)
        return {MainButton::Kind::Cancel, QCoreApplication::translate("MainWindow", "Cancel"),
                true};
    return {MainButton::Kind::Play, playTitle(facts.state), !isBusy(facts.state)};
}

bool showsProgress(const AppState& state) {
    return state.kind() == AppState::Kind::Downloading || state.kind() == AppState::Kind::SettingUp;
}

std::optional<QString> updateNotice(const WindowFacts& facts) {
    // A run under way may be the update itself; its button could not start one anyway.
    if (!facts.updateAvailable || isBusy(facts.state))
        return std::nullopt;
    return QCoreApplication::translate("MainWindow", "A newer version of the game is available.");
}

bool showsDownloadSize(const AppState& state) {
    return state.kind() == AppState::Kind::NotDownloaded;
}

// Hangs on the note as well as the state, so an empty setupNote during set-up gives false.
bool staysAboveTheEngine(const WindowFacts& facts) {
    return facts.state.kind() == AppState::Kind::SettingUp && !facts.setupNote.isEmpty();
}

// Without a known size the placeholder takes a phrase of its own, so the sentence still reads
// whole.
QString downloadSizeLine(const std::optional<QString>& downloadSizeText) {
    return QCoreApplication::translate("MainWindow",
                                       "Downloads the game and the Godot engine once, %1. "
                                       "Nothing to type.")
        .arg(downloadSizeText.value_or(
            QCoreApplication::translate("MainWindow", "a one-time download")));
}

// Cuts each line on its own and keeps every line feed, so the result has as many lines as the
// report and FailureRules::reportCollapses() judges both alike.
QString shownReport(const QString& report) {
    QString shown;
    // Just a starting size: long lines shrink, and beyond 64 Ki units the string grows as needed.
    shown.reserve(std::min(report.size(), qsizetype(64 * 1024)));
    bool first = true;
    for (QStringView line : QStringView(report).tokenize(u'\n')) {
        // The separator goes before each line but the first, so "a\n" keeps its closing line feed
        // and gains no second one.
        if (!first)
            shown += QLatin1Char('\n');
        first = false;
        if (line.size() <= maxShownReportLine) {
            shown += line;
            continue;
        }
        qsizetype keep = maxShownReportLine;
        // Never half a character made of two UTF-16 units.
        if (line.at(keep - 1).isHighSurrogate())
            --keep;
        shown += line.first(keep);
        shown += QChar(0x2026);
    }
    return shown;
}

MainWindowContent content(const WindowFacts& facts, const PlatformProfile& profile) {
    const AppState& state = facts.state;
    MainWindowContent c;

    c.title = QStringLiteral("3D Zindle");
    if (const auto& info = facts.info) {
        if (!info->oneLiner.isEmpty())
            c.oneLiner = info->oneLiner;
        c.licenceLine =
            QCoreApplication::translate("MainWindow", "Licence: %1").arg(info->licenseName);
    } else {
        c.intro = QCoreApplication::translate(
            "MainWindow",
            "A 3D racing game made with Godot. Details appear after the first download.");
    }

    c.stateLine = state.title(facts.info.has_value());
    c.stateTone = stateTone(state);
    c.updateNotice = updateNotice(facts);
    c.updateText = QCoreApplication::translate("MainWindow", "Update");
    c.showsProgress = showsProgress(state);
    // Outside these states the fields keep their empty defaults, so progress left in the facts
    // from an earlier run does not show.
    if (c.showsProgress) {
        c.progress = facts.progress;
        c.progressCaption = facts.progressText;
        c.setupNote = facts.setupNote;
    }
    c.mainButton = mainButton(facts);
    if (showsDownloadSize(state))
        c.downloadSizeLine = downloadSizeLine(facts.downloadSizeText);
    c.displayLabel = QCoreApplication::translate("MainWindow", "Display");
    c.windowedText = QCoreApplication::translate("MainWindow", "Windowed");
    c.fullscreenText = QCoreApplication::translate("MainWindow", "Fullscreen");
    c.fullscreen = facts.fullscreen;
    c.displayEnabled = !isBusy(state);

    // Without an ending there is no cause, engine error or repair offer, though the failure report
    // below may still be set.
    if (const auto& ending = facts.gameEnding) {
        c.failureCause = FailureRules::causeSentence(*ending);
        // An engine that never started printed nothing of its own.
        if (ending->kind != GameEnding::Kind::LaunchFailure)
            c.engineError = EngineOutput::lastError(facts.logLines);
        if (ending->filesMissing && !isBusy(state))
            c.verifyRepairText = QCoreApplication::translate("MainWindow", "Verify and repair");
    }
    c.failureReport = facts.failureReport;
    // The first operand guards the dereference; no report means nothing to collapse.
    c.reportCollapses = c.failureReport && FailureRules::reportCollapses(*c.failureReport);
    c.showDetailsText = FailureRules::showDetailsText();
    c.hideDetailsText = FailureRules::hideDetailsText();
    c.copyText = QCoreApplication::translate("MainWindow", "Copy");

    c.controlsHeading = QCoreApplication::translate("MainWindow", "Controls");
    // Needs both an installed game and at least one control; a game with an empty list gets the
    // README note instead.
    if (facts.info && !facts.info->controls.isEmpty()) {
        c.controls = facts.info->controls;
        c.controlsNote = QCoreApplication::translate(
            "MainWindow",
            "The README lists no controls; these come from the game's input settings. "
            "On-screen buttons can be clicked with the mouse.");
        c.controlsNoteStyle = TextStyle::Caption;
    } else {
        c.controlsNote = QCoreApplication::translate(
            "MainWindow",
            "See README. The controls are read from the game after it is downloaded.");
        c.controlsNoteStyle = TextStyle::Callout;
    }

    c.platformNote = profile.slowComputerNote();
    c.settingsText = QCoreApplication::translate("MainWindow", "Settings");
    c.showLogText = QCoreApplication::translate("MainWindow", "Show log");
    c.aboutText = QCoreApplication::translate("MainWindow", "About");
    return c;
}

} // namespace zindle::MainWindowRules
