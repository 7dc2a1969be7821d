#include "base/OnCancel.h"

#include "base/Cancellation.h"

#include <utility>

namespace zindle {

OnCancel::OnCancel(const Cancellation& cancellation, std::function<void()> stop)
    : m_stop(std::move(stop)) {
    m_connection = QObject::connect(&cancellation, &Cancellation::cancelled, [this] { fire(); });
    // A cancel made before, whether its signal has come yet or not.
    if (cancellation.isCancelled())
        fire();
}

OnCancel::~OnCancel() {
    QObject::disconnect(m_connection);
}

void OnCancel::fire() {
    if (std::exchange(m_fired, true))
        return;
    m_stop();
}

} // namespace zindle
