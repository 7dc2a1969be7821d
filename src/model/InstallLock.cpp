/*
 * Guards the install folder with a lock file beside it and words the reason when work has to wait.
 * Attempts go through tryTake, which tries once without waiting: acquire keeps the lock it gets,
 * while the static questions let theirs go at once and keep only the answer. The holder writes a
 * word to the activity file, and a launcher that is refused turns it into a sentence. Writing and
 * removing that word need the lock, so the activity has to be set after acquire and before
 * release.
 */
#include "model/InstallLock.h"

#include "platform/InstallLayout.h"
#include "platform/PlatformProfile.h"
#include "platform/RunningPrograms.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace zindle {

namespace {

// Either the lock is set and the refusal empty, or the lock is null and the refusal says why.
// heldElsewhere stays false when the folder is the trouble.
struct Attempt {
    std::unique_ptr<QLockFile> lock;
    bool heldElsewhere = false;
    QString refusal; // why the lock was not taken
};

QString unwritable(const QString& folder, const QString& reason) {
    return QCoreApplication::translate("InstallLock", "The folder %1 cannot be written: %2.")
        .arg(folder, reason);
}

// Even a mere question through this makes the data folder and, when the lock is free, holds it
// until the returned Attempt is destroyed.
Attempt tryTake() {
    const PlatformProfile& profile = PlatformProfile::current();
    if (const std::optional<QString> missing = profile.missingFolderMessage())
        return {nullptr, false, *missing};
    const QString folder = profile.applicationDataFolder();
    // With an error code the call reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error)
        return {nullptr, false, unwritable(folder, QString::fromLocal8Bit(error.message()))};

    auto lock = std::make_unique<QLockFile>(InstallLock::path());
    // A pipeline run holds the lock for as long as a game runs, hours perhaps: the lock is
    // stale only when its process is gone, never by age.
    lock->setStaleLockTime(0);
    // A timeout of zero means one try, so the caller is never kept waiting.
    if (lock->tryLock(0))
        return {std::move(lock), false, {}};
    if (lock->error() == QLockFile::LockFailedError)
        return {nullptr, true, InstallLock::heldElsewhereMessage()};
    // The lock file could not be made: the system says why for the folder itself (a read-only
    // file system, a folder of another user).
    const QByteArray native = QFile::encodeName(folder);
    // Making a file needs both write and search permission on the folder. errno is read right
    // after the call that set it.
    const QString reason = ::access(native.constData(), W_OK | X_OK) != 0
                               ? QString::fromLocal8Bit(std::strerror(errno))
                               : QCoreApplication::translate(
                                     "InstallLock", "the lock file could not be created there");
    return {nullptr, false, unwritable(folder, reason)};
}

} // namespace

QString InstallLock::path() {
    return PlatformProfile::current().installFolder() + QStringLiteral(".lock");
}

QString InstallLock::activityPath() {
    return PlatformProfile::current().installFolder() + QStringLiteral(".activity");
}

QString InstallLock::heldElsewhereMessage() {
    QFile file(activityPath());
    // A word; anything longer is no activity of ours. The words are the file's format, shared
    // with other copies of the launcher, and never shown.
    const QByteArray word = file.open(QIODevice::ReadOnly) ? file.read(32).trimmed() : QByteArray();
    // The trimming above has dropped the line break that setActivity writes after the word.
    if (word == "downloading")
        return QCoreApplication::translate("InstallLock",
                                           "Another 3D Zindle is downloading the game.");
    if (word == "settingUp")
        return QCoreApplication::translate("InstallLock",
                                           "Another 3D Zindle is setting up the game.");
    if (word == "verifying")
        return QCoreApplication::translate("InstallLock",
                                           "Another 3D Zindle is checking the installed files.");
    if (word == "playing")
        return QCoreApplication::translate("InstallLock", "Another 3D Zindle is playing the game.");
    if (word == "removing")
        return QCoreApplication::translate("InstallLock",
                                           "Another 3D Zindle is removing the installation.");
    // Reached for "working", for a missing or unreadable file, and for a word not listed above.
    return QCoreApplication::translate("InstallLock",
                                       "Another 3D Zindle is already working on the installation.");
}

// Needs at least one id, since the plural branch takes the last one off the list; deletionRefusal
// asks only when programs were found.
QString InstallLock::programsRunningMessage(const QList<qint64>& processIds) {
    QStringList ids;
    for (const qint64 id : processIds)
        ids << QString::number(id);
    if (ids.size() == 1)
        return QCoreApplication::translate(
                   "InstallLock",
                   "The game or its engine is still running from the install folder (process "
                   "%1). Quit it, or end it with \"kill %1\", then try again.")
            .arg(ids.first());
    // Ids 12, 15 and 20 read "processes 12, 15 and 20" in the sentence and "kill 12 15 20" in the
    // command.
    const QString last = ids.takeLast();
    return QCoreApplication::translate(
               "InstallLock",
               "The game or its engine is still running from the install folder (processes %1 "
               "and %2). Quit them, or end them with \"kill %3\", then try again.")
        .arg(ids.join(QStringLiteral(", ")), last, ids.join(u' ') + u' ' + last);
}

// The temporary Attempt dies with the statement, which unlocks whatever it took.
bool InstallLock::isHeldElsewhere() {
    return tryTake().heldElsewhere;
}

// The answer holds only for this moment, as the lock is let go on return; work still has to go
// through acquire.
std::optional<QString> InstallLock::problem() {
    Attempt attempt = tryTake();
    if (attempt.lock)
        return std::nullopt;
    return attempt.refusal;
}

// The own lock is asked about first: tryTake opens a second QLockFile on the same path, which this
// process's own lock would refuse as well.
bool InstallLock::isLockedElsewhere() const {
    return !isHeld() && isHeldElsewhere();
}

std::optional<QString> InstallLock::workRefusal() const {
    if (isHeld())
        return std::nullopt;
    return problem();
}

// A game can outlive the launcher that started it, so a free lock alone does not allow deleting.
std::optional<QString> InstallLock::deletionRefusal() const {
    if (const std::optional<QString> refusal = workRefusal())
        return refusal;
    const QList<qint64> running =
        RunningPrograms::startedFrom(InstallLayout::installFolder(), PlatformProfile::current());
    if (!running.isEmpty())
        return programsRunningMessage(running);
    return std::nullopt;
}

// Calls are not counted: a second acquire changes nothing, and one release gives the lock up. A
// successful try also empties the refusal of an earlier one.
bool InstallLock::acquire() {
    if (m_lock)
        return true;
    Attempt attempt = tryTake();
    m_lock = std::move(attempt.lock);
    m_refusal = attempt.refusal;
    return m_lock != nullptr;
}

// The activity goes while the lock is still held; removed afterwards, it could be the word of the
// next holder. Without the lock the file is left alone for the same reason.
void InstallLock::release() {
    if (m_lock)
        QFile::remove(activityPath());
    m_lock.reset();
}

// Without the lock this would overwrite the word of the launcher that holds it.
void InstallLock::setActivity(Activity activity) {
    if (!m_lock)
        return;
    QByteArray word;
    switch (activity) {
    case Activity::working:
        word = "working";
        break;
    case Activity::downloading:
        word = "downloading";
        break;
    case Activity::settingUp:
        word = "settingUp";
        break;
    case Activity::verifying:
        word = "verifying";
        break;
    case Activity::playing:
        word = "playing";
        break;
    case Activity::removing:
        word = "removing";
        break;
    }
    QSaveFile file(activityPath());
    // "playing" has to report 8 bytes written, the word and its line break. Without the commit the
    // new text is dropped and the former word stays.
    if (file.open(QIODevice::WriteOnly) && file.write(word + '\n') == word.size() + 1)
        file.commit();
}

} // namespace zindle
