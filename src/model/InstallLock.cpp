#include "model/InstallLock.h"

#include "platform/PlatformProfile.h"

#include <QDir>

namespace zindle {

namespace {

std::unique_ptr<QLockFile> tryTake() {
    QDir().mkpath(PlatformProfile::current().applicationDataFolder());
    auto lock = std::make_unique<QLockFile>(InstallLock::path());
    // A pipeline run holds the lock for as long as a game runs, hours perhaps: the lock is
    // stale only when its process is gone, never by age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

} // namespace

QString InstallLock::path() {
    return PlatformProfile::current().installFolder() + QStringLiteral(".lock");
}

QString InstallLock::heldElsewhereMessage() {
    return QStringLiteral("Another 3D Zindle is already working on the installation.");
}

bool InstallLock::isHeldElsewhere() {
    return tryTake() == nullptr;
}

bool InstallLock::acquire() {
    if (!m_lock)
        m_lock = tryTake();
    return m_lock != nullptr;
}

void InstallLock::release() {
    m_lock.reset();
}

} // namespace zindle
