#include "process/LogStore.h"

#include "process/LogLine.h"

#include <QMetaObject>
#include <cstring>
#include <iterator>

namespace zindle {

namespace {

// Calls `take` with each line of `block` from `offset` on, without its line feed, and where the
// next line starts. memchr is vectorised; QByteArray::indexOf(char) searches for a substring.
template <typename Take> void forEachLine(const QByteArray& block, qsizetype offset, Take take) {
    const char* const data = block.constData();
    const char* const end = data + block.size();
    for (const char* start = data + offset; start < end;) {
        const auto* feed = static_cast<const char*>(std::memchr(start, '\n', size_t(end - start)));
        if (!feed)
            return;
        if (!take(QByteArrayView(start, feed - start), feed + 1 - data))
            return;
        start = feed + 1;
    }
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
    qsizetype lines = 0;
    qsizetype bytes = 0;
    forEachLine(block, 0, [&](QByteArrayView line, qsizetype) {
        ++lines;
        bytes += LogLine::boundedSize(line);
        return true;
    });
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
    // The newest entries that both bounds allow, found from the counts each step carries: whole
    // steps from the back, then the newest lines of the one block that does not fit whole. The
    // newest entry is always kept. Only the kept entries are made into strings.
    qsizetype kept = 0;
    qsizetype bytes = 0;
    auto from = last;
    qsizetype fromOffset = 0; // where the kept lines of *from start
    while (from != first) {
        Step& step = *(from - 1);
        if (kept + step.entries <= maxLines && bytes + step.bytes <= maxBytes) {
            kept += step.entries;
            bytes += step.bytes;
            --from;
            continue;
        }
        if (step.kind == Step::Kind::Block) {
            // Its oldest lines go, from the front, until the rest fits.
            qsizetype lines = step.entries;
            qsizetype blockBytes = step.bytes;
            forEachLine(step.block, 0, [&](QByteArrayView line, qsizetype next) {
                if (lines <= maxLines - kept && blockBytes <= maxBytes - bytes)
                    return false;
                if (kept == 0 && lines == 1)
                    return false;
                --lines;
                blockBytes -= LogLine::boundedSize(line);
                fromOffset = next;
                return true;
            });
            if (lines > 0) {
                --from;
                kept += lines;
                bytes += blockBytes;
            }
        }
        break;
    }
    if (kept == 0)
        return;

    QStringList newest;
    QList<qsizetype> newestBytes;
    newest.reserve(kept);
    newestBytes.reserve(kept);
    for (auto it = from; it != last; ++it) {
        if (it->kind == Step::Kind::Text) {
            newest.append(std::move(it->text));
            newestBytes.append(it->bytes);
            continue;
        }
        forEachLine(it->block, it == from ? fromOffset : 0, [&](QByteArrayView raw, qsizetype) {
            newest.append(trimmed(raw.size() > LogLine::maxBytes
                                      ? QString::fromUtf8(LogLine::bounded(raw, raw.size()))
                                      : QString::fromUtf8(raw)));
            newestBytes.append(LogLine::boundedSize(raw));
            return true;
        });
    }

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
