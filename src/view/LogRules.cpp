/*
 * Holds the log dialog's wording and turns the log's entries into text, for display through
 * joined() and for a file through fileText().
 */
#include "view/LogRules.h"

namespace zindle::LogRules {

QString joined(const QStringList& lines) {
    return lines.join(QLatin1Char('\n'));
}

QString emptyPlaceholder() {
    return QStringLiteral("The log is empty.");
}

bool showsPlaceholder(const QStringList& lines) {
    return lines.isEmpty();
}

QString title() {
    return QStringLiteral("Log");
}

QString copyText() {
    return QStringLiteral("Copy");
}

QString doneText() {
    return QStringLiteral("Done");
}

QString saveText() {
    return QStringLiteral("Save\u2026");
}

QString saveDialogTitle() {
    return QStringLiteral("Save the log");
}

QString openFolderText() {
    return QStringLiteral("Open log folder");
}

QString fileText(const QStringList& lines) {
    // Tested first so that an empty log gives an empty file, not a lone line feed.
    return lines.isEmpty() ? QString() : joined(lines) + QLatin1Char('\n');
}

} // namespace zindle::LogRules
