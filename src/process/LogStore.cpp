#include "process/LogStore.h"

#include <QMetaObject>
#include <algorithm>

namespace zindle {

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
    Step step{false, trimmed(text)};
    enqueue(std::span(&step, 1));
}

void LogStore::appendLines(QStringList texts) {
    std::vector<Step> steps;
    steps.reserve(static_cast<size_t>(texts.size()));
    for (const QString& text : texts)
        steps.push_back(Step{false, trimmed(text)});
    enqueue(steps);
}

void LogStore::clear() {
    Step step{true, {}};
    enqueue(std::span(&step, 1));
}

void LogStore::enqueue(std::span<Step> steps) {
    std::vector<Step> dropped;
    bool schedule = false;
    {
        QMutexLocker locker(&m_pendingLock);
        for (Step& step : steps) {
            if (step.clear)
                m_pendingHasClear = true;
            m_pending.push_back(std::move(step));
        }
        // A flood of appends while the main thread is busy: entries with maxLines newer ones
        // behind them can never be seen, so they are dropped here, by the thread that made
        // them, instead of piling up.
        if (!m_pendingHasClear && m_pending.size() >= 2 * static_cast<size_t>(maxLines)) {
            const auto stale = m_pending.end() - maxLines;
            dropped.assign(std::make_move_iterator(m_pending.begin()),
                           std::make_move_iterator(stale));
            m_pending.erase(m_pending.begin(), stale);
        }
        schedule = !m_runScheduled;
        m_runScheduled = true;
    }
    if (schedule)
        QMetaObject::invokeMethod(this, &LogStore::runPendingSteps, Qt::QueuedConnection);
}

void LogStore::runPendingSteps() {
    std::vector<Step> steps;
    {
        QMutexLocker locker(&m_pendingLock);
        steps.swap(m_pending);
        m_runScheduled = false;
        m_pendingHasClear = false;
    }
    // A run of appends is applied together; a clear in between separates the runs, so the
    // result is the one the steps would give one by one.
    auto runStart = steps.begin();
    for (auto it = steps.begin(); it != steps.end(); ++it) {
        if (!it->clear)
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

void LogStore::applyAppends(std::vector<Step>::iterator first, std::vector<Step>::iterator last) {
    const qsizetype count = last - first;
    if (count == 0)
        return;
    // Entries that would be dropped again within this run are never added.
    if (count > maxLines)
        first = last - maxLines;
    const qsizetype added = last - first;
    const qsizetype overflow = m_lines.size() + added - maxLines;
    const qsizetype removed = std::max<qsizetype>(0, overflow);
    // No reserve() here: after a removal from the front it would copy all the kept entries into
    // a new block on every step; plain appends reuse the freed front space instead.
    if (removed > 0)
        m_lines.remove(0, removed);
    for (auto it = first; it != last; ++it)
        m_lines.append(std::move(it->text));
    if (removed > 0)
        Q_EMIT entriesRemovedFromFront(removed);
    Q_EMIT entriesAppended(added);
    Q_EMIT linesChanged();
}

} // namespace zindle
