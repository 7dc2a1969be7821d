#include "platform/FileOperations.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace zindle::FileOperations {

namespace {

// Depth first, links removed as links: nothing outside the folder is ever reached.
bool removeTree(const QString& folder) {
    bool ok = true;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isDir() && !entry.isSymLink())
            ok = removeTree(entry.filePath()) && ok;
        else
            ok = QFile::remove(entry.filePath()) && ok;
    }
    return QDir().rmdir(folder) && ok;
}

} // namespace

bool somethingAt(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool removePath(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink())
        return QFile::remove(path);
    if (!info.exists())
        return true;
    if (info.isDir())
        return removeTree(path);
    return QFile::remove(path);
}

} // namespace zindle::FileOperations
