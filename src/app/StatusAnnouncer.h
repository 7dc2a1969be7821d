#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace zindle {

// Tells assistive technology that the window's status text has changed, so that a screen
// reader speaks the new state ("Downloading: the game", "Needs something: …") instead of
// leaving it to be found: the text becomes the status label's accessible name, which sends its
// accessibility event, and where Qt has announcements (6.8 and later) it is announced as well,
// at once for a problem, politely otherwise.
class StatusAnnouncer : public QObject {
    Q_OBJECT

public:
    explicit StatusAnnouncer(QWidget* status);

    void announce(const QString& text, bool urgent);

Q_SIGNALS:
    // After the events for `text` have gone out.
    void announced(const QString& text, bool urgent);

private:
    QPointer<QWidget> m_status;
};

} // namespace zindle
