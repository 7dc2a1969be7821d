#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace zindle::ByteCountFormatter {

// A byte count as file sizes are shown to people, in decimal units and the locale's numbers and
// unit names: whole bytes and kB, one fraction digit for MB, two for GB and above, a fraction of
// zeros dropped (999 -> "999 bytes", 12345 -> "12 kB", 1234567 -> "1.2 MB", 80000000 -> "80 MB";
// "1,2 MB" in German, "1,2 Mo" in French).
QString format(qint64 bytes, const QLocale& locale = QLocale());

// A transfer speed in the same units: "1.2 MB/s".
QString speed(qint64 bytesPerSecond, const QLocale& locale = QLocale());

} // namespace zindle::ByteCountFormatter
