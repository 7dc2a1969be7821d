#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace zindle {

// The lock that lets one launcher at a time work on the install folder. It lies beside the
// install folder, so deleting the installation never deletes it, and a lock left by a launcher
// that died is taken over (its process no longer exists).
class InstallLock {
public:
    static QString path();
    // What a launcher says when another one holds the lock.
    static QString heldElsewhereMessage();
    // Whether another process holds the lock right now.
    static bool isHeldElsewhere();

    // Takes the lock unless it is already held here; false when another launcher has it.
    bool acquire();
    void release();
    bool isHeld() const { return m_lock != nullptr; }

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace zindle
