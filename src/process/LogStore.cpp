#include "process/LogStore.h"

#include "process/LogLine.h"

#include <QMetaObject>
#include <algorithm>
#include <cstring>

namespace zindle {

namespace {

// Where the line that ends with the line feed at `end` starts: just after the line feed before
// it, or at the block's start. A plain scan: Qt's lastIndexOf is a general substring search and
// took a seventh of a flood's time.
qsizetype lineStart(const QByteArray& block, qsizetype end) {
    const char* data = block.constData();
    for (qsizetype i = end; i > 0; --i) {
        if (data[i - 1] == '\n')
            return i;
    }
    return 0;
}

} // namespace

LogStore::LogStore(QObject* parent) : QObject(parent) {}

bool LogStore::isNewline(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x000A && u <= 0x000D) || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

QString LogStore::trimmed(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isNewline(text.at(begin)))
        ++begin;
    while (end > begin && isNewline(text.at(end - 1)))
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

void LogStore::append(const QString& text) {
    QString entry = LogLine::bounded(trimmed(text));
    const qsizetype bytes = LogLine::utf8Size(entry);
    enqueue(Step{Step::Kind::Text, std::move(entry), {}, 1, bytes});
}

void LogStore::appendBlock(QByteArray block) {
    // memchr is vectorised; QByteArray::indexOf(char) searches for a substring.
    qsizetype lines = 0;
    qsizetype bytes = 0;
    const char* data = block.constData();
    const char* const end = data + block.size();
    for (const char* start = data; start < end;) {
        const auto* feed = static_cast<const char*>(std::memchr(start, '\n', size_t(end - start)));
        if (!feed)
            break;
        ++lines;
        bytes += LogLine::boundedSize(QByteArrayView(start, feed - start));
        start = feed + 1;
    }
    if (lines > 0)
        enqueue(Step{Step::Kind::Block, {}, std::move(block), lines, bytes});
}

void LogStore::clear() {
    enqueue(Step{Step::Kind::Clear, {}, {}, 0, 0});
}

void LogStore::enqueue(Step step) {
    Steps dropped;
    bool schedule = false;
    {
        QMutexLocker locker(&m_pendingLock);
        if (step.kind == Step::Kind::Clear)
            m_pendingHasClear = true;
        m_pendingEntries += step.entries;
        m_pendingBytes += step.bytes;
        m_pending.push_back(std::move(step));
        // A flood while the main thread is busy: steps with maxLines newer entries, or maxBytes
        // of newer entries, behind them can never be seen, so they are dropped here, by the
        // thread that made them.
        if (!m_pendingHasClear &&
            (m_pendingEntries >= 2 * maxLines || m_pendingBytes >= 2 * maxBytes)) {
            auto stale = m_pending.begin();
            qsizetype remaining = m_pendingEntries;
            qsizetype remainingBytes = m_pendingBytes;
            while (stale != m_pending.end() && (remaining - stale->entries >= maxLines ||
                                                remainingBytes - stale->bytes >= maxBytes)) {
                remaining -= stale->entries;
                remainingBytes -= (stale++)->bytes;
            }
            dropped.assign(std::make_move_iterator(m_pending.begin()),
                           std::make_move_iterator(stale));
            m_pending.erase(m_pending.begin(), stale);
            m_pendingEntries = remaining;
            m_pendingBytes = remainingBytes;
        }
        schedule = !m_runScheduled;
        m_runScheduled = true;
    }
    if (schedule)
        QMetaObject::invokeMethod(this, &LogStore::runPendingSteps, Qt::QueuedConnection);
}

void LogStore::runPendingSteps() {
    Steps steps;
    {
        QMutexLocker locker(&m_pendingLock);
        steps.swap(m_pending);
        m_pendingEntries = 0;
        m_pendingBytes = 0;
        m_runScheduled = false;
        m_pendingHasClear = false;
    }
    // A run of appends is applied together; a clear in between separates the runs, so the
    // result is the one the steps would give one by one.
    auto runStart = steps.begin();
    for (auto it = steps.begin(); it != steps.end(); ++it) {
        if (it->kind != Step::Kind::Clear)
            continue;
        applyAppends(runStart, it);
        runStart = it + 1;
        if (!m_lines.isEmpty()) {
            m_lines.clear();
            m_lineBytes.clear();
            m_bytes = 0;
            Q_EMIT cleared();
            Q_EMIT linesChanged();
        }
    }
    applyAppends(runStart, steps.end());
}

void LogStore::applyAppends(Steps::iterator first, Steps::iterator last) {
    qsizetype total = 0;
    for (auto it = first; it != last; ++it)
        total += it->entries;
    if (total == 0)
        return;
    // The newest entries, made from the back until either bound is reached; the newest one is
    // always kept.
    QStringList newest;
    QList<qsizetype> newestBytes;
    qsizetype bytes = 0;
    const auto full = [&](qsizetype next) {
        return newest.size() == maxLines || (!newest.isEmpty() && bytes + next > maxBytes);
    };
    bool stop = false;
    for (auto it = last; it != first && !stop;) {
        --it;
        if (it->kind == Step::Kind::Text) {
            const qsizetype size = it->bytes;
            if (full(size))
                break;
            newest.append(std::move(it->text));
            newestBytes.append(size);
            bytes += size;
            continue;
        }
        const QByteArray& block = it->block;
        qsizetype end = block.size() - 1; // the line feed that ends the last line
        while (end >= 0) {
            const qsizetype start = lineStart(block, end);
            const QByteArrayView raw(block.constData() + start, end - start);
            const qsizetype size = LogLine::boundedSize(raw);
            if (full(size)) {
                stop = true;
                break;
            }
            newest.append(trimmed(raw.size() > LogLine::maxBytes
                                      ? QString::fromUtf8(LogLine::bounded(raw, raw.size()))
                                      : QString::fromUtf8(raw)));
            newestBytes.append(size);
            bytes += size;
            end = start - 1;
        }
    }
    std::reverse(newest.begin(), newest.end());
    std::reverse(newestBytes.begin(), newestBytes.end());
    const qsizetype kept = newest.size();

    // The oldest entries go until both bounds hold with the new ones.
    qsizetype removed = 0;
    qsizetype removedBytes = 0;
    while (removed < m_lines.size() && (m_lines.size() - removed + kept > maxLines ||
                                        m_bytes - removedBytes + bytes > maxBytes))
        removedBytes += m_lineBytes.at(removed++);
    if (removed > 0) {
        m_lines.remove(0, removed);
        m_lineBytes.remove(0, removed);
        m_bytes -= removedBytes;
    }
    m_lines.append(std::move(newest));
    m_lineBytes.append(std::move(newestBytes));
    m_bytes += bytes;
    if (removed > 0)
        Q_EMIT entriesRemovedFromFront(removed);
    Q_EMIT entriesAppended(kept);
    Q_EMIT linesChanged();
}

} // namespace zindle

#include "moc_LogStore.cpp"
