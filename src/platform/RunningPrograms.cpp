#include "platform/RunningPrograms.h"

#include "platform/PlatformProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <climits>
#include <dirent.h>
#include <unistd.h>

namespace zindle::RunningPrograms {

namespace {

// Where the link `path` in /proc points as the kernel names it; empty when it cannot be read
// (the process has ended, or belongs to another user).
QByteArray linkTarget(const QByteArray& path) {
    char target[PATH_MAX];
    const ssize_t size = ::readlink(path.constData(), target, sizeof target);
    return size > 0 ? QByteArray(target, size) : QByteArray();
}

bool holdsFileInside(const QByteArray& process, const QByteArray& prefix) {
    const QByteArray folder = process + "/fd";
    DIR* fds = ::opendir(folder.constData());
    if (!fds)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(fds)) {
        if (entry->d_name[0] == '.')
            continue;
        if (linkTarget(folder + '/' + entry->d_name).startsWith(prefix)) {
            found = true;
            break;
        }
    }
    ::closedir(fds);
    return found;
}

// The process group of `process`, from the fifth field of its stat line; the second field, the
// program's name, is in parentheses and may hold spaces and parentheses itself.
qint64 processGroupOf(const QByteArray& process) {
    QFile stat(QFile::decodeName(process + "/stat"));
    if (!stat.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    const QByteArray line = stat.read(1024);
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return -1;
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    bool ok = false;
    const qint64 group = fields.size() > 2 ? fields.at(2).toLongLong(&ok) : -1;
    return ok ? group : -1;
}

} // namespace

QList<qint64> startedFrom(const QString& folder, const PlatformProfile& profile) {
    QList<qint64> found;
    if (!profile.programsListedInProc)
        return found;
    // The kernel names files by their real paths, so the folder is compared by its own.
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty())
        return found;
    const QByteArray prefix = QFile::encodeName(real) + '/';
    const qint64 self = ::getpid();
    // Another copy of the launcher reads and writes in the folder as it works, which its lock
    // covers; only as a member of a group found otherwise (the game's guard) does it count.
    const QByteArray launcher = linkTarget("/proc/self/exe");
    const QStringList entries =
        QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);

    QList<QPair<qint64, qint64>> others; // process and group of the programs not found yet
    QSet<qint64> groups;
    for (const QString& entry : entries) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        if (!isProcess || pid == self)
            continue;
        const QByteArray process = "/proc/" + entry.toLatin1();
        const qint64 group = processGroupOf(process);
        const QByteArray executable = linkTarget(process + "/exe");
        const bool usesFolder =
            executable != launcher &&
            (executable.startsWith(prefix) || linkTarget(process + "/cwd").startsWith(prefix) ||
             holdsFileInside(process, prefix));
        if (usesFolder) {
            found << pid;
            if (group > 0)
                groups.insert(group);
        } else if (group > 0) {
            others.append({pid, group});
        }
    }
    for (const auto& [pid, group] : others)
        if (groups.contains(group))
            found << pid;
    return found;
}

} // namespace zindle::RunningPrograms
