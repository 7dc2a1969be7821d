#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace zindle {

// The launcher's one log: a bounded list of entries, oldest first. append() and clear() may be
// called from any thread; both queue their step onto the main thread in call order, and the
// list itself is read and changed only there.
class LogStore : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype maxLines = 3000;
    // The most bytes (in UTF-8) all entries hold together; the oldest go first, the newest
    // entry always stays. Each entry is itself at most LogLine::maxBytes.
    static constexpr qsizetype maxBytes = 16 * 1024 * 1024;

    explicit LogStore(QObject* parent = nullptr);

    // A text longer than LogLine::maxBytes is stored cut, with the marker of what was left out.
    void append(const QString& text);
    // Appends every line of `block` as an entry of its own, in order, as one queued step. The
    // block holds complete lines, each ended by a line feed; a line is decoded as UTF-8 (U+FFFD
    // for ill-formed bytes) on the main thread, and only if it is among the entries kept, so a
    // child that floods its output costs little more than the lines that can be seen.
    void appendBlock(QByteArray block);
    void clear();

    // Main thread only.
    const QStringList& lines() const { return m_lines; }
    // What the entries hold together, in UTF-8 bytes (a child's output counted as received).
    qsizetype byteCount() const { return m_bytes; }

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
        enum class Kind { Text, Block, Clear };
        Kind kind = Kind::Text;
        QString text;
        QByteArray block;
        qsizetype entries = 0; // how many entries the step adds
        qsizetype bytes = 0;   // what they hold once stored
    };
    using Steps = std::vector<Step>;

    void enqueue(Step step);
    void runPendingSteps();
    // Applies a run of appends with no clear among them: only the newest maxLines of their
    // entries are made.
    void applyAppends(Steps::iterator first, Steps::iterator last);

    QStringList m_lines;
    QList<qsizetype> m_lineBytes; // each entry's size, for the bound in bytes
    qsizetype m_bytes = 0;

    // Steps queued by any thread and not yet run on the main thread. Many queued steps run in
    // one main-thread pass, which keeps a child process that floods its output cheap.
    QMutex m_pendingLock;
    Steps m_pending;
    qsizetype m_pendingEntries = 0;
    qsizetype m_pendingBytes = 0;
    bool m_runScheduled = false;
    bool m_pendingHasClear = false;
};

} // namespace zindle
