#pragma once

#include <QMetaObject>
#include <functional>

namespace zindle {

class Cancellation;

// Reaches work in flight with a cancel: while this object lives, `stop` is called once when
// `cancellation` is cancelled, and at once if it already is. For the thread of `cancellation`,
// where it must be made and destroyed; `stop` must not wait for the work to end.
class OnCancel {
public:
    OnCancel(const Cancellation& cancellation, std::function<void()> stop);
    ~OnCancel();
    OnCancel(const OnCancel&) = delete;
    OnCancel& operator=(const OnCancel&) = delete;

private:
    void fire();

    std::function<void()> m_stop;
    QMetaObject::Connection m_connection;
    bool m_fired = false;
};

} // namespace zindle
