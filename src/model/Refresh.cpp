#include "model/AppModel.h"

#include "engine/EngineManager.h"
#include "platform/FileOperations.h"
#include "platform/InstallLayout.h"
#include "platform/PlatformProfile.h"
#include "platform/ThreadPlacement.h"
#include "project/ProjectInspector.h"

#include <exception>
#include <future>

namespace zindle {

namespace {

QString savesFolderFor(const std::optional<ProjectInfo>& info) {
    return PlatformProfile::current().savesFolder(info ? info->name : QStringLiteral("grix"));
}

// The read started by readDiskAhead(), for the next model's creation.
std::future<AppModel::DiskView>& diskReadAhead() {
    static std::future<AppModel::DiskView> pending;
    return pending;
}

} // namespace

AppModel::DiskView AppModel::readDisk() {
    DiskView view;
    const std::optional<QString> root =
        ProjectInspector::findProjectRoot(InstallLayout::gameFolder());
    if (root) {
        // A project that cannot be read, or needs a build we do not set up, only counts as not
        // ready here; the reason is reported when the user starts setup.
        try {
            view.info = ProjectInspector::inspect(*root);
            const EngineSpec spec = EngineManager::spec(*view.info);
            view.ready = EngineManager::executable(spec).has_value() && isImported(*root, spec);
        } catch (const std::exception&) {
            view.ready = false;
        }
    }
    view.savesFolderExists = FileOperations::somethingAt(savesFolderFor(view.info));
    return view;
}

void AppModel::readDiskAhead() {
    diskReadAhead() =
        std::async(std::launch::async, ThreadPlacement::besideThisThread(&AppModel::readDisk));
}

void AppModel::dropDiskReadAhead() {
    std::future<DiskView> ahead = std::move(diskReadAhead());
    if (ahead.valid())
        ahead.wait();
}

void AppModel::refreshFromDisk() {
    applyDiskView(readDisk());
}

void AppModel::refreshAtCreation() {
    std::future<DiskView> ahead = std::move(diskReadAhead());
    applyDiskView(ahead.valid() ? ahead.get() : readDisk());
}

void AppModel::applyDiskView(const DiskView& view) {
    setInfo(view.info);
    if (!isBusy())
        setState(view.ready ? AppState::ready() : AppState::notDownloaded());
    setSavesFolderExists(view.savesFolderExists);
}

bool AppModel::isImported(const QString& root, const EngineSpec& engine) {
    // The marker alone is not trusted: an incomplete import or assets added since make it void.
    return FileOperations::somethingAt(InstallLayout::importMarker()) &&
           EngineManager::importIsComplete(root, engine);
}

QString AppModel::savesURL() const {
    return savesFolderFor(m_info);
}

} // namespace zindle
