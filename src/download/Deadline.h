#pragma once

#include "base/Cancellation.h"

#include <QTimer>
#include <chrono>

namespace zindle {

// The stop for a request that must end within a time in all, every redirect and the whole body
// included, so that neither silence nor a trickle holds it: cancelled once `limit` has passed or
// as soon as `outer` is. timedOut() tells the two apart.
class Deadline {
public:
    Deadline(std::chrono::milliseconds limit, const Cancellation& outer);
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    const Cancellation& stop() const { return m_stop; }
    bool timedOut() const { return m_timedOut; }

private:
    Cancellation m_stop;
    QTimer m_timer;
    bool m_timedOut = false;
};

} // namespace zindle
