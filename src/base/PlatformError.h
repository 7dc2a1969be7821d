#pragma once

#include "base/LauncherError.h"

#include <exception>

namespace zindle {

// A failure of the platform (network, file system, process launch), carrying the platform's
// own description, and whether it is the cancellation that our own cancel operation caused.
class PlatformError : public LauncherError {
public:
    explicit PlatformError(QString description, bool cancellation = false)
        : m_description(std::move(description)), m_cancellation(cancellation) {}

    static PlatformError cancelled(QString description) {
        return PlatformError(std::move(description), true);
    }

    QString description() const override { return m_description; }
    void raise() const override { throw *this; }
    PlatformError* clone() const override { return new PlatformError(*this); }
    bool isCancellation() const { return m_cancellation; }

private:
    QString m_description;
    bool m_cancellation = false;
};

// Whether `error` is the cancellation that our own cancel operation caused.
bool isCancellation(const std::exception& error);

} // namespace zindle
