#include "process/LogLine.h"

namespace zindle::LogLine {

namespace {

// Room for the longest marker: " [… " and " bytes left out]" around up to 19 digits.
constexpr qsizetype markerRoom = 48;

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// How many of the first bytes a cut line keeps: a character whose bytes would be cut is left
// out whole.
qsizetype keptBytes(QByteArrayView head) {
    qsizetype keep = maxBytes - markerRoom;
    while (keep > 0 && isContinuationByte(head[keep]))
        --keep;
    return keep;
}

// Part of the log's own format, with its room set aside above: it stays in English.
QByteArray marker(qint64 leftOut) {
    return " [\u2026 " + QByteArray::number(leftOut) + " bytes left out]";
}

} // namespace

QByteArray bounded(QByteArrayView head, qint64 totalBytes) {
    if (totalBytes <= maxBytes)
        return head.toByteArray();
    const qsizetype keep = keptBytes(head);
    return head.first(keep).toByteArray() + marker(totalBytes - keep);
}

qsizetype boundedSize(QByteArrayView line) {
    if (line.size() <= maxBytes)
        return line.size();
    const qsizetype keep = keptBytes(line);
    return keep + marker(line.size() - keep).size();
}

QString bounded(const QString& text) {
    // No UTF-16 unit takes more than three bytes.
    if (text.size() * 3 <= maxBytes)
        return text;
    const qsizetype total = utf8Size(text);
    if (total <= maxBytes)
        return text;
    // Every unit takes at least one byte, so this many units give at least maxBytes bytes.
    return QString::fromUtf8(bounded(QStringView(text).first(maxBytes).toUtf8(), total));
}

qsizetype utf8Size(QStringView text) {
    qsizetype bytes = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A surrogate pair is four bytes, two for each half.
        bytes += u < 0x80 ? 1 : u < 0x800 || c.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

} // namespace zindle::LogLine
