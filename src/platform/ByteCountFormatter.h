#pragma once

#include <QString>
#include <QtGlobal>

namespace zindle::ByteCountFormatter {

// A byte count as file sizes are shown to people, in decimal units: whole bytes and kB, one
// fraction digit for MB, two for GB and above, a fraction of zeros dropped
// (999 -> "999 bytes", 12345 -> "12 kB", 1234567 -> "1.2 MB", 80000000 -> "80 MB").
QString format(qint64 bytes);

} // namespace zindle::ByteCountFormatter
