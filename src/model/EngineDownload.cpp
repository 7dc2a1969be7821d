#include "model/AppModel.h"

#include "base/Cancellation.h"
#include "base/PlatformError.h"
#include "download/Sha512Stream.h"
#include "engine/EngineAddresses.h"
#include "engine/EngineManager.h"
#include "model/ModelFields.h"
#include "model/PartNames.h"
#include "model/Run.h"
#include "model/TemporaryFolder.h"
#include "platform/FileOperations.h"
#include "platform/InstallLayout.h"
#include "process/ProcessFailure.h"

#include <QCoreApplication>

namespace zindle {

QCoro::Task<void> Run::downloadEngine(EngineSpec spec, std::shared_ptr<const Cancellation> stop) {
    const DownloadedFile downloaded = co_await downloadVerifiedEngine(spec, stop);
    const TemporaryFolder temporary(downloaded.dir);
    endIfCancelled(*stop);
    m_fields->setState(
        AppState::settingUp(QCoreApplication::translate("Setup", "unpacking the engine")));
    co_await EngineManager::install(downloaded.file, spec, *m_log, stop);
    // Recorded as unpacked from the proven archive. The engine runs without its manifest, which
    // only verification needs.
    const QString manifestPath = InstallLayout::engineManifest(spec.version);
    FileOperations::removePath(manifestPath);
    const Manifest manifest =
        co_await recordFiles(EngineManager::engineFolder(spec), false, std::move(stop));
    try {
        manifest.write(manifestPath);
    } catch (const PlatformError& error) {
        m_log->append(QStringLiteral("Note: ") + error.description());
    }
}

QCoro::Task<Run::DownloadedFile>
Run::downloadVerifiedEngine(EngineSpec spec, std::shared_ptr<const Cancellation> stop) {
    const QUrl address = EngineAddresses::archive(spec);
    if (!address.isValid())
        throw ProcessFailure(QCoreApplication::translate("Download", "Bad engine address."));
    endIfCancelled(*stop);
    const QString label = PartNames::engine(spec);
    m_fields->setState(AppState::downloading(
        QCoreApplication::translate("Download", "checksum for %1").arg(label)));

    // The list comes first: without a published digest the archive is not worth fetching.
    const QString expected =
        co_await EngineManager::expectedChecksum(spec, m_options.timings.checksumList, *stop);

    // Hashed as it arrives, so the check costs no second reading of the archive.
    const auto digest = std::make_shared<Sha512Stream>();
    const DownloadedFile downloaded = co_await download(
        address, spec.zipName, label, PartNames::engineAddress(spec), stop, digest);
    // The caller owns the folder only once the archive has passed.
    try {
        proveEngineArchive(*digest, expected, *stop);
    } catch (...) {
        FileOperations::removePath(downloaded.dir);
        throw;
    }
    co_return downloaded;
}

void Run::proveEngineArchive(Sha512Stream& digest, const QString& expected,
                             const Cancellation& stop) {
    m_fields->setState(
        AppState::settingUp(QCoreApplication::translate("Setup", "checking the engine download")));
    m_fields->setProgress(std::nullopt);
    m_fields->setProgressText(QString());
    // Every byte was hashed as it arrived: only the digest's last block is left.
    const QString actual = digest.finish();
    endIfCancelled(stop);
    if (actual != expected)
        throw ProcessFailure(QCoreApplication::translate(
            "Download",
            "The engine download did not match its official checksum, so it was discarded."));
    m_log->append(QStringLiteral("Checksum OK (SHA-512)."));
}

} // namespace zindle
