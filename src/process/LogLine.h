#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The bound on one entry of the log. An entry longer than maxBytes (in UTF-8) keeps its first
// part and ends with a marker saying how many bytes were left out, the whole within maxBytes,
// so a cut entry is never cut again.
namespace zindle::LogLine {

inline constexpr qsizetype maxBytes = 64 * 1024;

// A line of `totalBytes` bytes whose first bytes are `head`: the whole line when it is short
// enough (then `head` is all of it), otherwise its first part (never half a character)
// followed by the marker. `head` holds at least maxBytes bytes when the line is longer.
QByteArray bounded(QByteArrayView head, qint64 totalBytes);
// The size of what bounded() makes of the line `line`, without making it.
qsizetype boundedSize(QByteArrayView line);
// The same rule for a text.
QString bounded(const QString& text);
// The length of `text` in UTF-8, counted without encoding it.
qsizetype utf8Size(QStringView text);

} // namespace zindle::LogLine
