#pragma once

#include <QDialog>
#include <QTimer>
#include <deque>

class QPlainTextEdit;
class QPushButton;

namespace zindle {

class LogStore;

// The log dialog: the whole log as selectable monospaced text, and a button that copies it.
// It follows the log incrementally and brings its text up to date at most a few times a
// second, so a game that floods its output never floods the window with repaints.
class LogView : public QDialog {
    Q_OBJECT

public:
    LogView(LogStore& log, QWidget* parent);

    QPlainTextEdit* textView() const { return m_text; }

    // Writes the log as it is now to `path`; false, with the reason shown, when it cannot.
    bool saveTo(const QString& path);

Q_SIGNALS:
    // "Open log folder" was pressed.
    void openLogFolderRequested();

public:
    // The longest a change of the log waits before it shows.
    static constexpr int syncIntervalMs = 100;

protected:
    void changeEvent(QEvent* event) override;

private:
    void entriesAppended(qsizetype count);
    void entriesRemovedFromFront(qsizetype count);
    void logCleared();
    void scheduleSync();
    void sync();
    void rebuild();
    void applyWellColour();
    void askWhereToSave();

    LogStore& m_log;
    QPlainTextEdit* m_text;
    QPushButton* m_copy;
    QPushButton* m_save;
    QPushButton* m_openFolder;
    QPushButton* m_done;
    QTimer m_syncTimer;

    // The length of each entry on show, in document positions, with its separator.
    std::deque<qsizetype> m_shownLengths;
    qsizetype m_shownChars = 0;
    // Changes of the log since the last sync.
    qsizetype m_pendingRemoved = 0;
    qsizetype m_pendingAppended = 0;
    bool m_pendingReset = false;
};

} // namespace zindle
