#include "model/AppState.h"

namespace zindle {

QString AppState::title() const {
    switch (m_kind) {
    case Kind::NotDownloaded:
        return QStringLiteral("Not downloaded");
    case Kind::Downloading:
        return QStringLiteral("Downloading: ") + m_payload;
    case Kind::SettingUp:
        return QStringLiteral("Setting up: ") + m_payload;
    case Kind::Needs:
        return QStringLiteral("Needs something: ") + m_payload;
    case Kind::Ready:
        return QStringLiteral("Ready");
    case Kind::Starting:
        return QStringLiteral("Starting the game\u2026");
    case Kind::Playing:
        return QStringLiteral("Playing");
    }
    return {};
}

QString AppState::title(bool gameOnDisk) const {
    if (m_kind == Kind::NotDownloaded && gameOnDisk)
        return QStringLiteral("Setup not finished");
    return title();
}

bool AppState::isBusy() const {
    switch (m_kind) {
    case Kind::Downloading:
    case Kind::SettingUp:
    case Kind::Starting:
    case Kind::Playing:
        return true;
    case Kind::NotDownloaded:
    case Kind::Needs:
    case Kind::Ready:
        return false;
    }
    return false;
}

} // namespace zindle
