#include "model/AppModel.h"

#include "engine/EngineManager.h"
#include "model/ImportCheck.h"
#include "model/ModelFields.h"
#include "model/Run.h"
#include "platform/FileOperations.h"
#include "platform/InstallLayout.h"
#include "platform/PlatformProfile.h"
#include "project/ProjectInspector.h"
#include "project/SaveFolder.h"

#include <exception>
#include <utility>

namespace zindle {

namespace {

QString savesFolderFor(const std::optional<ProjectInfo>& info) {
    const PlatformProfile& profile = PlatformProfile::current();
    if (!info)
        return profile.savesFolder(QStringLiteral("grix"));
    const SaveFolder::Location location = SaveFolder::of(*info);
    switch (location.base) {
    case SaveFolder::Location::Base::DataFolder:
        return profile.applicationDataFolder() + QLatin1Char('/') + location.relativePath;
    case SaveFolder::Location::Base::ProjectFolder:
        return info->root;
    case SaveFolder::Location::Base::EngineUserData:
        break;
    }
    return profile.savesFolder(location.relativePath);
}

} // namespace

AppModel::DiskView AppModel::readDisk() {
    DiskView view;
    const std::optional<QString> root =
        ProjectInspector::findProjectRoot(InstallLayout::gameFolder());
    if (root) {
        // A project that cannot be read, or needs a build we do not set up, only counts as not
        // ready here; the reason is reported when the user starts setup.
        view.record = InstallRecord::read();
        try {
            view.info = ProjectInspector::inspect(*root);
            const EngineSpec spec = EngineManager::spec(*view.info);
            view.ready =
                EngineManager::executable(spec).has_value() && ImportCheck::isImported(*root, spec);
        } catch (const std::exception&) {
            view.ready = false;
        }
    }
    view.savesFolderExists = FileOperations::somethingAt(savesFolderFor(view.info));
    return view;
}

AppModel::DiskView AppModel::readDiskAtStart() {
    Run::removeLeftovers();
    const bool gameAside = !FileOperations::somethingAt(InstallLayout::gameFolder()) &&
                           FileOperations::somethingAt(InstallLayout::replacedGameFolder());
    // A repair that was killed leaves the files it had not yet put in place.
    const bool repairLeft = FileOperations::somethingAt(InstallLayout::repairFolder());
    if (gameAside || repairLeft) {
        InstallLock lock;
        if (lock.acquire()) {
            Run::putBackReplacedGame();
            FileOperations::removePath(InstallLayout::repairFolder());
        }
    }
    return readDisk();
}

void AppModel::refreshFromDisk() {
    applyDiskView(readDisk());
}

void AppModel::refreshAtCreation() {
    applyDiskView(readDiskAtStart());
}

void AppModel::applyDiskView(const DiskView& view) {
    m_fields->setInfo(view.info);
    m_fields->setInstallRecord(view.record);
    m_fields->setSavesFolderExists(view.savesFolderExists);
    if (m_fields->isBusy())
        return;
    // Another launcher's work is told as what it does, over whatever this one showed last.
    if (m_installLock.isLockedElsewhere()) {
        m_fields->setState(AppState::needs(InstallLock::heldElsewhereMessage()));
        return;
    }
    if (m_failure) {
        // Nothing has changed that answers the failure: it stays, with its report.
        if (m_failure->diskReady == view.ready) {
            m_fields->setState(m_failure->state);
            return;
        }
        // Another launcher finished the setup, or the installation went: the failure is over.
        m_failure.reset();
        m_fields->setFailureReport(std::nullopt);
        m_fields->setGameEnding(std::nullopt);
    }
    m_fields->setState(view.ready ? AppState::ready() : AppState::notDownloaded());
}

void AppModel::setFailure(QString why) {
    AppState failed = AppState::needs(std::move(why));
    m_failure = Failure{failed, readDisk().ready};
    m_fields->setState(std::move(failed));
}

QString AppModel::savesURL() const {
    return savesFolderFor(m_fields->info());
}

} // namespace zindle
