#pragma once

#include <QString>

// The paths of the installation, computed afresh from the install folder on every call, so a
// changed data folder (as in the tests) is followed at once.
namespace zindle::InstallLayout {

// The one folder everything installed lives in.
QString installFolder();
QString gameFolder();
QString stagingFolder();
// Where the installed game waits while its replacement is moved in.
QString replacedGameFolder();
// Engine, the folder of every installed build, and Engine/{version}, one build.
QString engineFolder();
QString engineFolder(const QString& version);
QString importMarker();
// What the installed game was downloaded from and when (see InstallRecord).
QString installRecord();
// The manifests of the installed game and of one engine build (see Manifest).
QString gameManifest();
QString engineManifest(const QString& version);
// Where a repair puts the files it restores until they are moved into place.
QString repairFolder();

} // namespace zindle::InstallLayout
