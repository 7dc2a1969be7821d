/*
 * Words a count of seconds in at most two neighbouring units, leaving out a smaller unit that is
 * zero. Each unit is translated on its own so that its plural follows its count, and a further
 * translated pattern joins the two.
 */
#include "platform/DurationFormatter.h"

#include <QCoreApplication>

namespace zindle::DurationFormatter {

namespace {

QString secondsText(qint64 n) {
    const int count = static_cast<int>(n);
    return QCoreApplication::translate("Duration", "%Ln seconds", nullptr, count);
}

QString minutesText(qint64 n) {
    const int count = static_cast<int>(n);
    return QCoreApplication::translate("Duration", "%Ln minutes", nullptr, count);
}

QString hoursText(qint64 n) {
    const int count = static_cast<int>(n);
    return QCoreApplication::translate("Duration", "%Ln hours", nullptr, count);
}

QString both(const QString& larger, const QString& smaller) {
    //: A duration in two units: "1 minute 20 seconds", "3 hours 5 minutes".
    return QCoreApplication::translate("Duration", "%1 %2").arg(larger, smaller);
}

} // namespace

QString format(qint64 seconds) {
    if (seconds < 60)
        return secondsText(seconds);
    if (seconds < 3600) {
        const qint64 rest = seconds % 60;
        return rest ? both(minutesText(seconds / 60), secondsText(rest))
                    : minutesText(seconds / 60);
    }
    // Whole minutes past the last full hour, the odd seconds dropped: 11130 seconds are 185
    // minutes, 185 % 60 leaves 5, giving "3 hours 5 minutes".
    const qint64 rest = seconds / 60 % 60;
    return rest ? both(hoursText(seconds / 3600), minutesText(rest)) : hoursText(seconds / 3600);
}

} // namespace zindle::DurationFormatter
