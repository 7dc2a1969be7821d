/*
 * Joins a time limit and an outer cancellation into one stop.
 */
#include "download/Deadline.h"

namespace zindle {

Deadline::Deadline(std::chrono::milliseconds limit, const Cancellation& outer) {
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_stop, [this] {
        // Set before cancelling, so whoever reacts to the stop already finds timedOut() true.
        m_timedOut = true;
        m_stop.cancel();
    });
    QObject::connect(&outer, &Cancellation::cancelled, &m_stop, &Cancellation::cancel);
    // An outer cancellation that came earlier sends no further signal, so its state is asked once.
    if (outer.isCancelled())
        m_stop.cancel();
    m_timer.start(limit);
}

} // namespace zindle
