/*
 * Gives an error's text as cached UTF-8 or as a QString.
 */
#include "base/LauncherError.h"

namespace zindle {

const char* LauncherError::what() const noexcept {
    if (m_what.isEmpty())
        m_what = description().toUtf8();
    return m_what.constData();
}

QString describe(const std::exception& error) {
    if (const auto* ours = dynamic_cast<const LauncherError*>(&error))
        return ours->description();
    // Bytes that are not valid UTF-8 become replacement characters here.
    return QString::fromUtf8(error.what());
}

} // namespace zindle
