#pragma once

#include <QString>

namespace zindle {

// What the launcher is doing or can do. Three cases carry a text; two states are equal when
// they are the same case with the same text.
class AppState {
public:
    enum class Kind { NotDownloaded, Downloading, SettingUp, Needs, Ready, Starting, Playing };

    AppState() = default;

    static AppState notDownloaded() { return AppState(Kind::NotDownloaded); }
    static AppState downloading(QString what) {
        return AppState(Kind::Downloading, std::move(what));
    }
    static AppState settingUp(QString step) { return AppState(Kind::SettingUp, std::move(step)); }
    static AppState needs(QString why) { return AppState(Kind::Needs, std::move(why)); }
    static AppState ready() { return AppState(Kind::Ready); }
    static AppState starting() { return AppState(Kind::Starting); }
    static AppState playing() { return AppState(Kind::Playing); }

    Kind kind() const { return m_kind; }
    // The text of downloading, settingUp and needs; empty for the others.
    const QString& payload() const { return m_payload; }

    // The state line shown to the user.
    QString title() const;
    // The same, knowing whether a game is on disk: notDownloaded with a game there is a setup
    // that did not finish (an import that failed, an engine not yet downloaded), and is not
    // called "Not downloaded".
    QString title(bool gameOnDisk) const;

    // downloading, settingUp, starting or playing: a run is under way.
    bool isBusy() const;

    friend bool operator==(const AppState& a, const AppState& b) {
        return a.m_kind == b.m_kind && a.m_payload == b.m_payload;
    }

private:
    explicit AppState(Kind kind, QString payload = {})
        : m_kind(kind), m_payload(std::move(payload)) {}

    Kind m_kind = Kind::NotDownloaded;
    QString m_payload;
};

} // namespace zindle
