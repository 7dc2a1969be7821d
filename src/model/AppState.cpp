/*
 * Turns a state's kind into the sentence shown to the user and into a busy flag. Both switches
 * name each kind without a default, so a compiler can warn when a new one is left out.
 */
#include "model/AppState.h"

#include <QCoreApplication>

namespace zindle {

QString AppState::title() const {
    switch (m_kind) {
    case Kind::NotDownloaded:
        return QCoreApplication::translate("AppState", "Not downloaded");
    case Kind::Downloading:
        return QCoreApplication::translate("AppState", "Downloading: %1").arg(m_payload);
    case Kind::SettingUp:
        return QCoreApplication::translate("AppState", "Setting up: %1").arg(m_payload);
    case Kind::Needs:
        return QCoreApplication::translate("AppState", "Needs something: %1").arg(m_payload);
    case Kind::Ready:
        return QCoreApplication::translate("AppState", "Ready");
    case Kind::Starting:
        return QCoreApplication::translate("AppState", "Starting the game\u2026");
    case Kind::Playing:
        return QCoreApplication::translate("AppState", "Playing");
    }
    return {};
}

// The kind alone cannot tell an empty disk from an unfinished setup: NotDownloaded with gameOnDisk
// true gives "Setup not finished", and other kinds keep their usual title.
QString AppState::title(bool gameOnDisk) const {
    if (m_kind == Kind::NotDownloaded && gameOnDisk)
        return QCoreApplication::translate("AppState", "Setup not finished");
    return title();
}

bool AppState::isBusy() const {
    switch (m_kind) {
    case Kind::Downloading:
    case Kind::SettingUp:
    case Kind::Starting:
    case Kind::Playing:
        return true;
    // Needs counts as idle, so a failure does not leave the model busy.
    case Kind::NotDownloaded:
    case Kind::Needs:
    case Kind::Ready:
        return false;
    }
    return false;
}

} // namespace zindle
