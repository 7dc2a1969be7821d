#include "engine/ChecksumList.h"

#include <QRegularExpression>
#include <QStringList>

namespace zindle::ChecksumList {

std::optional<QString> digestFor(const QByteArray& body, const QString& fileName) {
    static const QRegularExpression fieldSeparators(QStringLiteral("[ *]"));
    // fromUtf8 replaces ill-formed sequences with U+FFFD.
    const QString text = QString::fromUtf8(body);
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(fieldSeparators, Qt::SkipEmptyParts);
        if (fields.size() >= 2 && fields.last() == fileName)
            return fields.first().toLower();
    }
    return std::nullopt;
}

} // namespace zindle::ChecksumList
