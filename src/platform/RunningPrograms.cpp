#include "platform/RunningPrograms.h"

#include "platform/PlatformProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <unistd.h>

namespace zindle::RunningPrograms {

namespace {

// The executable of process `pid` as the kernel names it; empty when it cannot be read (the
// process has ended, or belongs to another user).
QByteArray executableOf(const QString& pid) {
    const QByteArray link =
        QFile::encodeName(QStringLiteral("/proc/") + pid + QStringLiteral("/exe"));
    char target[PATH_MAX];
    const ssize_t size = ::readlink(link.constData(), target, sizeof target);
    return size > 0 ? QByteArray(target, size) : QByteArray();
}

} // namespace

QList<qint64> startedFrom(const QString& folder, const PlatformProfile& profile) {
    QList<qint64> found;
    if (!profile.programsListedInProc)
        return found;
    // The kernel names the executable by its real path, so the folder is compared by its own.
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty())
        return found;
    const QByteArray prefix = QFile::encodeName(real) + '/';
    const QStringList entries =
        QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        if (isProcess && executableOf(entry).startsWith(prefix))
            found << pid;
    }
    return found;
}

} // namespace zindle::RunningPrograms
