#include "platform/InstanceChannel.h"

#include "download/NetworkModule.h"
#include "process/PlatformError.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace zindle {

namespace {

// Whether anything listens on the channel's socket. Every start asks before it makes a window,
// and usually there is no socket, or only one that a launcher that died left behind: then one
// refused connection answers, and the network module is not opened at all.
bool mayHaveListener() {
#ifdef Q_OS_UNIX
    // Where Qt's local sockets put a channel of that name.
    const QByteArray path =
        QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + InstanceChannel::name());
    sockaddr_un address{};
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return true;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int probe = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (probe < 0)
        return true;
    ::fcntl(probe, F_SETFD, FD_CLOEXEC);
    ::fcntl(probe, F_SETFL, ::fcntl(probe, F_GETFL) | O_NONBLOCK);
    // A listener whose queue is full is still a listener.
    const bool reached =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 ||
        errno == EAGAIN || errno == EINPROGRESS;
    ::close(probe);
    return reached;
#else
    return true;
#endif
}

std::optional<QByteArray> ask(const QByteArray& request) {
    if (!mayHaveListener())
        return std::nullopt;
    try {
        return NetworkModule::get().ask(InstanceChannel::name(), request);
    } catch (const PlatformError&) {
        return std::nullopt;
    }
}

} // namespace

InstanceChannel::InstanceChannel(QObject* parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::name() {
#ifdef Q_OS_UNIX
    return QStringLiteral("zindle-%1").arg(::getuid());
#else
    return QStringLiteral("zindle-") + qEnvironmentVariable("USERNAME");
#endif
}

bool InstanceChannel::bringRunningWindowForward() {
    return ask("show") == QByteArray("shown");
}

bool InstanceChannel::isWindowRunning() {
    return ask("ping") == QByteArray("pong");
}

bool InstanceChannel::listen() {
    if (m_server)
        return true;
    // Listening puts a new socket in the place of any old one, so a window that started at
    // nearly the same time as this one and answers already keeps its socket.
    if (isWindowRunning())
        return false;
    try {
        m_server = NetworkModule::get().listen(name(), [this] { Q_EMIT showRequested(); });
    } catch (const PlatformError&) {
        return false;
    }
    return m_server != nullptr;
}

} // namespace zindle
