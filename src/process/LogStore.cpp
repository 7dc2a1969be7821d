#include "process/LogStore.h"

#include <QMetaObject>
#include <algorithm>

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
    enqueue(Step{Step::Kind::Text, trimmed(text), {}, 1});
}

void LogStore::appendBlock(QByteArray block) {
    // std::count is vectorised; QByteArray::count(char) searches for a substring.
    const qsizetype lines = std::count(block.cbegin(), block.cend(), '\n');
    if (lines > 0)
        enqueue(Step{Step::Kind::Block, {}, std::move(block), lines});
}

void LogStore::clear() {
    enqueue(Step{Step::Kind::Clear, {}, {}, 0});
}

void LogStore::enqueue(Step step) {
    Steps dropped;
    bool schedule = false;
    {
        QMutexLocker locker(&m_pendingLock);
        if (step.kind == Step::Kind::Clear)
            m_pendingHasClear = true;
        m_pendingEntries += step.entries;
        m_pending.push_back(std::move(step));
        // A flood while the main thread is busy: steps with maxLines newer entries behind them
        // can never be seen, so they are dropped here, by the thread that made them.
        if (!m_pendingHasClear && m_pendingEntries >= 2 * maxLines) {
            auto stale = m_pending.begin();
            qsizetype remaining = m_pendingEntries;
            while (stale != m_pending.end() && remaining - stale->entries >= maxLines)
                remaining -= (stale++)->entries;
            dropped.assign(std::make_move_iterator(m_pending.begin()),
                           std::make_move_iterator(stale));
            m_pending.erase(m_pending.begin(), stale);
            m_pendingEntries = remaining;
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
    // The newest entries, made from the back until the bound is reached.
    const qsizetype kept = std::min(total, maxLines);
    QStringList newest;
    newest.reserve(kept);
    for (auto it = last; it != first && newest.size() < kept;) {
        --it;
        if (it->kind == Step::Kind::Text) {
            newest.append(std::move(it->text));
            continue;
        }
        const QByteArray& block = it->block;
        qsizetype end = block.size() - 1; // the line feed that ends the last line
        while (end >= 0 && newest.size() < kept) {
            const qsizetype start = lineStart(block, end);
            newest.append(trimmed(QString::fromUtf8(block.constData() + start, end - start)));
            end = start - 1;
        }
    }
    std::reverse(newest.begin(), newest.end());

    const qsizetype removed = total >= maxLines
                                  ? m_lines.size()
                                  : std::max<qsizetype>(0, m_lines.size() + total - maxLines);
    if (removed > 0)
        m_lines.remove(0, removed);
    m_lines.append(std::move(newest));
    if (removed > 0)
        Q_EMIT entriesRemovedFromFront(removed);
    Q_EMIT entriesAppended(kept);
    Q_EMIT linesChanged();
}

} // namespace zindle
