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

} // namespace zindle::LogRules
