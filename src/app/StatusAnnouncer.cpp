/*
 * Sends a status text to assistive technology and then emits announced(); once the status widget
 * is gone, announce() does nothing.
 */
#include "app/StatusAnnouncer.h"

#include <QAccessible>
#include <QWidget>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif

namespace zindle {

// The widget is also the parent, so the announcer is deleted along with it.
StatusAnnouncer::StatusAnnouncer(QWidget* status) : QObject(status), m_status(status) {}

void StatusAnnouncer::announce(const QString& text, bool urgent) {
    if (!m_status)
        return;
    // A new name sends its own accessibility event.
    m_status->setAccessibleName(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(m_status, text);
    announcement.setPoliteness(urgent ? QAccessible::AnnouncementPoliteness::Assertive
                                      : QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
#endif
    Q_EMIT announced(text, urgent);
}

} // namespace zindle
