#include "model/AppModel.h"

#include "engine/EngineAddresses.h"
#include "engine/EngineManager.h"
#include "model/TemporaryFolder.h"
#include "platform/BackgroundWork.h"
#include "process/ProcessFailure.h"

namespace zindle {

QCoro::Task<void> AppModel::downloadEngine(EngineSpec spec) {
    const QUrl address = EngineAddresses::archive(spec);
    if (!address.isValid())
        throw ProcessFailure(QStringLiteral("Bad engine address."));
    const QString label = QStringLiteral("Godot ") + spec.version;
    setState(AppState::downloading(QStringLiteral("checksum for ") + label));

    // The list comes first: without a published digest the archive is not worth fetching.
    const QString expected = co_await EngineManager::expectedChecksum(spec);

    const DownloadedFile downloaded = co_await download(address, spec.zipName, label);
    const QString file = downloaded.file;
    const TemporaryFolder temporary(downloaded.dir);

    setState(AppState::settingUp(QStringLiteral("checking the engine download")));
    setProgress(std::nullopt);
    setProgressText(QString());
    auto hashing = [file] { return EngineManager::sha512(file); };
    const QString actual = co_await offMainThread(std::move(hashing));
    if (actual != expected)
        throw ProcessFailure(QStringLiteral(
            "The engine download did not match its official checksum, so it was discarded."));
    m_log->append(QStringLiteral("Checksum OK (SHA-512)."));

    setState(AppState::settingUp(QStringLiteral("unpacking the engine")));
    co_await EngineManager::install(file, spec, *m_log);
}

} // namespace zindle
