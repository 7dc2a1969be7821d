/*
 * Shows a log store's lines in a read-only text view and keeps the view in step with them. The
 * store's signals only add to pending counts and start one single-shot timer; when it fires,
 * sync() either edits the document at its front and end or leaves the work to rebuild(), which
 * sets the whole text. Both keep a queue of entry lengths that must match the document, so that
 * old entries can be cut by position alone. Copying and saving read the store itself, so they
 * include lines that are not on show yet.
 */
#include "app/LogView.h"

#include "app/DialogSize.h"
#include "app/TextStyles.h"
#include "process/LogStore.h"
#include "view/LogRules.h"

#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace zindle {

// The store is held by reference, so it must outlive the dialog.
LogView::LogView(LogStore& log, QWidget* parent)
    : QDialog(parent), m_log(log), m_text(new QPlainTextEdit(this)),
      m_copy(new QPushButton(LogRules::copyText(), this)),
      m_save(new QPushButton(LogRules::saveText(), this)),
      m_openFolder(new QPushButton(LogRules::openFolderText(), this)),
      m_done(new QPushButton(LogRules::doneText(), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(LogRules::title());

    m_text->setObjectName(QStringLiteral("logText"));
    m_text->setAccessibleName(LogRules::title());
    m_text->setReadOnly(true);
    m_text->setTabChangesFocus(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // With undo on, the document would record every sync and keep the removed lines in memory.
    m_text->setUndoRedoEnabled(false);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A bar that came and went would change the width of the text and wrap every line again.
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setFont(TextStyles::monospacedFont(TextStyle::Caption));
    applyWellColour();

    m_copy->setObjectName(QStringLiteral("copyLogButton"));
    m_copy->setAccessibleName(tr("Copy the log"));
    // Push buttons in a dialog are auto-default unless told otherwise; with that off here, Enter
    // stays with the Done button when one of these has the focus.
    m_copy->setAutoDefault(false);
    m_save->setObjectName(QStringLiteral("saveLogButton"));
    m_save->setAccessibleName(tr("Save the log"));
    m_save->setAutoDefault(false);
    m_openFolder->setObjectName(QStringLiteral("openLogFolderButton"));
    m_openFolder->setAccessibleName(LogRules::openFolderText());
    m_openFolder->setAutoDefault(false);
    m_done->setObjectName(QStringLiteral("doneButton"));
    m_done->setAccessibleName(LogRules::doneText());
    m_done->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(m_text, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_copy);
    bottom->addWidget(m_save);
    bottom->addWidget(m_openFolder);
    bottom->addStretch();
    bottom->addWidget(m_done);
    layout->addLayout(bottom);

    // Takes every line of the store, whatever is selected in the view.
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(LogRules::joined(m_log.lines())); });
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_save, &QPushButton::clicked, this, &LogView::askWhereToSave);
    connect(m_openFolder, &QPushButton::clicked, this, &LogView::openLogFolderRequested);

    m_syncTimer.setSingleShot(true);
    m_syncTimer.setInterval(syncIntervalMs);
    connect(&m_syncTimer, &QTimer::timeout, this, &LogView::sync);
    connect(&m_log, &LogStore::entriesAppended, this, &LogView::entriesAppended);
    connect(&m_log, &LogStore::entriesRemovedFromFront, this, &LogView::entriesRemovedFromFront);
    connect(&m_log, &LogStore::cleared, this, &LogView::logCleared);

    // The store may already hold lines, and its signals tell only of later changes, so the first
    // text is made here.
    rebuild();
    m_text->moveCursor(QTextCursor::Start);
    DialogSize::fix(this, {640, 420});
}

// A cancelled dialog gives an empty path, and then nothing is written.
void LogView::askWhereToSave() {
    const QString path = QFileDialog::getSaveFileName(
        this, LogRules::saveDialogTitle(), QDir::homePath() + QStringLiteral("/zindle-log.txt"),
        tr("Text files (*.txt *.log);;All files (*)"));
    if (!path.isEmpty())
        saveTo(path);
}

// QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed save
// leaves an existing file as it was. A short write counts as a failure and stops the chain before
// commit().
bool LogView::saveTo(const QString& path) {
    QSaveFile file(path);
    const QByteArray bytes = LogRules::fileText(m_log.lines()).toUtf8();
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    QMessageBox::warning(this, LogRules::saveDialogTitle(),
                         tr("The log could not be saved to %1: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
}

void LogView::entriesAppended(qsizetype count) {
    m_pendingAppended += count;
    scheduleSync();
}

void LogView::entriesRemovedFromFront(qsizetype count) {
    m_pendingRemoved += count;
    scheduleSync();
}

// Counts gathered before or after the clearing no longer matter: the flag makes sync() read the
// whole store again.
void LogView::logCleared() {
    m_pendingReset = true;
    scheduleSync();
}

// A running timer is not restarted. Otherwise entries arriving less than 100 ms apart would put
// the update off for as long as they kept coming.
void LogView::scheduleSync() {
    if (!m_syncTimer.isActive())
        m_syncTimer.start();
}

// Applies the pending counts if they explain the store's size: with 5 entries shown, 2 removed and
// 3 appended, it must hold 6. An empty view always takes the rebuild path, since 0 removed is
// already >= 0 shown, so past that check at least one shown entry stays.
void LogView::sync() {
    const QStringList& lines = m_log.lines();
    const auto shown = qsizetype(m_shownLengths.size());
    // Removals take from the front of what is shown followed by what arrived since; when they
    // reach past what is shown, or the counts do not add up, the text is made anew.
    if (m_pendingReset || m_pendingRemoved >= shown ||
        shown - m_pendingRemoved + m_pendingAppended != lines.size()) {
        rebuild();
        return;
    }

    // One edit block makes the removal and the insertion a single change to the document, laid out
    // once at the end.
    QTextCursor cursor(m_text->document());
    cursor.beginEditBlock();
    if (m_pendingRemoved > 0) {
        // Each length includes the separator, so the cut ends where the first kept entry begins.
        // For "ab" and "c" the lengths are 3 and 2; removing one entry cuts positions 0 to 3 and
        // leaves "c".
        qsizetype end = 0;
        for (qsizetype i = 0; i < m_pendingRemoved; ++i) {
            end += m_shownLengths.front();
            m_shownLengths.pop_front();
        }
        m_shownChars -= end;
        cursor.setPosition(0);
        cursor.setPosition(int(end), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    if (m_pendingAppended > 0) {
        // New entries are the last ones in the store, so the count alone finds them.
        const QStringList added = lines.mid(lines.size() - m_pendingAppended);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText((m_shownLengths.empty() ? QString() : QStringLiteral("\n")) +
                          LogRules::joined(added));
        for (const QString& entry : added) {
            // For the last entry the extra 1 stands for the document's closing separator, which
            // characterCount() includes: "ab" and "c" give 3 + 2 = 5. An empty document still
            // counts 1, hence the lower bound in the check below.
            m_shownLengths.push_back(entry.size() + 1);
            m_shownChars += entry.size() + 1;
        }
    }
    cursor.endEditBlock();
    m_pendingRemoved = 0;
    m_pendingAppended = 0;

    // Every character of an entry is one position of the document; if that ever fails to hold,
    // the text is made anew rather than left wrong.
    if (m_text->document()->characterCount() != qMax<qsizetype>(1, m_shownChars))
        rebuild();
}

// Replacing the text resets the scroll position, so it is read first and put back afterwards; the
// bar limits it to its new range if the text got shorter.
void LogView::rebuild() {
    const QStringList& lines = m_log.lines();
    QScrollBar* bar = m_text->verticalScrollBar();
    const int scrolledTo = bar->value();
    m_text->setPlainText(LogRules::joined(lines));
    m_text->setPlaceholderText(LogRules::showsPlaceholder(lines) ? LogRules::emptyPlaceholder()
                                                                 : QString());
    bar->setValue(scrolledTo);
    m_shownLengths.clear();
    m_shownChars = 0;
    for (const QString& entry : lines) {
        m_shownLengths.push_back(entry.size() + 1);
        m_shownChars += entry.size() + 1;
    }
    // The text now holds all the store has, so changes still pending must not be applied a second
    // time.
    m_pendingRemoved = 0;
    m_pendingAppended = 0;
    m_pendingReset = false;
}

void LogView::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyWellColour();
}

// The colour is worked out from the dialog's palette, not the text view's, so the result of an
// earlier call is never fed back in. Setting the view's palette does not change the dialog's, so
// changeEvent() is not set off again.
void LogView::applyWellColour() {
    QPalette p = m_text->palette();
    p.setColor(QPalette::Base, TextStyles::wellColor(palette()));
    m_text->setPalette(p);
}

} // namespace zindle
