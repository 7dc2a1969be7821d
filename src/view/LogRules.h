#pragma once

#include <QString>
#include <QStringList>

namespace zindle {

// What the log dialog shows and copies.
namespace LogRules {

// The entries in order, one line feed between neighbours and none after the last.
QString joined(const QStringList& lines);
// Shown in place of the text while the log has no entries; never copied.
QString emptyPlaceholder();
bool showsPlaceholder(const QStringList& lines);
QString title();
QString copyText();
QString doneText();
QString saveText();
QString saveDialogTitle();
QString openFolderText();
// The text a saved log file holds: the joined entries, ended by a line feed unless empty.
QString fileText(const QStringList& lines);

} // namespace LogRules

} // namespace zindle
