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

std::optional<QString> LineSplitter::flush() {
    if (m_pending.isEmpty())
        return std::nullopt;
    QString line = QString::fromUtf8(m_pending);
    m_pending.clear();
    return line;
}

} // namespace zindle
