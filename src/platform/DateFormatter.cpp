/*
 * Converts a moment to local time first, then formats it with a fixed pattern for the C locale or
 * the locale's own patterns otherwise.
 */
#include "platform/DateFormatter.h"

namespace zindle::DateFormatter {

QString format(const QDateTime& moment, const QLocale& locale) {
    const QDateTime local = moment.toLocalTime();
    if (locale.language() == QLocale::C)
        return local.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return locale.toString(local, locale.dateFormat(QLocale::LongFormat) + QLatin1Char(' ') +
                                      locale.timeFormat(QLocale::ShortFormat));
}

} // namespace zindle::DateFormatter
