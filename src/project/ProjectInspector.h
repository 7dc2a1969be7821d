#pragma once

#include "project/ControlLine.h"
#include "project/ProjectInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zindle::ProjectInspector {

// The folder that directly holds "project.godot" inside `folder` (itself, or at most three
// folders down), or nothing.
std::optional<QString> findProjectRoot(const QString& folder);
// The same for a freshly unpacked download; throws ProcessFailure, saying how deep it looked,
// when there is none.
QString requireProjectRoot(const QString& download);

// Everything the launcher knows about the project at `root`. Throws ProcessFailure when the
// engine the project needs cannot be known: a project file too large to read, one that cannot
// be read at all, or a config_version in bytes that are not text. Bytes that are not UTF-8
// elsewhere are read as U+FFFD; a missing or malformed value gives its default.
ProjectInfo inspect(const QString& root);

// What inspect() finds about the engine a project needs (its config version, features and C#
// scripts, with the rest of its project file), told from the game's zip `archive` before it
// is unpacked into a folder of its own: root is the project folder's path inside the archive,
// found by the rules of findProjectRoot(), and the facts of the files around the project file
// keep their defaults. Nothing when the archive holds no project file that inspect() would
// read, or its entries leave any doubt about what the unpacking makes of them (a link, a name
// given twice or as both a file and a folder, a path that is not plain). Throws ProcessFailure
// as inspect() does for a project file it reads. Blocks; run it off the main thread.
std::optional<ProjectInfo> inspectArchive(const QString& archive);
// The facts a project file's text gives, as both read them; throws ProcessFailure as inspect()
// does.
ProjectInfo fromProjectText(const QString& text);

// The helpers below are exposed for tests; the launcher only calls the ones above.

// The raw value of the first line assigning `key` in a project file's text.
std::optional<QString> value(const QString& key, const QString& text);

// The controls table read from the "[input]" section of a project file's text, whose input
// events are serialised as the engine of that major version writes them: the driving actions
// under their own labels, then every other action in file order, each with the keys, mouse
// buttons and gamepad inputs bound to it. Actions with no input we can name are left out.
QList<ControlLine> parseControls(const QString& projectText, int engineMajor = 3);
// A readable name made from an action's identifier: "move_left" and "moveLeft" become
// "Move left".
QString actionTitle(const QString& identifier);
// The capture groups 1 to n of every match of `pattern` in `text`, left to right; nothing when
// the pattern does not compile.
QList<QStringList> captures(const QString& pattern, const QString& text);
// The label of a key code of that engine, or nothing for a code that names no key.
std::optional<QString> keyName(qint64 code, int engineMajor = 3);
// The label of a mouse button index (the wheel's directions count as buttons).
QString mouseButtonName(qint64 index);
// The label of a joypad button index of that engine; the two generations number the buttons
// differently.
QString buttonName(qint64 index, int engineMajor = 3);

// The whole text of the first README in `root` or the folder above it, or the empty string:
// "README" in any letter case, with ".md", ".markdown", no ending, ".txt" or ".rst", in that order.
QString readReadme(const QString& root);
enum class ReadmeFormat { Markdown, ReStructuredText };
// The first sentence of a README's first prose paragraph as plain text, its lines joined: headings
// and titles, badges and images, HTML, code, tables, quotes, lists and directives are passed over.
QString firstSentence(const QString& text, ReadmeFormat format = ReadmeFormat::Markdown);
// The first sentence of the README found for `root`, read in the format its name gives.
QString oneLiner(const QString& root);
// The usual name of the licence in `root` or the folder above it ("LICENSE", "LICENCE",
// "COPYING" or "UNLICENSE" in any letter case, alone or with an ending such as ".md" or "-MIT"),
// recognised from its text; the names of several when its files hold several; otherwise the
// first file's name and first line. Never empty.
QString licenseSummary(const QString& root);

} // namespace zindle::ProjectInspector
