/*
 * Hashes the files below a folder with SHA-256, either to compare them with a manifest or to build
 * one. check() and record() each gather parallel lists of paths and sizes and hand them to
 * hashAll(), which spreads hashFile() over a thread pool and returns the results at the same
 * indexes as the paths. Progress is counted from the pool's threads, and a cancellation leaves as
 * an exception.
 */
#include "model/Verification.h"

#include "base/Cancellation.h"
#include "base/PlatformError.h"
#include "platform/FileDigest.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zindle::Verification {

namespace {

enum class Outcome : unsigned char { intact, changed, missing };

// The other fields are filled only when the outcome is intact. The default outcome is missing,
// which is also what a skipped file would show.
struct Hashed {
    Outcome outcome = Outcome::missing;
    qint64 size = 0;
    qint64 modified = 0;
    QByteArray sha256;
};

[[noreturn]] void throwCancelled() {
    throw PlatformError::cancelled(
        QCoreApplication::translate("Verification", "The verification was cancelled."));
}

// A null pointer means that the operation cannot be cancelled.
bool isCancelled(const Cancellation* cancellation) {
    return cancellation && cancellation->isCancelled();
}

// Whole milliseconds, the rest cut off: 12 s and 345,678,901 ns give 12345.
qint64 modifiedMilliseconds(const struct stat& status) {
    return qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000;
}

// Hashes one file; a path that is not a regular file (a link, a folder) counts as changed, one
// that cannot be opened because it is not there as missing. Other read errors are thrown.
Hashed hashFile(const QByteArray& path, Progress& progress, const Cancellation* cancellation) {
    Hashed result;
    // O_NOFOLLOW makes a link in the last place of the path fail with ELOOP instead of hashing its
    // target.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means that a parent folder is now something else, so the file is gone as well.
        if (errno == ENOENT || errno == ENOTDIR)
            return result;
        if (errno == ELOOP) {
            result.outcome = Outcome::changed;
            return result;
        }
        throw PlatformError(QCoreApplication::translate("Verification", "%1 could not be read: %2")
                                .arg(QFile::decodeName(path), qt_error_string(errno)));
    }
    // Closes the descriptor on every way out, including an exception thrown from the block
    // callback below.
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    // A folder can be opened for reading too, so the type is checked on the open descriptor.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        result.outcome = Outcome::changed;
        return result;
    }
    // Taken before the content is read, so a write during the hashing does not slip its newer time
    // into the result.
    result.modified = modifiedMilliseconds(status);
    if (status.st_size > FileDigest::blockSize)
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    if (isCancelled(cancellation))
        throwCancelled();
    FileDigest digest(FileDigest::Algorithm::sha256);
    // The size comes from the digest's own reading and not from fstat, so it belongs to the hashed
    // content. Throwing from the callback is what stops a large file midway.
    result.size = digest.addFile(fd, path, -1, [&](qint64 block) {
        progress.bytes += block;
        if (isCancelled(cancellation))
            throwCancelled();
    });
    result.sha256 = digest.finish();
    result.outcome = Outcome::intact;
    return result;
}

QByteArray nativePath(const QString& root, const QByteArray& relative) {
    return QFile::encodeName(root) + '/' + relative;
}

// Hashes the files at `paths` below `root` on every core, largest first so that a large file
// does not start last and hold up the end. The first error any file raised is thrown.
std::vector<Hashed> hashAll(const QString& root, const QList<QByteArray>& paths,
                            const QList<qint64>& sizes, Progress& progress,
                            const Cancellation* cancellation) {
    // Indexes are sorted instead of the paths, so results keep the caller's order: sizes 5, 900
    // and 40 are started as 1, 2, 0.
    std::vector<qsizetype> order(size_t(paths.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&sizes](qsizetype a, qsizetype b) { return sizes.at(a) > sizes.at(b); });
    // Sized beforehand, with one slot for each file: every index occurs once in `order`, so the
    // threads write without a lock.
    std::vector<Hashed> results(order.size());
    std::vector<std::exception_ptr> errors(order.size());
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(QThread::idealThreadCount(), 1));
    const QByteArray base = QFile::encodeName(root);
    QtConcurrent::blockingMap(&pool, order, [&](qsizetype index) {
        if (isCancelled(cancellation))
            return;
        try {
            results[size_t(index)] = hashFile(base + '/' + paths.at(index), progress, cancellation);
        } catch (...) {
            // Kept in the file's slot, so one unreadable file does not stop the others from being
            // hashed.
            errors[size_t(index)] = std::current_exception();
        }
        ++progress.files;
    });
    // Must come before the results are used, since files skipped by a cancellation still read as
    // missing. It also takes precedence over errors of single files.
    if (isCancelled(cancellation))
        throwCancelled();
    // First means first in `paths`, not first in time, so the choice does not depend on how the
    // threads ran.
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
    return results;
}

} // namespace

QList<QByteArray> listEntries(const QString& root) {
    QList<QByteArray> entries;
    const QByteArray prefix = QFile::encodeName(root) + '/';
    // Without FollowSymlinks the iterator does not descend into linked folders.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // isDir() looks through a link, so a link to a folder needs the second test to be listed
        // as an entry.
        if (info.isDir() && !info.isSymLink())
            continue;
        // Cut by length, which relies on `root` having no trailing slash: below /games/a, the file
        // /games/a/data/x becomes data/x.
        entries.append(QFile::encodeName(info.filePath()).mid(prefix.size()));
    }
    return entries;
}

bool isWrittenByEngine(const QByteArray& path) {
    const QList<QByteArray> parts = path.split('/');
    // Stops before the last part, so only folders are matched here, at any depth: a/.godot/b
    // counts, a file a/.godot does not.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        if (parts.at(i) == ".godot" || parts.at(i) == ".import")
            return true;
    // split() gives at least one part even for an empty path, so last() is valid.
    return parts.last().endsWith(".import") || parts.last() == "project.godot";
}

Findings check(const QString& root, const Manifest& manifest, bool listUnexpected,
               Progress& progress, const Cancellation* cancellation,
               const std::function<bool(const QByteArray&)>& ignored) {
    QList<QByteArray> paths;
    QList<qint64> sizes;
    paths.reserve(manifest.files.size());
    sizes.reserve(manifest.files.size());
    for (const Manifest::File& file : manifest.files) {
        paths.append(file.path);
        sizes.append(file.size);
    }
    const std::vector<Hashed> hashed = hashAll(root, paths, sizes, progress, cancellation);

    Findings findings;
    // Starts as a full copy; only intact files get a new time below, while changed and missing
    // ones keep their recorded entry.
    findings.current = manifest;
    for (qsizetype i = 0; i < manifest.files.size(); ++i) {
        const Manifest::File& file = manifest.files.at(i);
        const Hashed& found = hashed[size_t(i)];
        if (found.outcome == Outcome::missing)
            findings.missing.append(file.path);
        else if (found.outcome == Outcome::changed || found.size != file.size ||
                 found.sha256 != file.sha256)
            findings.changed.append(file.path);
        else
            findings.current.files[i].modified = found.modified;
    }
    if (listUnexpected) {
        QSet<QByteArray> recorded(paths.cbegin(), paths.cend());
        // `ignored` is asked only about entries that are not in the manifest, so a recorded file
        // is checked even if it would match.
        for (const QByteArray& entry : listEntries(root))
            if (!recorded.contains(entry) && !(ignored && ignored(entry)))
                findings.unexpected.append(entry);
        // The directory iterator promises no order; changed and missing files already follow the
        // manifest's.
        std::sort(findings.unexpected.begin(), findings.unexpected.end());
    }
    return findings;
}

Manifest record(const QString& root, const std::function<bool(const QByteArray&)>& recorded,
                Progress& progress, const Cancellation* cancellation) {
    QList<QByteArray> paths;
    QList<qint64> sizes;
    const QByteArray prefix = QFile::encodeName(root) + '/';
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // QDir::Files lets links to files through, and hashFile() would report them as changed and
        // so fail the whole recording.
        if (info.isSymLink())
            continue;
        const QByteArray path = QFile::encodeName(info.filePath()).mid(prefix.size());
        if (recorded && !recorded(path))
            continue;
        paths.append(path);
        // Used only to order the hashing; the manifest gets the size that was actually read.
        sizes.append(info.size());
    }
    const std::vector<Hashed> hashed = hashAll(root, paths, sizes, progress, cancellation);
    Manifest manifest;
    manifest.files.reserve(paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const Hashed& found = hashed[size_t(i)];
        // The file was there when listed, so any other outcome means that it vanished or was
        // replaced before it was opened.
        if (found.outcome != Outcome::intact)
            throw PlatformError(QCoreApplication::translate(
                                    "Verification", "%1 changed while it was being recorded.")
                                    .arg(QFile::decodeName(nativePath(root, paths.at(i)))));
        manifest.files.append({paths.at(i), found.size, found.modified, found.sha256});
    }
    // Sorted only now, because the loop above matches `hashed` to `paths` by index. The order by
    // bytes makes the manifest independent of the listing order.
    std::sort(manifest.files.begin(), manifest.files.end(),
              [](const Manifest::File& a, const Manifest::File& b) { return a.path < b.path; });
    return manifest;
}

} // namespace zindle::Verification
