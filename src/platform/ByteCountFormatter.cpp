/*
 * Picks the number of fraction digits from the size, lets Qt's C locale write the number and unit,
 * then cuts trailing zeros.
 */
#include "platform/ByteCountFormatter.h"

#include <QLocale>

namespace zindle::ByteCountFormatter {

QString format(qint64 bytes) {
    const qint64 magnitude = bytes < 0 ? -bytes : bytes;
    int precision = 0;
    if (magnitude >= 1000LL * 1000 * 1000)
        precision = 2;
    else if (magnitude >= 1000LL * 1000)
        precision = 1;
    const QLocale locale = QLocale::c();
    QString text = locale.formattedDataSize(bytes, precision, QLocale::DataSizeSIFormat);
    if (precision > 0) {
        // "80.0 MB" reads "80 MB"; "1.20 GB" reads "1.2 GB".
        const qsizetype space = text.indexOf(QLatin1Char(' '));
        const qsizetype point = text.indexOf(locale.decimalPoint());
        if (space > 0 && point > 0 && point < space) {
            // In "1.20 GB" `end` moves from 4 to 3, so one zero goes; in "80.0 MB" it stops at 3,
            // right after the point, and the next step takes the point too.
            qsizetype end = space;
            while (end > point + 1 && text.at(end - 1) == QLatin1Char('0'))
                --end;
            if (end == point + 1)
                --end;
            text.remove(end, space - end);
        }
    }
    return text;
}

} // namespace zindle::ByteCountFormatter
