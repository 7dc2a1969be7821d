#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <optional>

namespace zindle {

// The per-user channel through which a second start of the launcher finds the window of the
// first: a local socket that only the same user may connect to. The window listens on it; a
// second start asks it to come forward and then ends without a window of its own.
class InstanceChannel : public QObject {
    Q_OBJECT

public:
    explicit InstanceChannel(QObject* parent = nullptr);

    static QString name();
    // Asks a running window to come forward; true when one answered.
    static bool bringRunningWindowForward();
    // Whether a launcher window is running for this user.
    static bool isWindowRunning();

    // Starts listening, taking over a socket left by a launcher that died; false on failure or
    // when another window answers on the channel already.
    bool listen();

Q_SIGNALS:
    void showRequested();

private:
    void answer(QLocalSocket* socket);

    QLocalServer m_server;
};

} // namespace zindle
