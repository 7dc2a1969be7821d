/*
 * An atomic exchange picks the one caller that queues the signal; later calls return.
 */
#include "base/Cancellation.h"

namespace zindle {

void Cancellation::cancel() {
    if (m_cancelled.exchange(true))
        return;
    QMetaObject::invokeMethod(this, &Cancellation::cancelled, Qt::QueuedConnection);
}

} // namespace zindle

#include "moc_Cancellation.cpp"
