#include "platform/ByteCountFormatter.h"

#include <QCoreApplication>

namespace zindle::ByteCountFormatter {

QString format(qint64 bytes, const QLocale& locale) {
    const qint64 magnitude = bytes < 0 ? -bytes : bytes;
    int precision = 0;
    if (magnitude >= 1000LL * 1000 * 1000)
        precision = 2;
    else if (magnitude >= 1000LL * 1000)
        precision = 1;
    QString text = locale.formattedDataSize(bytes, precision, QLocale::DataSizeSIFormat);
    if (precision > 0) {
        // "80.0 MB" reads "80 MB"; "1.20 GB" reads "1.2 GB". The number ends at the first
        // space: the unit comes after it in every locale.
        const qsizetype space = text.indexOf(QLatin1Char(' '));
        const qsizetype point = text.indexOf(locale.decimalPoint());
        if (space > 0 && point > 0 && point < space) {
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

QString speed(qint64 bytesPerSecond, const QLocale& locale) {
    return QCoreApplication::translate("ByteCount", "%1/s").arg(format(bytesPerSecond, locale));
}

} // namespace zindle::ByteCountFormatter
