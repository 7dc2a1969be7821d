#include "engine/EngineManager.h"

#include "platform/FileOperations.h"
#include "project/ProjectFolders.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zindle::EngineManager {

namespace {

class Directory {
public:
    explicit Directory(DIR* dir) : m_dir(dir) {}
    ~Directory() {
        if (m_dir)
            ::closedir(m_dir);
    }
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

    DIR* get() const { return m_dir; }
    int fd() const { return ::dirfd(m_dir); }
    explicit operator bool() const { return m_dir != nullptr; }

private:
    DIR* m_dir;
};

class FileHandle {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

// A folder the walk found, opened without following a symbolic link in its place.
DIR* openFolderNoFollow(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    DIR* dir = ::fdopendir(fd);
    if (!dir)
        ::close(fd);
    return dir;
}

// A regular file below `folderFd`, opened for reading. Links are followed, as the engine
// follows them; anything but a regular file (a pipe that would block, a device without end)
// is refused.
int openRegularFile(int folderFd, const std::string& path) {
    const int fd = ::openat(folderFd, path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The whole of a small file the engine wrote, or nothing when it is missing, unreadable or
// larger than `limit`.
std::optional<std::string> readSmallFile(int folderFd, const std::string& path, std::size_t limit) {
    const FileHandle file(openRegularFile(folderFd, path));
    if (file.get() < 0)
        return std::nullopt;
    std::string text;
    std::array<char, 16384> buffer;
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return text;
        text.append(buffer.data(), std::size_t(got));
        if (text.size() > limit)
            return std::nullopt;
    }
}

// The MD5 of a file's contents in lower-case hexadecimal, as the engine records it.
std::optional<std::string> contentMd5(int folderFd, const std::string& name) {
    const FileHandle file(openRegularFile(folderFd, name));
    if (file.get() < 0)
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Md5);
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return hash.result().toHex().toStdString();
        hash.addData(QByteArrayView(buffer.data(), qsizetype(got)));
    }
}

std::string md5Of(std::string_view text) {
    return QCryptographicHash::hash(QByteArrayView(text.data(), qsizetype(text.size())),
                                    QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The quoted strings of a value, in order, with the engine's escapes of a backslash and a
// quote undone: one for `path="..."`, each element for `dest_files=[ "...", "..." ]`.
std::vector<std::string> quotedStrings(std::string_view value) {
    std::vector<std::string> strings;
    std::size_t at = 0;
    while ((at = value.find('"', at)) != std::string_view::npos) {
        std::string text;
        ++at;
        while (at < value.size() && value[at] != '"') {
            if (value[at] == '\\' && at + 1 < value.size())
                ++at;
            text += value[at++];
        }
        ++at;
        strings.push_back(std::move(text));
    }
    return strings;
}

// What an import sidecar ("name.import") says about the engine's import of its asset.
struct Sidecar {
    std::string importer;
    // The files the engine made from the asset: the "dest_files" of [deps], or else the
    // "path" keys of [remap] (one per texture format where there are several).
    std::vector<std::string> destinations;
};

std::optional<Sidecar> readSidecar(int folderFd, const std::string& name) {
    // Sidecars are a few hundred bytes; a scene's lists its parts, still far below this.
    constexpr std::size_t limit = 4 * 1024 * 1024;
    const std::optional<std::string> text = readSmallFile(folderFd, name, limit);
    if (!text)
        return std::nullopt;
    Sidecar sidecar;
    std::vector<std::string> remapPaths;
    std::optional<std::vector<std::string>> destFiles;
    std::string_view section;
    std::string_view rest(*text);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.starts_with('[') && line.ends_with(']')) {
            section = line;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (section == "[remap]") {
            if (key == "importer") {
                const std::vector<std::string> strings = quotedStrings(value);
                if (!strings.empty())
                    sidecar.importer = strings.front();
            } else if (key == "path" || key.starts_with("path.")) {
                for (std::string& path : quotedStrings(value))
                    remapPaths.push_back(std::move(path));
            }
        } else if (section == "[deps]" && key == "dest_files") {
            destFiles = quotedStrings(value);
        }
    }
    sidecar.destinations = destFiles ? std::move(*destFiles) : std::move(remapPaths);
    return sidecar;
}

// Whether a "res://" path names a file that exists inside the project.
bool projectFileExists(int rootFd, const std::string& resourcePath) {
    constexpr std::string_view scheme = "res://";
    if (!resourcePath.starts_with(scheme))
        return false;
    const std::string_view relative = std::string_view(resourcePath).substr(scheme.size());
    if (relative.empty() || relative.front() == '/')
        return false;
    // Never a way out of the project.
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t slash = std::min(relative.find('/', start), relative.size());
        if (relative.substr(start, slash - start) == "..")
            return false;
        start = slash + 1;
    }
    struct stat info;
    return ::fstatat(rootFd, std::string(relative).c_str(), &info, 0) == 0 && S_ISREG(info.st_mode);
}

// The engine's record of the source as it imported it: the "source_md5" of the ".md5" file
// that it keeps in its cache folder beside the imported files.
std::optional<std::string> recordedSourceMd5(int rootFd, const std::string& recordPath) {
    const std::optional<std::string> text = readSmallFile(rootFd, recordPath, 64 * 1024);
    if (!text)
        return std::nullopt;
    constexpr std::string_view key = "source_md5=\"";
    std::size_t at = 0;
    while ((at = text->find(key, at)) != std::string::npos) {
        if (at == 0 || (*text)[at - 1] == '\n') {
            const std::size_t begin = at + key.size();
            const std::size_t end = text->find('"', begin);
            if (end == std::string::npos)
                return std::nullopt;
            return text->substr(begin, end - begin);
        }
        at += key.size();
    }
    return std::nullopt;
}

// The importable extensions in the walk's byte form, and the longest of them, so most names
// are rejected without a lookup.
struct ExtensionMatcher {
    std::unordered_set<std::string> extensions;
    std::size_t longest = 0;

    explicit ExtensionMatcher(const QSet<QString>& importable) {
        for (const QString& extension : importable) {
            extensions.insert(extension.toStdString());
            longest = std::max<std::size_t>(longest, extension.size());
        }
    }

    // Extensions are plain ASCII, so lower-casing the name's bytes compares as the text would.
    bool matches(std::string_view name) const {
        const std::size_t dot = name.rfind('.');
        if (dot == std::string_view::npos)
            return false;
        const std::string_view extension = name.substr(dot + 1);
        if (extension.empty() || extension.size() > longest)
            return false;
        std::string lower(extension);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return extensions.contains(lower);
    }
};

struct Entry {
    std::string name;
    bool isFolder = false;
};

// One walk over the project, asking of each asset whether the engine's import of it is done.
class ImportWalk {
public:
    enum class Stop { atFirstMissing, never };

    ImportWalk(const QString& root, const EngineSpec& engine, Stop stop,
               std::optional<qint64> provenAtMs = std::nullopt,
               std::optional<qint64> importStartedAtMs = std::nullopt)
        : m_root(root), m_rootPath(QFile::encodeName(root).toStdString()), m_stop(stop),
          m_provenAtMs(provenAtMs), m_importStartedAtMs(importStartedAtMs),
          m_matcher(engine.major <= 3 ? godot3Matcher() : godot4Matcher()),
          m_cacheFolder(engine.major <= 3 ? ".import/" : ".godot/imported/") {}

    ImportProgress run() {
        const bool cacheExists = FileOperations::somethingAt(m_root + QStringLiteral("/.import")) ||
                                 FileOperations::somethingAt(m_root + QStringLiteral("/.godot"));
        // Without the cache folder nothing is imported; the walk still counts the assets.
        if (!cacheExists && m_stop == Stop::atFirstMissing)
            return m_progress;
        const Directory rootFolder(::opendir(m_rootPath.c_str()));
        if (!rootFolder)
            return m_progress;
        m_rootFd = rootFolder.fd();
        m_cacheFolderUnchanged = unchangedSinceProof(m_rootFd, m_cacheFolder);
        bool whole = walkFolder(rootFolder, m_rootPath, std::string());
        // Folders still to be walked; each is listed once, and its items are tested against
        // that listing as they come, so the walk can stop at the first asset not imported.
        while (whole && !m_pending.empty()) {
            const auto [path, relative] = std::move(m_pending.back());
            m_pending.pop_back();
            // A folder that cannot be read is passed over.
            const Directory folder(openFolderNoFollow(path));
            if (folder)
                whole = walkFolder(folder, path, relative);
        }
        m_progress.missing.sort();
        m_progress.complete = cacheExists && whole && m_progress.missing.isEmpty();
        return m_progress;
    }

private:
    static const ExtensionMatcher& godot3Matcher() {
        static const ExtensionMatcher matcher(importable(3));
        return matcher;
    }
    static const ExtensionMatcher& godot4Matcher() {
        static const ExtensionMatcher matcher(importable(4));
        return matcher;
    }

    // Lists `folder` and tests its assets; false when the walk is to stop.
    bool walkFolder(const Directory& folder, const std::string& path, const std::string& relative) {
        m_entries.clear();
        m_names.clear();
        while (const dirent* item = ::readdir(folder.get())) {
            if (isDotOrDotDot(item->d_name))
                continue;
            Entry entry{item->d_name, false};
            if (item->d_type == DT_DIR) {
                entry.isFolder = true;
            } else if (item->d_type == DT_UNKNOWN) {
                struct stat info;
                entry.isFolder =
                    ::fstatat(folder.fd(), item->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISDIR(info.st_mode);
            }
            m_entries.push_back(std::move(entry));
        }
        // The set refers into `m_entries`, which no longer grows.
        for (const Entry& entry : m_entries)
            m_names.insert(entry.name);

        for (const Entry& entry : m_entries) {
            if (entry.name.front() == '.')
                continue;
            if (entry.isFolder) {
                // The engine never imports a folder, whatever its name.
                if (!ProjectFolders::engineSkips(folder.fd(), entry.name.c_str()))
                    m_pending.emplace_back(path + '/' + entry.name, relative + entry.name + '/');
                continue;
            }
            if (!m_matcher.matches(entry.name))
                continue;
            ++m_progress.total;
            if (isImported(folder.fd(), relative, entry.name)) {
                ++m_progress.imported;
                continue;
            }
            m_progress.missing.append(QFile::decodeName((relative + entry.name).c_str()));
            if (m_stop == Stop::atFirstMissing)
                return false;
        }
        return true;
    }

    // The sidecar names files that exist, and the engine's record of the source matches the
    // source as it is now. The cheap tests come first; the source is read last.
    bool isImported(int folderFd, const std::string& relative, const std::string& name) {
        const std::string sidecarName = name + ".import";
        if (!m_names.contains(sidecarName))
            return false;
        // The engine names its cache files after the asset's file name and the MD5 of its
        // resource path; an import that failed has no files but still this record.
        const std::string resourcePath = "res://" + relative + name;
        const std::string record = m_cacheFolder + name + '-' + md5Of(resourcePath) + ".md5";
        // The last whole check read the source, its record and its sidecar, and found the
        // files the sidecar names: what none of them nor the cache folder that holds those
        // files has seen written since still holds, and is not read again.
        const bool recordProven =
            unchangedSinceProof(folderFd, name) && unchangedSinceProof(m_rootFd, record);
        if (recordProven && m_cacheFolderUnchanged && unchangedSinceProof(folderFd, sidecarName))
            return true;
        const std::optional<Sidecar> sidecar = readSidecar(folderFd, sidecarName);
        if (!sidecar)
            return false;
        // Files the engine is told to keep as they are, or to leave out, are not imported.
        if (sidecar->importer == "keep" || sidecar->importer == "skip")
            return true;
        for (const std::string& destination : sidecar->destinations)
            if (!projectFileExists(m_rootFd, destination))
                return false;
        if (recordProven)
            return true;
        const std::optional<std::string> recorded = recordedSourceMd5(m_rootFd, record);
        if (!recorded)
            return false;
        if (recordedDuringImport(folderFd, name, record))
            return true;
        const std::optional<std::string> actual = contentMd5(folderFd, name);
        return actual && *actual == *recorded;
    }

    // Whether the file or folder at `path` below `folderFd` exists and its inode is untouched
    // since the last whole check. Its change time covers every write, and for a folder every
    // entry made, removed or renamed in it, and cannot be set back, unlike its modification
    // time; a change within the same millisecond still has it read.
    bool unchangedSinceProof(int folderFd, const std::string& path) const {
        if (!m_provenAtMs)
            return false;
        struct stat info;
        if (::fstatat(folderFd, path.c_str(), &info, 0) != 0)
            return false;
        return milliseconds(info.st_ctim) < *m_provenAtMs &&
               milliseconds(info.st_mtim) < *m_provenAtMs;
    }

    // Whether the engine wrote the asset's record during the import under way, and the asset
    // has not changed since before that import began: the engine then read the asset as it is
    // now, so its record holds without the asset being read again (a large game's assets are
    // hundreds of megabytes, read at every count of the import). File times come from a clock
    // that may lag the one QDateTime reads by a tick, so the asset must be older than the
    // start by a margin above any tick; a record that looks older than the start is read.
    bool recordedDuringImport(int folderFd, const std::string& name,
                              const std::string& record) const {
        if (!m_importStartedAtMs)
            return false;
        constexpr qint64 clockLagMs = 50;
        struct stat asset;
        struct stat recorded;
        if (::fstatat(folderFd, name.c_str(), &asset, 0) != 0 ||
            ::fstatat(m_rootFd, record.c_str(), &recorded, 0) != 0)
            return false;
        const qint64 before = *m_importStartedAtMs - clockLagMs;
        return milliseconds(asset.st_ctim) < before && milliseconds(asset.st_mtim) < before &&
               milliseconds(recorded.st_mtim) >= *m_importStartedAtMs;
    }

    static qint64 milliseconds(const timespec& time) {
        return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1'000'000;
    }

    QString m_root;
    std::string m_rootPath;
    Stop m_stop;
    std::optional<qint64> m_provenAtMs;
    std::optional<qint64> m_importStartedAtMs;
    const ExtensionMatcher& m_matcher;
    std::string m_cacheFolder;
    int m_rootFd = -1;
    // The folder holding every file the engine makes from an asset, and its records.
    bool m_cacheFolderUnchanged = false;
    ImportProgress m_progress;
    std::vector<std::pair<std::string, std::string>> m_pending;
    std::vector<Entry> m_entries;
    std::unordered_set<std::string_view> m_names;
};

} // namespace

const QSet<QString>& importable(int engineMajor) {
    // Godot 3 has no font importer: it loads font files as they are and writes no sidecar.
    static const QSet<QString> godot3{
        QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
        QStringLiteral("svg"), QStringLiteral("webp"), QStringLiteral("tga"),
        QStringLiteral("bmp"), QStringLiteral("hdr"),  QStringLiteral("exr"),
        QStringLiteral("mp3"), QStringLiteral("ogg"),  QStringLiteral("wav"),
        QStringLiteral("obj"), QStringLiteral("glb"),  QStringLiteral("gltf"),
        QStringLiteral("dae"), QStringLiteral("fbx")};
    static const QSet<QString> godot4 =
        godot3 + QSet<QString>{QStringLiteral("ttf"), QStringLiteral("otf")};
    return engineMajor <= 3 ? godot3 : godot4;
}

ImportProgress importProgress(const QString& root, const EngineSpec& engine,
                              std::optional<QDateTime> importStartedAt) {
    const std::optional<qint64> startedAtMs =
        importStartedAt ? std::optional<qint64>(importStartedAt->toMSecsSinceEpoch())
                        : std::nullopt;
    return ImportWalk(root, engine, ImportWalk::Stop::never, std::nullopt, startedAtMs).run();
}

bool importIsComplete(const QString& root, const EngineSpec& engine,
                      std::optional<QDateTime> provenAt) {
    const std::optional<qint64> provenAtMs =
        provenAt ? std::optional<qint64>(provenAt->toMSecsSinceEpoch()) : std::nullopt;
    return ImportWalk(root, engine, ImportWalk::Stop::atFirstMissing, provenAtMs).run().complete;
}

std::optional<QDateTime> importCacheChangedAt(const QString& root, const EngineSpec& engine) {
    const QFileInfo folder(root + (engine.major <= 3 ? QStringLiteral("/.import")
                                                     : QStringLiteral("/.godot/imported")));
    if (!folder.isDir())
        return std::nullopt;
    return folder.lastModified();
}

} // namespace zindle::EngineManager
