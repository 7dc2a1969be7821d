/*
 * Lets one launcher process reach another through a named local socket. askChannel() sends a line
 * and blocks until the answer comes or a wait runs out; listenOnChannel() answers from the event
 * loop, calling onShow for "show" and only replying to "ping".
 */
#include "network/NetworkParts.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace zindle::NetworkParts {

namespace {

constexpr int answerTimeoutMs = 2000;

void answer(QLocalSocket* socket, const std::function<void()>& onShow) {
    // Several requests may arrive together, and a line without its end stays buffered until the
    // next readyRead.
    while (socket->canReadLine()) {
        const QByteArray request = socket->readLine().trimmed();
        if (request == "show") {
            onShow();
            socket->write("shown\n");
        } else if (request == "ping") {
            socket->write("pong\n");
        }
    }
    socket->flush();
}

} // namespace

// One request line, one answer line; anything else is ignored.
std::optional<QByteArray> askChannel(QString name, QByteArray request) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(answerTimeoutMs))
        return std::nullopt;
    socket.write(request + '\n');
    socket.flush();
    // The limit applies to each wait, not to the whole exchange.
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(answerTimeoutMs))
            return std::nullopt;
    return socket.readLine().trimmed();
}

std::unique_ptr<QObject> listenOnChannel(QString name, std::function<void()> onShow) {
    auto server = std::make_unique<QLocalServer>();
    // Must be set before listen() to take effect; it limits the socket to the same user.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer* const listener = server.get();
    QObject::connect(listener, &QLocalServer::newConnection, listener, [listener, onShow] {
        // Takes all waiting connections, as one signal may stand for several.
        while (QLocalSocket* socket = listener->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket,
                             [socket, onShow] { answer(socket, onShow); });
        }
    });
    if (listener->listen(name))
        return server;
    // A socket that is left belongs to a launcher that died.
    QLocalServer::removeServer(name);
    if (listener->listen(name))
        return server;
    return nullptr;
}

} // namespace zindle::NetworkParts
