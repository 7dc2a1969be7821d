#include "process/LineSplitter.h"

namespace zindle {

QStringList LineSplitter::feed(QByteArrayView bytes) {
    QStringList lines;
    // Only the new bytes are searched: the pending tail is known to hold no line feed, which
    // keeps a long line linear however many reads it takes.
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf('\n'); end >= 0; end = bytes.indexOf('\n', start)) {
        const QByteArrayView rest = bytes.sliced(start, end - start);
        if (m_pending.isEmpty()) {
            lines.append(QString::fromUtf8(rest));
        } else {
            m_pending.append(rest);
            lines.append(QString::fromUtf8(m_pending));
            m_pending.clear();
        }
        start = end + 1;
    }
    m_pending.append(bytes.sliced(start));
    return lines;
}

std::optional<QString> LineSplitter::flush() {
    if (m_pending.isEmpty())
        return std::nullopt;
    QString line = QString::fromUtf8(m_pending);
    m_pending.clear();
    return line;
}

} // namespace zindle
