/*
 * Tests for each marker by name with at most one status call, so the folder's listing is never
 * read.
 */
#include "project/ProjectFolders.h"

#include <QFile>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace zindle::ProjectFolders {

namespace {

bool holds(int parentFd, const std::string& folder, const char* item) {
    const std::string path = folder + '/' + item;
    struct stat info;
    // Any failure counts as absent, a folder that may not be searched included.
    return ::fstatat(parentFd, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

bool engineSkips(int parentFd, const char* name) {
    const std::string folder(name);
    return holds(parentFd, folder, ".gdignore") || holds(parentFd, folder, "project.godot");
}

bool engineSkips(const QString& folder) {
    // The encoded temporary lives until the call returns; AT_FDCWD matters only for a relative
    // path.
    return engineSkips(AT_FDCWD, QFile::encodeName(folder).constData());
}

} // namespace zindle::ProjectFolders
