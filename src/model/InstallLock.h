#pragma once

#include <QList>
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
    // What the holder does with the installation, for other launchers to tell their users.
    enum class Activity { working, downloading, settingUp, verifying, playing, removing };

    static QString path();
    // Where the holder keeps its activity, beside the lock.
    static QString activityPath();
    // What a launcher says when another one holds the lock: what that one is doing, as far as
    // it has said ("Another 3D Zindle is playing the game.").
    static QString heldElsewhereMessage();
    // Why deleting from the install folder must wait for the programs started from it, with
    // their process ids and how to end them.
    static QString programsRunningMessage(const QList<qint64>& processIds);
    // Whether another process holds the lock right now.
    static bool isHeldElsewhere();
    // Why the installation cannot be worked on right now: another launcher holds the lock, or
    // the folder the lock lives in cannot be made or written (then the sentence names it and
    // the system's reason). Nothing when the lock could be taken.
    static std::optional<QString> problem();

    // Takes the lock unless it is already held here; false when it cannot be taken, and
    // refusal() then says why.
    bool acquire();
    // Removes the activity before the lock.
    void release();
    // Says what this launcher now does, while it holds the lock; a failure to say so changes
    // nothing but the other launchers' words.
    void setActivity(Activity activity);
    bool isHeld() const { return m_lock != nullptr; }
    const QString& refusal() const { return m_refusal; }

    // What a launcher that may hold this lock asks before it works on the installation.
    // Whether another launcher is working on it right now.
    bool isLockedElsewhere() const;
    // Why no work on the installation could start now (another launcher holds it, or its
    // folder cannot be written), or nothing; nothing while the lock is held here.
    std::optional<QString> workRefusal() const;
    // The same for work that deletes from the install folder, which also waits for the
    // programs started from it (a game left running), or nothing.
    std::optional<QString> deletionRefusal() const;

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_refusal;
};

} // namespace zindle
