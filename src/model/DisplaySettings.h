#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace zindle {

// The two persisted settings, how the game's window opens: read from the store as they are
// made; each change goes to the observers first, then to the store.
class DisplaySettings : public QObject {
    Q_OBJECT

public:
    explicit DisplaySettings(QObject* parent = nullptr);

    // The windowed resolutions offered; "Default" asks the engine for no size.
    static const QStringList& resolutions();

    bool fullscreen() const { return m_fullscreen; }
    void setFullscreen(bool fullscreen);
    const QString& resolution() const { return m_resolution; }
    // Not checked against resolutions(): the store keeps what it is given.
    void setResolution(const QString& resolution);

Q_SIGNALS:
    void fullscreenChanged();
    void resolutionChanged();

private:
    bool m_fullscreen = false;
    QString m_resolution = QStringLiteral("Default");
    bool m_storeUsable = true; // the settings file is absent or a regular file of fair size
};

} // namespace zindle
