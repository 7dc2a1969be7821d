#include "process/LineSplitter.h"

namespace zindle {

QString LineSplitter::completeLine(QByteArrayView end) {
    if (m_pending.isEmpty())
        return QString::fromUtf8(end);
    m_pending.append(end);
    QString line = QString::fromUtf8(m_pending);
    m_pending.clear();
    return line;
}

QByteArray LineSplitter::takeCompleteLines(QByteArrayView bytes) {
    const qsizetype lastFeed = bytes.lastIndexOf('\n');
    if (lastFeed < 0) {
        m_pending.append(bytes);
        return {};
    }
    QByteArray block = std::move(m_pending);
    block.append(bytes.first(lastFeed + 1));
    m_pending = bytes.sliced(lastFeed + 1).toByteArray();
    return block;
}

std::optional<QString> LineSplitter::flush() {
    if (m_pending.isEmpty())
        return std::nullopt;
    QString line = QString::fromUtf8(m_pending);
    m_pending.clear();
    return line;
}

} // namespace zindle
