#include "model/AppModel.h"

#include "engine/EngineManager.h"
#include "model/InstallLayout.h"
#include "platform/PlatformProfile.h"
#include "project/ProjectInspector.h"

namespace zindle {

void AppModel::refreshFromDisk() {
    const std::optional<QString> root =
        ProjectInspector::findProjectRoot(InstallLayout::gameFolder());
    if (!root) {
        setInfo(std::nullopt);
        if (!isBusy())
            setState(AppState::notDownloaded());
    } else {
        const ProjectInfo info = ProjectInspector::inspect(*root);
        setInfo(info);
        if (!isBusy()) {
            // A project that needs a build we do not set up only counts as not ready here; the
            // reason is reported when the user starts setup.
            bool ready = false;
            try {
                const EngineSpec spec = EngineManager::spec(info);
                ready = EngineManager::executable(spec).has_value() && isImported(*root);
            } catch (const std::exception&) {
                ready = false;
            }
            setState(ready ? AppState::ready() : AppState::notDownloaded());
        }
    }
    setSavesFolderExists(InstallLayout::somethingAt(savesURL()));
}

bool AppModel::isImported(const QString& root) const {
    // The marker alone is not trusted: an incomplete import or assets added since make it void.
    return InstallLayout::somethingAt(InstallLayout::importMarker()) &&
           EngineManager::importIsComplete(root);
}

QString AppModel::savesURL() const {
    return PlatformProfile::current().savesFolder(m_info ? m_info->name : QStringLiteral("grix"));
}

} // namespace zindle
