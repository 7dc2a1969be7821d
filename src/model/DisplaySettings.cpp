#include "model/DisplaySettings.h"

#include "platform/FileOperations.h"
#include "platform/PlatformProfile.h"

#include <QSettings>

namespace zindle {

namespace {
const QString fullscreenKey = QStringLiteral("fullscreen");
const QString resolutionKey = QStringLiteral("resolution");

// Two short values; a larger file is not ours.
constexpr qint64 maxSettingsSize = 64 * 1024;

// The settings store reads its whole file as it is made and again before each write: a FIFO in
// its place would block the launcher, signals and all, and a huge file would fill its memory.
// Such a file is left alone, and the settings live for this run only.
// Without a folder for the file, nothing is read or written either.
bool settingsFileUsable() {
    const PlatformProfile& profile = PlatformProfile::current();
    if (profile.settingsInSystemStore)
        return true;
    const QString path = profile.settingsFile();
    return !path.isEmpty() && (!FileOperations::somethingAt(path) ||
                               FileOperations::readRegularFile(path, maxSettingsSize).has_value());
}
} // namespace

DisplaySettings::DisplaySettings(QObject* parent)
    : QObject(parent), m_storeUsable(settingsFileUsable()) {
    // Start-up values only: an absent or invalid stored value falls back without being
    // written back, so the store keeps its content until the user changes the setting.
    if (!m_storeUsable)
        return;
    QSettings settings;
    m_fullscreen = settings.value(fullscreenKey, false).toBool();
    const QString stored = settings.value(resolutionKey).toString();
    m_resolution = resolutions().contains(stored) ? stored : QStringLiteral("Default");
}

const QStringList& DisplaySettings::resolutions() {
    static const QStringList list = {QStringLiteral("Default"), QStringLiteral("1280x720"),
                                     QStringLiteral("1600x900"), QStringLiteral("1920x1080")};
    return list;
}

void DisplaySettings::setFullscreen(bool fullscreen) {
    if (m_fullscreen != fullscreen) {
        m_fullscreen = fullscreen;
        Q_EMIT fullscreenChanged();
    }
    if (m_storeUsable)
        QSettings().setValue(fullscreenKey, fullscreen);
}

void DisplaySettings::setResolution(const QString& resolution) {
    if (m_resolution != resolution) {
        m_resolution = resolution;
        Q_EMIT resolutionChanged();
    }
    if (m_storeUsable)
        QSettings().setValue(resolutionKey, resolution);
}

} // namespace zindle

#include "moc_DisplaySettings.cpp"
