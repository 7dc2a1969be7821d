#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace zindle {

// The launcher's one log: a bounded list of entries, oldest first. append() and clear() may be
// called from any thread; both queue their step onto the main thread in call order, and the
// list itself is read and changed only there.
class LogStore : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype maxLines = 3000;

    explicit LogStore(QObject* parent = nullptr);

    void append(const QString& text);
    // Appends each text as an entry of its own, in order, as one queued step.
    void appendLines(QStringList texts);
    void clear();

    // Main thread only.
    const QStringList& lines() const { return m_lines; }

    // The line-break characters that append() trims from both ends of an entry.
    static bool isNewline(QChar c);
    static QString trimmed(const QString& text);

Q_SIGNALS:
    // Emitted after every change, for views that redraw from lines().
    void linesChanged();
    // For views that follow the log incrementally. Within one step the leading entries are
    // removed first, then the appended ones arrive: the last `count` entries of lines() are new.
    void entriesRemovedFromFront(qsizetype count);
    void entriesAppended(qsizetype count);
    void cleared();

private:
    struct Step {
        bool clear = false;
        QString text;
    };

    void enqueue(std::span<Step> steps);
    void runPendingSteps();
    void applyAppends(std::vector<Step>::iterator first, std::vector<Step>::iterator last);

    QStringList m_lines;

    // Steps queued by any thread and not yet run on the main thread. Many queued steps run in
    // one main-thread pass, which keeps a child process that floods its output cheap.
    QMutex m_pendingLock;
    std::vector<Step> m_pending;
    bool m_runScheduled = false;
    bool m_pendingHasClear = false;
};

} // namespace zindle
