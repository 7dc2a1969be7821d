#pragma once

#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>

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
    // Why the installation cannot be worked on right now: another launcher holds the lock, or
    // the folder the lock lives in cannot be made or written (then the sentence names it and
    // the system's reason). Nothing when the lock could be taken.
    static std::optional<QString> problem();

    // Takes the lock unless it is already held here; false when it cannot be taken, and
    // refusal() then says why.
    bool acquire();
    void release();
    bool isHeld() const { return m_lock != nullptr; }
    const QString& refusal() const { return m_refusal; }

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_refusal;
};

} // namespace zindle
