/*
 * Makes a text box ask for the height its wrapped text needs. heightForWidth() lays out a copy of
 * the document at a given width, and updateGeometry() has the layout ask again when the text or
 * the width changes.
 */
#include "app/SelectableText.h"

#include "app/TextStyles.h"

#include <QEvent>
#include <QResizeEvent>
#include <QTextDocument>
#include <memory>

namespace zindle {

SelectableText::SelectableText(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setTabChangesFocus(true);
    // Set after setReadOnly(), which would otherwise replace these flags with its own.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    document()->setDocumentMargin(0);
    // The tinted panel behind shows through.
    viewport()->setAutoFillBackground(false);
    setFont(TextStyles::monospacedFont(TextStyle::Caption));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SelectableText::setText(const QString& text) {
    // Setting the same text again would lose the user's selection, so it is skipped.
    if (text == m_text)
        return;
    m_text = text;
    setPlainText(text);
    updateGeometry();
}

int SelectableText::heightForWidth(int width) const {
    // Measuring on a clone leaves the wrapping of the visible text alone. The width is kept at 1
    // or more because a negative text width turns wrapping off, and the height is rounded up so
    // that 41.3 becomes 42 and the last line is not cut.
    const std::unique_ptr<QTextDocument> measure(document()->clone());
    const QMargins m = contentsMargins();
    measure->setTextWidth(qMax(1, width - m.left() - m.right()));
    return qCeil(measure->size().height()) + m.top() + m.bottom();
}

QSize SelectableText::sizeHint() const {
    const int w = qMax(100, width());
    return {w, heightForWidth(w)};
}

QSize SelectableText::minimumSizeHint() const {
    return {100, fontMetrics().height()};
}

void SelectableText::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    // Height does not affect wrapping, so a change of height alone needs no new layout pass.
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
}

void SelectableText::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    // setFont() sends FontChange, a different event, so this does not repeat itself.
    if (event->type() == QEvent::ApplicationFontChange)
        setFont(TextStyles::monospacedFont(TextStyle::Caption));
}

} // namespace zindle
