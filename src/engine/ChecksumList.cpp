#include "engine/ChecksumList.h"

#include <QRegularExpression>
#include <QStringList>

namespace zindle::ChecksumList {

std::optional<QString> digestFor(const QByteArray& body, const QString& fileName) {
    static const QRegularExpression fieldSeparators(QStringLiteral("[ *]"));
    // fromUtf8 replaces ill-formed sequences with U+FFFD.
    const QString text = QString::fromUtf8(body);
    for (QStringView line : QStringView(text).tokenize(u'\n', Qt::SkipEmptyParts)) {
        // A list saved with CRLF line ends reads like its LF twin.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QList<QStringView> fields = line.split(fieldSeparators, Qt::SkipEmptyParts);
        if (fields.size() >= 2 && fields.last() == fileName)
            return fields.first().toString().toLower();
    }
    return std::nullopt;
}

} // namespace zindle::ChecksumList
