/*
 * Deletes trees, adds up the disk space they take and reads bounded files whole, using system
 * calls on open descriptors. Removal and measuring share one pattern: entriesOf lists an open
 * folder, and the code recurses into subfolders opened relative to it by openFolderAt. One Remover
 * lives through one removal, carrying the count of removed entries and the first failure, from
 * which removePath takes its sentence.
 */
#include "platform/FileOperations.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zindle::FileOperations {

namespace {

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// One name as the file system spells it, in bytes. A link to a folder has isFolder false, so it is
// unlinked or measured itself and not entered.
struct Entry {
    std::string name;
    bool isFolder = false;
};

// The entries of the open folder `dir`, read whole before anything in it changes. The
// descriptor stays open and the caller's.
std::vector<Entry> entriesOf(int dir, int& error) {
    std::vector<Entry> entries;
    // closedir also closes the descriptor given to fdopendir, so the listing gets a duplicate and
    // `dir` stays usable for the caller. A duplicate shares its reading position with the
    // original, hence the rewind: without it, a folder already read through would seem empty.
    const int listingFd = ::dup(dir);
    DIR* listing = listingFd >= 0 ? ::fdopendir(listingFd) : nullptr;
    if (!listing) {
        error = errno;
        if (listingFd >= 0)
            ::close(listingFd);
        return entries;
    }
    ::rewinddir(listing);
    while (const dirent* item = ::readdir(listing)) {
        if (isDotOrDotDot(item->d_name))
            continue;
        bool isFolder = item->d_type == DT_DIR;
        // Some file systems don't report a type while listing, so the entry itself is asked. If
        // that fails too, it is treated as not being a folder.
        if (item->d_type == DT_UNKNOWN) {
            struct stat info;
            isFolder = ::fstatat(dir, item->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISDIR(info.st_mode);
        }
        entries.push_back({item->d_name, isFolder});
    }
    ::closedir(listing);
    return entries;
}

// Opens the folder `name` inside `dir` without following a link in its place.
int openFolderAt(int dir, const char* name) {
    return ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

class Remover {
public:
    Remover(QString top, const RemovalProgress& progress)
        : m_top(std::move(top)), m_progress(progress) {}

    // Empties the open folder `dir`, which `trail` names below the top (for the complaint).
    bool removeContents(int dir, const std::string& trail) {
        int error = 0;
        const std::vector<Entry> entries = entriesOf(dir, error);
        bool ok = true;
        if (error != 0)
            ok = fail(trail, error);
        for (const Entry& entry : entries) {
            // Used for messages only, while the system calls take the bare name relative to `dir`:
            // trail "saves" and entry "a.dat" give "saves/a.dat".
            const std::string path = trail.empty() ? entry.name : trail + '/' + entry.name;
            if (entry.isFolder) {
                const int child = openFolderAt(dir, entry.name.c_str());
                if (child < 0) {
                    ok = fail(path, errno);
                    continue;
                }
                // The recursive call stands first so that it runs even when ok is already false;
                // with the operands swapped, one failure would keep later folders from being
                // emptied.
                ok = removeContents(child, path) && ok;
                ::close(child);
            }
            // A folder must be empty by now, or this fails too. That later failure doesn't hide
            // the real cause, because fail keeps the first one.
            if (::unlinkat(dir, entry.name.c_str(), entry.isFolder ? AT_REMOVEDIR : 0) != 0)
                ok = fail(path, errno);
            else
                removed();
        }
        return ok;
    }

    bool fail(const std::string& path, int error) {
        // The first failure is the cause; the parent folders that then cannot be removed are its
        // consequences and would only blur the message.
        if (m_problem.isEmpty()) {
            const QString where =
                path.empty() ? m_top : m_top + QLatin1Char('/') + QString::fromUtf8(path);
            m_problem = QCoreApplication::translate("Files", "%1 could not be deleted: %2.")
                            .arg(where, QString::fromLocal8Bit(std::strerror(error)));
        }
        return false;
    }

    void removed() {
        ++m_removed;
        // Reported at 1000, 2000 and so on, so a removal of 999 entries makes no call at all.
        if (m_progress && m_removed % 1000 == 0)
            m_progress(m_removed);
    }

    const QString& problem() const { return m_problem; }

private:
    QString m_top;
    // A reference, so the callback passed in must outlive the Remover.
    const RemovalProgress& m_progress;
    qint64 m_removed = 0;
    QString m_problem;
};

qint64 allocatedBelow(int dir) {
    int error = 0;
    qint64 total = 0;
    for (const Entry& entry : entriesOf(dir, error)) {
        if (!entry.isFolder) {
            struct stat info;
            // st_blocks counts units of 512 bytes whatever the file system's own block size, so a
            // sparse file adds what it occupies and not its length.
            if (::fstatat(dir, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
                total += static_cast<qint64>(info.st_blocks) * 512;
            continue;
        }
        const int child = openFolderAt(dir, entry.name.c_str());
        if (child < 0)
            continue;
        total += allocatedBelow(child);
        ::close(child);
    }
    return total;
}

} // namespace

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxSize) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> content;
    struct stat status {};
    // Asked of the open descriptor, so the file checked is the one read, even if the path is
    // replaced meanwhile.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= maxSize) {
        // The file may grow between the check and the read; one byte more than the bound tells.
        QByteArray bytes(qsizetype(std::min<qint64>(status.st_size, maxSize) + 1),
                         Qt::Uninitialized);
        qsizetype filled = 0;
        bool failed = false;
        for (;;) {
            const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
            if (got < 0 && errno == EINTR)
                continue;
            failed = got < 0;
            if (got <= 0)
                break;
            filled += got;
            if (filled == bytes.size()) {
                if (filled > maxSize)
                    break;
                // Doubles up to one byte above the bound. With a reported size of 0 and maxSize
                // 10, the buffer goes 1, 2, 4, 8, 11; filling all 11 proves the file too large.
                bytes.resize(std::min<qsizetype>(bytes.size() * 2, qsizetype(maxSize) + 1));
            }
        }
        if (!failed && filled <= maxSize) {
            bytes.resize(filled);
            content = std::move(bytes);
        }
    }
    ::close(fd);
    return content;
}

bool somethingAt(const QString& path) {
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool removePath(const QString& path, QString* problem, const RemovalProgress& progress) {
    const QByteArray native = QFile::encodeName(path);
    Remover remover(path, progress);
    struct stat info;
    if (::lstat(native.constData(), &info) != 0) {
        // With ENOTDIR a parent in the path is not a folder, so nothing can exist at the path
        // either.
        if (errno == ENOENT || errno == ENOTDIR)
            return true;
        remover.fail({}, errno);
    } else if (S_ISDIR(info.st_mode)) {
        const int dir = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (dir < 0) {
            remover.fail({}, errno);
        } else {
            remover.removeContents(dir, {});
            ::close(dir);
            if (::rmdir(native.constData()) != 0)
                remover.fail({}, errno);
        }
    } else if (::unlink(native.constData()) != 0) {
        remover.fail({}, errno);
    }
    // Whatever was said on the way, only what is left decides.
    const bool gone = !somethingAt(path);
    // The general sentence serves when no step failed and yet something is there, such as an entry
    // created in the meantime.
    if (!gone && problem)
        *problem = remover.problem().isEmpty()
                       ? QCoreApplication::translate("Files", "%1 could not be deleted completely.")
                             .arg(path)
                       : remover.problem();
    return gone;
}

qint64 allocatedSize(const QString& folder) {
    const int dir = ::open(QFile::encodeName(folder).constData(),
                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return 0;
    const qint64 total = allocatedBelow(dir);
    ::close(dir);
    return total;
}

} // namespace zindle::FileOperations
