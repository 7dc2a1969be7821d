#pragma once

#include <QObject>
#include <atomic>

namespace zindle {

// A request to stop that any thread may make, for work on this object's thread: a transfer
// aborts its reply on cancelled(), work on other threads asks isCancelled() as it goes.
class Cancellation : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Any thread, any number of times; the first call counts.
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }

Q_SIGNALS:
    // Once, from this object's event loop, after the first cancel(): never inside the
    // caller's cancel(), so no waiting work resumes there.
    void cancelled();

private:
    std::atomic<bool> m_cancelled = false;
};

} // namespace zindle
