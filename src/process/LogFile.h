#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

namespace zindle {

class LogStore;

// Keeps a copy of the log on disk as it grows: after start(), the file holds what the store
// holds, at most its maxLines entries, one per line. New entries are appended within a moment;
// once the store drops old entries, the file is rewritten whole, at most every few seconds, so
// a chatty game never keeps the disk busy. Nothing is written before start().
class LogFile : public QObject {
    Q_OBJECT

public:
    static constexpr int appendDelayMs = 200;
    static constexpr int rewriteIntervalMs = 2000;

    LogFile(LogStore& log, QString path, QObject* parent = nullptr);
    ~LogFile() override;

    const QString& path() const { return m_path; }

    // Replaces the file with the store's entries from now on: the start of a run.
    void start();
    // Writes whatever the file is missing now.
    void flush();

private:
    void schedule();
    bool replaceWith(const QStringList& entries);
    bool rewrite();
    void reportFailure();
    bool appendNew();

    LogStore& m_log;
    QString m_path;
    QTimer m_timer;
    QElapsedTimer m_sinceRewrite;
    bool m_started = false;
    bool m_needsRewrite = false;
    qsizetype m_written = 0; // the store's leading entries that are in the file
    bool m_failed = false;   // a write failed; said once in the log
};

} // namespace zindle
