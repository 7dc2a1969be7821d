/*
 * Supplies the log dialog's translated labels and turns the list of log entries into text for
 * display, copying and saving.
 */
#include "view/LogRules.h"

#include <QCoreApplication>

namespace zindle::LogRules {

QString joined(const QStringList& lines) {
    return lines.join(QLatin1Char('\n'));
}

QString emptyPlaceholder() {
    return QCoreApplication::translate("Log", "The log is empty.");
}

// Asks the list and not the joined text, since a single empty entry also joins to an empty string.
bool showsPlaceholder(const QStringList& lines) {
    return lines.isEmpty();
}

QString title() {
    return QCoreApplication::translate("Log", "Log");
}

QString copyText() {
    return QCoreApplication::translate("Log", "Copy");
}

QString doneText() {
    return QCoreApplication::translate("Log", "Done");
}

QString saveText() {
    return QCoreApplication::translate("Log", "Save…");
}

QString saveDialogTitle() {
    return QCoreApplication::translate("Log", "Save the log");
}

QString openFolderText() {
    return QCoreApplication::translate("Log", "Open log folder");
}

// One empty entry still gives a line feed, so only a log without entries yields empty text.
QString fileText(const QStringList& lines) {
    return lines.isEmpty() ? QString() : joined(lines) + QLatin1Char('\n');
}

} // namespace zindle::LogRules
