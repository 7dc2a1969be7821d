#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace zindle::DateFormatter {

// A moment as people read it, in local time and the locale's words and order: the long date and
// the short time ("Wednesday, March 4, 2026 5:06 AM", "Mittwoch, 4. März 2026 05:06"). The C
// locale, which speaks no language, gives the ISO form "2026-03-04 05:06".
QString format(const QDateTime& moment, const QLocale& locale = QLocale());

} // namespace zindle::DateFormatter
