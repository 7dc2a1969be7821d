#include "app/FirstFrame.h"

#include <QEvent>
#include <QTimer>

namespace zindle::FirstFrame {

namespace {

// Watches the window's own paint event, which comes first in a frame; the call is queued so
// that it runs once the whole frame has been drawn and handed to the display.
class Watcher : public QObject {
public:
    Watcher(QWidget* window, std::function<void()> then, std::chrono::milliseconds latest)
        : QObject(window), m_then(std::move(then)) {
        window->installEventFilter(this);
        QTimer::singleShot(latest, this, [this] { run(); });
    }

    bool eventFilter(QObject* window, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            window->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this, [this] { run(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void run() {
        if (!m_then)
            return;
        const std::function<void()> then = std::exchange(m_then, nullptr);
        deleteLater();
        then();
    }

    std::function<void()> m_then;
};

} // namespace

void whenDrawn(QWidget* window, std::function<void()> then, std::chrono::milliseconds latest) {
    // Owned by the window: it goes when the window goes, or after running.
    new Watcher(window, std::move(then), latest);
}

} // namespace zindle::FirstFrame
