#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zindle {

// One file fetched into a folder under a name, with progress and cancellation.
class FileTransfer {
public:
    using ProgressHandler = std::function<void(qint64 written, qint64 expected)>;

    virtual ~FileTransfer() = default;
    virtual QCoro::Task<QString> download(QUrl url, ProgressHandler onProgress) = 0;
    virtual void cancel() = 0;
    virtual void setStallTimeout(std::chrono::milliseconds timeout) = 0;
};

// What the network module does. It is a library of its own, opened on first use: Qt Network
// and the Kerberos and proxy libraries it brings, all bound at load, cost every start some
// milliseconds before the window could begin, and nothing in the window's first frame needs
// them. Only Qt Core types and the launcher's own error types cross between the two.
struct NetworkFunctions {
    std::unique_ptr<FileTransfer> (*newFileTransfer)(QString destDir, QString fileName);
    // The announced size of an allowed `url` after redirects (each checked), or nothing;
    // never fails.
    QCoro::Task<std::optional<qint64>> (*remoteSize)(QUrl url, std::chrono::milliseconds timeout);
    // The body of the engine's checksum list; throws ProcessFailure or PlatformError.
    QCoro::Task<QByteArray> (*checksumList)(QUrl url, std::chrono::milliseconds timeout);
    // One request line to the local channel `name` and its one answer line, or nothing.
    std::optional<QByteArray> (*ask)(QString name, QByteArray request);
    // Listens on the local channel `name`, in the place of any socket there, and calls
    // `onShow` for each "show" request; nothing when it cannot.
    std::unique_ptr<QObject> (*listen)(QString name, std::function<void()> onShow);
};

namespace NetworkModule {

// The module's functions, opened on the first call (any thread); throws PlatformError when
// the module cannot be opened (the next call tries again).
const NetworkFunctions& get();

} // namespace NetworkModule

} // namespace zindle

// The module's one exported symbol.
#define ZINDLE_NETWORK_ENTRY "zindle_network_functions"
