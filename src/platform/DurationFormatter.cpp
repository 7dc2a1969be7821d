#include "platform/DurationFormatter.h"

namespace zindle::DurationFormatter {

namespace {

QString count(qint64 n, const char* unit) {
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(unit),
                                                n == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

QString format(qint64 seconds) {
    if (seconds < 60)
        return count(seconds, "second");
    if (seconds < 3600) {
        const qint64 rest = seconds % 60;
        return count(seconds / 60, "minute") +
               (rest ? QLatin1Char(' ') + count(rest, "second") : QString());
    }
    const qint64 minutes = seconds / 60 % 60;
    return count(seconds / 3600, "hour") +
           (minutes ? QLatin1Char(' ') + count(minutes, "minute") : QString());
}

} // namespace zindle::DurationFormatter
