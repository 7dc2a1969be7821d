#include "platform/InstanceChannel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace zindle {

namespace {

constexpr int answerTimeoutMs = 2000;

// One request line, one answer line; anything else is ignored.
std::optional<QByteArray> ask(const QByteArray& request) {
    QLocalSocket socket;
    socket.connectToServer(InstanceChannel::name());
    if (!socket.waitForConnected(answerTimeoutMs))
        return std::nullopt;
    socket.write(request + '\n');
    socket.flush();
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(answerTimeoutMs))
            return std::nullopt;
    return socket.readLine().trimmed();
}

} // namespace

InstanceChannel::InstanceChannel(QObject* parent)
    : QObject(parent),
      m_place(QDir::tempPath() + QLatin1Char('/') + name() + QStringLiteral(".window.lock")) {
    // A window runs for days: its place is stale only when its process is gone.
    m_place.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
}

QString InstanceChannel::name() {
#ifdef Q_OS_UNIX
    return QStringLiteral("zindle-%1").arg(::getuid());
#else
    return QStringLiteral("zindle-") + qEnvironmentVariable("USERNAME");
#endif
}

bool InstanceChannel::bringRunningWindowForward(int waitMs) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (ask("show") == QByteArray("shown"))
            return true;
        if (waited.elapsed() >= waitMs)
            return false;
        QThread::msleep(50);
    }
}

bool InstanceChannel::claim() {
    if (m_place.isLocked() || m_place.tryLock(0))
        return true;
    // Where no lock can be made at all (an unwritable temporary folder), the window opens as
    // it would without the lock, rather than never.
    return m_place.error() != QLockFile::LockFailedError;
}

bool InstanceChannel::isWindowRunning() {
    return ask("ping") == QByteArray("pong");
}

bool InstanceChannel::listen() {
    if (m_server.isListening())
        return true;
    // Listening puts a new socket in the place of any old one, so a window that started at
    // nearly the same time as this one and answers already keeps its socket.
    if (isWindowRunning())
        return false;
    if (m_server.listen(name()))
        return true;
    // A socket that is left belongs to a launcher that died.
    QLocalServer::removeServer(name());
    return m_server.listen(name());
}

void InstanceChannel::answer(QLocalSocket* socket) {
    while (socket->canReadLine()) {
        const QByteArray request = socket->readLine().trimmed();
        if (request == "show") {
            Q_EMIT showRequested();
            socket->write("shown\n");
        } else if (request == "ping") {
            socket->write("pong\n");
        }
    }
    socket->flush();
}

} // namespace zindle

#include "moc_InstanceChannel.cpp"
