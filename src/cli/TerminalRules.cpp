/*
 * Turns arguments into a command, facts about the installation into lines of text, and a final
 * state into an exit status. Nothing here writes to a stream: the functions return values, and
 * parse errors travel in the usageError field of the result. Texts may use any Unicode character,
 * because forTerminal() converts them as they are written out. progressBarLine() converts its own
 * parts earlier, since it has to measure what will be shown; a second conversion leaves ASCII text
 * unchanged.
 */
#include "cli/TerminalRules.h"

#include "platform/ByteCountFormatter.h"
#include "platform/DateFormatter.h"
#include "platform/TerminationSignals.h"
#include "view/VerifyRules.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace zindle::TerminalRules {

namespace {

CommandLine only(CommandLine::Command command) {
    CommandLine line;
    line.command = command;
    return line;
}

// The match is exact and case-sensitive, so "Play" is not a command. A new command needs an entry
// here and a line in usageText().
std::optional<CommandLine::Command> commandNamed(const QString& word) {
    static const QHash<QString, CommandLine::Command> commands = {
        {QStringLiteral("play"), CommandLine::Command::Play},
        {QStringLiteral("status"), CommandLine::Command::Status},
        {QStringLiteral("update"), CommandLine::Command::Update},
        {QStringLiteral("reinstall"), CommandLine::Command::Reinstall},
        {QStringLiteral("remove"), CommandLine::Command::Remove},
        {QStringLiteral("verify"), CommandLine::Command::Verify},
    };
    const auto found = commands.constFind(word);
    if (found == commands.constEnd())
        return std::nullopt;
    return *found;
}

// The command field keeps its default value, so a caller has to look at usageError before it acts
// on the command.
CommandLine usageError(const QString& message) {
    CommandLine line;
    line.usageError =
        QStringLiteral("zindle: ") +
        QCoreApplication::translate("Terminal", "%1 (see zindle --help)").arg(message);
    return line;
}

} // namespace

// Expects the arguments without the program's name, since the first word that does not start with
// a dash is taken as the command. The first pass looks only for help and version, so they win even
// next to an unknown option; the second reads from left to right and stops at the first mistake.
CommandLine parseCommandLine(const QStringList& arguments) {
    // Help and version win over everything else, as people add them to a command to learn
    // about it.
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return only(CommandLine::Command::Help);
        if (argument == QLatin1String("--version"))
            return only(CommandLine::Command::Version);
    }
    CommandLine line;
    std::optional<QString> commandWord;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--verbose") || argument == QLatin1String("-v")) {
            line.verbose = true;
        } else if (argument == QLatin1String("--yes") || argument == QLatin1String("-y")) {
            line.yes = true;
        } else if (argument == QLatin1String("--repair")) {
            line.repair = true;
        } else if (argument.startsWith(QLatin1Char('-'))) {
            // This test has to come after the known options, which start with a dash too. A lone
            // "-" also ends here.
            return usageError(
                QCoreApplication::translate("Terminal", "unknown option \"%1\"").arg(argument));
        } else if (commandWord) {
            // The same word twice, as in "play play", is refused as well. Both words are filled in
            // by one arg() call, so a "%2" inside the first is not taken for a placeholder.
            return usageError(QCoreApplication::translate(
                                  "Terminal", "one command at a time, not \"%1\" and \"%2\"")
                                  .arg(*commandWord, argument));
        } else {
            commandWord = argument;
        }
    }
    if (!commandWord)
        return usageError(QCoreApplication::translate("Terminal", "no command given"));
    const std::optional<CommandLine::Command> command = commandNamed(*commandWord);
    if (!command)
        return usageError(
            QCoreApplication::translate("Terminal", "unknown command \"%1\"").arg(*commandWord));
    line.command = *command;
    // Checked only after the loop because options may stand before the command: "--repair verify"
    // means the same as "verify --repair". In contrast, --yes and --verbose are accepted with
    // every command.
    if (line.repair && line.command != CommandLine::Command::Verify)
        return usageError(
            QCoreApplication::translate("Terminal", "--repair goes with verify only"));
    return line;
}

// The exit statuses promised at the end must agree with runExitCode(), verifyExitCode() and
// removeExitCode(). The English text is also the key for its translations, so editing it leaves
// the old ones unmatched until they are updated.
QString usageText() {
    //: The commands and options stay as they are; only what they do is translated.
    return QCoreApplication::translate(
        "Terminal",
        "Usage: zindle [COMMAND] [--verbose] [--yes] [--repair]\n"
        "With no command, zindle opens its window.\n"
        "\n"
        "Commands:\n"
        "  play       set up whatever is missing, then play the game\n"
        "  status     show what is installed, and ask the game host whether the game has "
        "changed\n"
        "  update     download the game again (the engine and the save files are kept), then "
        "play\n"
        "  reinstall  download the game and the engine again (save files are kept), then play\n"
        "  remove     delete everything zindle installed (save files are kept)\n"
        "  verify     check every installed file; with --repair, restore only the damaged ones "
        "from a new download (save files are kept)\n"
        "\n"
        "Options:\n"
        "  -v, --verbose  print the log on standard error as it grows\n"
        "  -y, --yes      go ahead without asking (reinstall, remove)\n"
        "      --repair   verify, then repair what is damaged or missing\n"
        "  -h, --help     show this help\n"
        "      --version  show the version\n"
        "\n"
        "Ctrl-C cancels the setup or stops the game; a second Ctrl-C quits at once.\n"
        "Exit status: 0 when the game ended normally (or the command did its work), 1 when\n"
        "something needs attention or the question was declined, 2 for a usage error, 130 when\n"
        "the setup was cancelled.");
}

QString versionText() {
    // ZINDLE_VERSION has to be a string literal, because the compiler joins it to the text before
    // it.
    return QStringLiteral("3D Zindle " ZINDLE_VERSION);
}

// The state, the install folder and the save folder are reported in every case; a fact that is
// absent leaves out its line. The game's own lines, the install date among them, need facts.info,
// so an installedAt without it is not shown.
QStringList statusLines(const StatusFacts& facts) {
    QStringList lines{QCoreApplication::translate("Status", "State: %1")
                          .arg(facts.state.title(facts.info.has_value()))};
    if (facts.anotherLauncherRunning)
        lines << QCoreApplication::translate("Status", "Another 3D Zindle is running.");
    if (facts.folderProblem)
        lines << *facts.folderProblem;
    if (facts.info) {
        const ProjectInfo& info = *facts.info;
        lines << QCoreApplication::translate("Status", "Game: %1").arg(info.name);
        if (!info.oneLiner.isEmpty())
            lines << info.oneLiner;
        lines << QCoreApplication::translate("Status", "Licence: %1").arg(info.licenseName);
        if (facts.installedAt)
            lines << installedLine(*facts.installedAt);
        if (info.controls.isEmpty()) {
            lines << QCoreApplication::translate(
                "Status", "Controls: none found in the game's input settings");
        } else {
            lines << QCoreApplication::translate("Status", "Controls:");
            // Every row, the inputs in one column; a long action name of the game's own is not
            // let to push every other row's inputs far to the right.
            constexpr qsizetype widestColumn = 24;
            // The column is as wide as the longest action name, up to the limit. Names of 4, 9 and
            // 30 characters give 4, then 9, then 24. The short ones are padded to 24; the long one
            // is not cut, so only its own inputs start 6 characters further right.
            qsizetype width = 0;
            for (const ControlLine& control : info.controls)
                width = std::min(std::max(width, control.action.size()), widestColumn);
            for (const ControlLine& control : info.controls)
                lines << QStringLiteral("  ") + control.action.leftJustified(width) +
                             QStringLiteral("  ") + control.inputs;
        }
    }
    lines << QCoreApplication::translate("Status", "Install folder: %1").arg(facts.installFolder);
    // The choice is between two whole sentences rather than a sentence and a suffix, so each can
    // be translated as a unit; the folder is then filled into the chosen one.
    lines << (facts.saveFolderExists
                  ? QCoreApplication::translate("Status", "Save folder: %1 (exists)")
                  : QCoreApplication::translate("Status", "Save folder: %1 (not yet)"))
                 .arg(facts.saveFolder);
    return lines;
}

bool statusShowsDownloadSize(const AppState& state) {
    return state.kind() == AppState::Kind::NotDownloaded;
}

QString installedLine(const QDateTime& installedAt) {
    return QCoreApplication::translate("Status", "Installed: %1")
        .arg(DateFormatter::format(installedAt));
}

QString updateLine(UpdateCheck::Answer answer) {
    switch (answer) {
    case UpdateCheck::Answer::Changed:
        return QCoreApplication::translate("Status", "Update: available");
    case UpdateCheck::Answer::Unchanged:
        return QCoreApplication::translate("Status", "Update: none");
    // Leaves the switch for the shared return below, which also keeps the function from ending
    // without a value.
    case UpdateCheck::Answer::Unknown:
        break;
    }
    return QCoreApplication::translate("Status", "Update: unknown (the game host did not answer)");
}

// The fallback is for an absent value only; a text that is present but empty is shown as it is.
QString downloadSizeLine(const std::optional<QString>& downloadSizeText) {
    return QCoreApplication::translate("Status", "Download size: %1")
        .arg(downloadSizeText.value_or(
            QCoreApplication::translate("Status", "unknown (no answer from the host)")));
}

// The signal is looked at first, so a run ended by one reports it even when the final state is
// Ready. By the shell's convention of 128 plus the signal's number, SIGINT, which is 2, gives the
// 130 named in the usage text.
int runExitCode(const AppState& finalState, int endingSignal) {
    if (endingSignal > 0)
        return TerminationSignals::exitStatus(endingSignal);
    return finalState.kind() == AppState::Kind::Ready ? exitSuccess : exitFailure;
}

QString filesMissingLine() {
    return QCoreApplication::translate(
        "Terminal", "Some installed files are missing; zindle verify --repair restores them.");
}

int verifyExitCode(const AppState& finalState, const std::optional<InstallCheck>& check,
                   int endingSignal) {
    if (endingSignal > 0)
        return TerminationSignals::exitStatus(endingSignal);
    // A state that needs attention fails the command whatever the check found, and so does a run
    // that ended with no check at all. Past this line the check can be dereferenced.
    if (finalState.kind() == AppState::Kind::Needs || !check)
        return exitFailure;
    return VerifyRules::passed(*check) ? exitSuccess : exitFailure;
}

// Judged by the state alone: any kind other than NotDownloaded after the command counts as
// failure.
int removeExitCode(const AppState& finalState) {
    return finalState.kind() == AppState::Kind::NotDownloaded ? exitSuccess : exitFailure;
}

QString spinnerFrame(int frame) {
    static const char frames[spinnerFrames] = {'|', '/', '-', '\\'};
    // The remainder of a negative number is negative in C++, so it is shifted up and reduced again
    // to give a valid index. With four frames, -1 gives -1, then 3, then 3, the last character.
    return QString(QLatin1Char(frames[((frame % spinnerFrames) + spinnerFrames) % spinnerFrames]));
}

// Works in three steps: characters with a chosen spelling are replaced from the table, the rest is
// decomposed, and whatever is still not ASCII is dropped if it is a non-spacing mark or else
// becomes a question mark. "Café – 5 €" turns into "Cafe - 5 ?".
QString inAscii(const QString& text) {
    // What the decomposition below leaves alone. Spanish's opening "¿" and "¡" go: the closing
    // mark is enough.
    static const QHash<char16_t, QString> plain = {
        {u'\u00b7', QStringLiteral("-")},  {u'\u2022', QStringLiteral("-")},
        {u'\u2013', QStringLiteral("-")},  {u'\u2014', QStringLiteral("-")},
        {u'\u2212', QStringLiteral("-")},  {u'\u2018', QStringLiteral("'")},
        {u'\u2019', QStringLiteral("'")},  {u'\u201a', QStringLiteral("'")},
        {u'\u201c', QStringLiteral("\"")}, {u'\u201d', QStringLiteral("\"")},
        {u'\u201e', QStringLiteral("\"")}, {u'\u00ab', QStringLiteral("\"")},
        {u'\u00bb', QStringLiteral("\"")}, {u'\u2039', QStringLiteral("'")},
        {u'\u203a', QStringLiteral("'")},  {u'\u00d7', QStringLiteral("x")},
        {u'\u2192', QStringLiteral("->")}, {u'\u00df', QStringLiteral("ss")},
        {u'\u00e6', QStringLiteral("ae")}, {u'\u00c6', QStringLiteral("AE")},
        {u'\u0153', QStringLiteral("oe")}, {u'\u0152', QStringLiteral("OE")},
        {u'\u00f8', QStringLiteral("o")},  {u'\u00d8', QStringLiteral("O")},
        {u'\u00bf', QStringLiteral("")},   {u'\u00a1', QStringLiteral("")},
    };
    QString replaced;
    replaced.reserve(text.size());
    for (const QChar c : text) {
        const auto found = plain.constFind(c.unicode());
        if (found != plain.constEnd())
            replaced += *found;
        else
            replaced += c;
    }
    // The compatibility decomposition spells "…" as "..." and a no-break space as a space, and
    // parts an accented letter into the letter and its accent, which goes.
    const QString decomposed = replaced.normalized(QString::NormalizationForm_KD);
    QString ascii;
    ascii.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        const QChar c = decomposed.at(i);
        // Control characters pass too. They must, because the printer sends its carriage returns
        // and erase sequences through this function along with the text.
        if (c.unicode() < 0x80) {
            ascii += c;
        } else if (c.category() != QChar::Mark_NonSpacing) {
            ascii += QLatin1Char('?');
            // One question mark for a character made of two UTF-16 units.
            if (c.isHighSurrogate() && i + 1 < decomposed.size() &&
                decomposed.at(i + 1).isLowSurrogate())
                ++i;
        }
    }
    return ascii;
}

QString forTerminal(const QString& text, Charset charset) {
    return charset == Charset::Ascii ? inAscii(text) : text;
}

// Builds the possible layouts from richest to barest and returns the first that fits. At 0.5 with
// the text "Downloading · 12 MB" the heads are 31, 17 and 3 characters long. The full line takes
// 31 + 2 + 19 = 52 and the one without the size 44. A width of 40 leaves room for 39, so the
// shorter bar with "Downloading" is chosen, at 17 + 2 + 11 = 30.
QString progressBarLine(std::optional<double> progress, const QString& text, int width, int frame,
                        Charset charset) {
    // The last column stays free: writing into it makes some terminals wrap the line.
    const qsizetype room = std::max(width - 1, 0);
    const QString unicodeSeparator = QStringLiteral(" \u00b7 ");
    // Split before the conversion: in ASCII the separator becomes " - ", which a part may contain
    // itself, so splitting later could cut a part in two.
    QStringList parts = text.isEmpty() ? QStringList() : text.split(unicodeSeparator);
    for (QString& part : parts)
        part = forTerminal(part, charset);
    const QString separator = forTerminal(unicodeSeparator, charset);

    // The heads of the line, widest first.
    QStringList heads;
    if (progress) {
        // Values outside 0 to 1 are pulled in, which keeps both fill counts below from going
        // negative. Rounding down keeps the bar from looking finished early: 0.999 shows 99% and
        // 23 of 24 cells.
        const double fraction = std::clamp(*progress, 0.0, 1.0);
        // Padding the number to four places keeps the text behind the bar from shifting as 9%
        // becomes 10% and then 100%.
        const QString percent =
            QString::number(static_cast<int>(std::floor(fraction * 100))).rightJustified(4) +
            QLatin1Char('%');
        for (const int cells : {24, 10}) {
            const int filled = static_cast<int>(std::floor(fraction * cells));
            heads << QLatin1Char('[') + QString(filled, QLatin1Char('#')) +
                         QString(cells - filled, QLatin1Char('-')) + QLatin1Char(']') + percent;
        }
        heads << percent.trimmed();
    } else {
        // A step without a known share has this single head, so its layouts differ only in how
        // much of the text they keep.
        heads << spinnerFrame(frame);
    }

    // The fixed order of dropping: the text's parts from the last down to the first with the
    // widest head; then the shorter bar with the first part; then the text; then the bar.
    QList<std::pair<qsizetype, qsizetype>> layouts; // head, parts of the text
    for (qsizetype n = parts.size(); n >= 1; --n)
        layouts.append({0, n});
    if (heads.size() > 1 && !parts.isEmpty())
        layouts.append({1, 1});
    // A bar with text skips this layout: once the text goes, the next candidate is the shorter bar
    // alone. The spinner, or a bar that had no text to begin with, is tried here by itself.
    if (heads.size() == 1 || parts.isEmpty())
        layouts.append({0, 0});
    for (qsizetype head = 1; head < heads.size(); ++head)
        layouts.append({head, 0});
    // The order of the list is the order of preference, so a layout added above takes effect by
    // its position and not by its length.
    for (const auto& [head, n] : layouts) {
        QString line = heads.at(head);
        if (n > 0)
            line += QStringLiteral("  ") + parts.mid(0, n).join(separator);
        if (line.size() <= room)
            return line;
    }
    // Reached when not even the barest head fits: a width of 3 leaves room for 2, and "50%" needs
    // 3. The printer then just clears the line.
    return QString();
}

QString logFileLine(const QString& path) {
    return QCoreApplication::translate("Terminal", "The log of this run is in %1").arg(path);
}

// Surrounding spaces and capitals do not matter, so " YES " is a yes. Anything else, an empty
// answer included, counts as no, as the capital N in the questions says.
bool isYes(const QString& answer) {
    const QString word = answer.trimmed().toLower();
    // English answers count in every language.
    //: The short answer yes to a "[y/N]" question, in lower case.
    const QString shortYes = QCoreApplication::translate("Terminal", "y");
    //: The answer yes to a "[y/N]" question, in lower case.
    const QString longYes = QCoreApplication::translate("Terminal", "yes");
    return word == QLatin1String("y") || word == QLatin1String("yes") || word == shortYes ||
           word == longYes;
}

QString reinstallExplanation() {
    return QCoreApplication::translate(
        "Terminal", "Reinstalling deletes the game and the Godot engine and downloads them again. "
                    "Save files are kept.");
}

// The text ends in a space and without a line break, so that the answer is typed on the same line.
QString reinstallQuestion() {
    return QCoreApplication::translate("Terminal", "Reinstall? [y/N] ");
}

QString removeExplanation(const QString& installFolder, qint64 installedBytes) {
    // Both values go into one arg() call, so a folder whose name contains "%2" is shown as it is
    // and does not swallow the size.
    return QCoreApplication::translate("Terminal", "Removing deletes %1 (%2). Save files are kept.")
        .arg(installFolder, ByteCountFormatter::format(installedBytes));
}

QString removeQuestion() {
    return QCoreApplication::translate("Terminal", "Remove everything? [y/N] ");
}

// The placeholder appears twice and a single arg() fills both, so the suggested command names the
// one the user ran.
QString needsYesLine(const QString& commandName) {
    return QStringLiteral("zindle: ") +
           QCoreApplication::translate(
               "Terminal",
               "%1 asks before it deletes anything, and standard input is not a terminal; run "
               "\"zindle %1 --yes\" to go ahead.")
               .arg(commandName);
}

} // namespace zindle::TerminalRules
