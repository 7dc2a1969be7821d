#pragma once

#include "engine/EngineSpec.h"
#include "engine/ImportProgress.h"
#include "platform/PlatformProfile.h"
#include "project/ProjectInfo.h"

#include <QCoroTask>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace zindle {

class Cancellation;
class LogStore;

// Which engine a project needs, where it comes from, how it is verified and installed, and
// whether a project's import is complete. Stateless operations only, one source file for each
// concern: EngineCatalogue, EngineVerification, EngineInstall and ImportCompleteness.
namespace EngineManager {

// The install folder, computed afresh on every call.
QString base();

// The catalogue: Godot 3.5.3 and Godot 4.3, with the profile's archive names.
EngineSpec godot3(const PlatformProfile& profile = PlatformProfile::current());
EngineSpec godot4(const PlatformProfile& profile = PlatformProfile::current());

// The build `info` needs; throws ProcessFailure for a project that needs the C# build.
EngineSpec spec(const ProjectInfo& info,
                const PlatformProfile& profile = PlatformProfile::current());

// Where the build is installed: Engine/{version} in the install folder.
QString engineFolder(const EngineSpec& spec);
// The installed build's program, or nothing when it is not installed or not usable.
std::optional<QString> executable(const EngineSpec& spec,
                                  const PlatformProfile& profile = PlatformProfile::current());
// The same rule applied to any folder (the unpacked build's folder).
std::optional<QString> findProgram(const QString& folder,
                                   const PlatformProfile& profile = PlatformProfile::current());

// The published SHA-512 of the build's archive, lower-case; from the release's checksum list,
// fetched through the same redirect path and host rules as the downloads and read up to 1 MiB.
// A list that has not arrived whole after `timeout` fails, so a stalled or trickling host never
// holds setup; cancelling `cancellation` stops the fetch at once.
QCoro::Task<QString> expectedChecksum(EngineSpec spec, std::chrono::milliseconds timeout,
                                      const Cancellation& cancellation);
// Unpacks a verified archive as Engine/{version}, so that executable() finds its program. The
// archive is unpacked beside that folder and put in place, replacing an old one, only once its
// program was found; a failed install leaves nothing of itself behind.
// A cancel of `cancellation` before the new build is in place stops the unpacking between two
// entries and leaves the installed engine as it was. Overloads instead of default arguments
// (gcc12-coroutines); without a cancellation the install is never cancelled.
QCoro::Task<void> install(QString zip, EngineSpec spec, LogStore& log, PlatformProfile profile,
                          std::shared_ptr<const Cancellation> cancellation);
QCoro::Task<void> install(QString zip, EngineSpec spec, LogStore& log,
                          std::shared_ptr<const Cancellation> cancellation);
QCoro::Task<void> install(QString zip, EngineSpec spec, LogStore& log);

// The lower-case file-name extensions that the engine of this major version imports, writing a
// "name.import" sidecar beside each asset: 19 for Godot 4, the same without the fonts for Godot 3.
const QSet<QString>& importable(int engineMajor);
// How far the engine's import of the project at `root` has got, by the rules of `engine`. An
// asset counts as imported when its sidecar exists, the files it names exist, and the engine's
// record of the source in its cache folder (".import" for Godot 3, ".godot/imported" for
// Godot 4) holds the MD5 of the asset as it is now. Folders the engine skips (see
// ProjectFolders) are passed over. Reads every asset, so run it off the main thread. When
// `importStartedAt` is given (the start of the engine's import under way or just ended), an
// asset untouched since before it whose record the engine wrote after it is not read: the
// engine read that asset as it is now.
ImportProgress importProgress(const QString& root, const EngineSpec& engine,
                              std::optional<QDateTime> importStartedAt = std::nullopt);
// Whether that import is complete; the walk stops at the first asset not imported. When
// `provenAt` is given (the time a whole check last held), an asset whose file, sidecar and
// record have not changed since then in content or status, beside a cache folder with the same
// entries as then, is not read again: the check proved them against each other. Only what
// changed is read.
bool importIsComplete(const QString& root, const EngineSpec& engine,
                      std::optional<QDateTime> provenAt = std::nullopt);
// When an entry of the project's cache folder was last made, removed or renamed by the rules of
// `engine`; none while there is no such folder. Godot 3's editor writes each file there under a
// temporary name and renames it into place, so this moves with every file it writes.
std::optional<QDateTime> importCacheChangedAt(const QString& root, const EngineSpec& engine);

} // namespace EngineManager
} // namespace zindle
