#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <optional>

namespace zindle {

// The per-user channel through which a second start of the launcher finds the window of the
// first: a local socket that only the same user may connect to. The window listens on it; a
// second start asks it to come forward and then ends without a window of its own. Which start is
// the window is decided by a per-user lock taken first, so that of two starts at the same
// instant exactly one opens a window.
class InstanceChannel : public QObject {
    Q_OBJECT

public:
    explicit InstanceChannel(QObject* parent = nullptr);

    static QString name();
    // Asks a running window to come forward, trying again for up to `waitMs` while nobody
    // answers (a window that holds the place may not listen yet); true when one answered.
    static bool bringRunningWindowForward(int waitMs = 0);
    // Whether a launcher window is running for this user.
    static bool isWindowRunning();

    // Takes the window's place for this user, for as long as this channel exists; false when
    // another window holds it. A place left by a launcher that died is taken over; where no
    // place can be made, the window opens as if it had taken it.
    bool claim();

    // Starts listening, taking over a socket left by a launcher that died; false on failure or
    // when another window answers on the channel already.
    bool listen();

Q_SIGNALS:
    void showRequested();

private:
    void answer(QLocalSocket* socket);

    QLocalServer m_server;
    QLockFile m_place;
};

} // namespace zindle
