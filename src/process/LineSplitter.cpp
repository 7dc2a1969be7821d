/*
 * Joins the pieces of a child's output into whole lines, carrying the unfinished tail from one
 * call to the next. The tail is stored only up to a limit while its full length is still counted,
 * which lets completeLine() tell LogLine::bounded() how much is missing.
 */
#include "process/LineSplitter.h"

namespace zindle {

QByteArray LineSplitter::completeLine(QByteArrayView end) {
    // The common case, a short line lying whole in the new bytes, skips the tail buffer.
    if (m_pendingBytes == 0 && end.size() <= LogLine::maxBytes)
        return end.toByteArray();
    const qint64 total = m_pendingBytes + end.size();
    keepPending(end);
    QByteArray line = LogLine::bounded(m_pending, total);
    m_pending.clear();
    m_pendingBytes = 0;
    return line;
}

void LineSplitter::keepPending(QByteArrayView bytes) {
    m_pendingBytes += bytes.size();
    const qsizetype room = LogLine::maxBytes - m_pending.size();
    if (room > 0)
        m_pending.append(bytes.first(std::min(room, bytes.size())));
}

QByteArray LineSplitter::takeCompleteLines(QByteArrayView bytes) {
    const qsizetype lastFeed = bytes.lastIndexOf('\n');
    if (lastFeed < 0) {
        keepPending(bytes);
        return {};
    }
    QByteArray block;
    qsizetype rest = 0;
    if (m_pendingBytes > 0) {
        // The tail ends with the first line feed; only that line can be longer than kept.
        const qsizetype firstFeed = bytes.indexOf('\n');
        block = completeLine(bytes.first(firstFeed));
        block.append('\n');
        rest = firstFeed + 1;
    }
    // With "ab" pending and "c\nd\ne" arriving, the block starts as "abc\n", `rest` is 2, this
    // adds "d\n", and "e" becomes the new tail.
    block.append(bytes.sliced(rest, lastFeed + 1 - rest));
    keepPending(bytes.sliced(lastFeed + 1));
    return block;
}

std::optional<QString> LineSplitter::flush() {
    if (m_pendingBytes == 0)
        return std::nullopt;
    return QString::fromUtf8(completeLine({}));
}

} // namespace zindle
