#pragma once

#include "base/LauncherError.h"

namespace zindle {

// A failure the launcher words itself: one complete English sentence shown as it stands.
class ProcessFailure : public LauncherError {
public:
    explicit ProcessFailure(QString message) : m_message(std::move(message)) {}

    const QString& message() const { return m_message; }
    QString description() const override { return m_message; }
    void raise() const override { throw *this; }
    ProcessFailure* clone() const override { return new ProcessFailure(*this); }

private:
    QString m_message;
};

} // namespace zindle
