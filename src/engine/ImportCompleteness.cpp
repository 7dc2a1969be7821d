#include "engine/EngineManager.h"

#include "platform/FileOperations.h"

#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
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
    explicit operator bool() const { return m_dir != nullptr; }

private:
    DIR* m_dir;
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

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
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

bool importIsComplete(const QString& root, const EngineSpec& engine) {
    static const ExtensionMatcher godot3Matcher(importable(3));
    static const ExtensionMatcher godot4Matcher(importable(4));
    const ExtensionMatcher& matcher = engine.major <= 3 ? godot3Matcher : godot4Matcher;
    const std::string rootPath = QFile::encodeName(root).toStdString();
    if (!FileOperations::somethingAt(root + QStringLiteral("/.import")) &&
        !FileOperations::somethingAt(root + QStringLiteral("/.godot")))
        return false;

    const Directory rootFolder(::opendir(rootPath.c_str()));
    if (!rootFolder)
        return false;

    // Folders still to be walked; each is listed once, and its items are tested against that
    // listing as they come, so the walk stops at the first asset without its sidecar.
    std::vector<std::string> pending;
    std::vector<Entry> entries;
    std::unordered_set<std::string_view> names;
    const std::string sidecarSuffix = ".import";

    auto walkFolder = [&](DIR* dir, const std::string& path) {
        entries.clear();
        names.clear();
        while (const dirent* item = ::readdir(dir)) {
            if (isDotOrDotDot(item->d_name))
                continue;
            Entry entry{item->d_name, false};
            if (item->d_type == DT_DIR) {
                entry.isFolder = true;
            } else if (item->d_type == DT_UNKNOWN) {
                struct stat info;
                entry.isFolder =
                    ::fstatat(::dirfd(dir), item->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISDIR(info.st_mode);
            }
            entries.push_back(std::move(entry));
        }
        // The set refers into `entries`, which no longer grows.
        for (const Entry& entry : entries)
            names.insert(entry.name);

        std::string sidecar;
        std::string ignoreMark;
        for (const Entry& entry : entries) {
            if (entry.name.front() == '.')
                continue;
            // The engine neither lists nor imports a folder that holds a ".gdignore" item.
            if (entry.isFolder) {
                ignoreMark.assign(entry.name).append("/.gdignore");
                struct stat info;
                if (::fstatat(::dirfd(dir), ignoreMark.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
                    continue;
            }
            if (matcher.matches(entry.name)) {
                sidecar.assign(entry.name).append(sidecarSuffix);
                if (!names.contains(sidecar))
                    return false;
            }
            if (entry.isFolder)
                pending.push_back(path + '/' + entry.name);
        }
        return true;
    };

    if (!walkFolder(rootFolder.get(), rootPath))
        return false;
    while (!pending.empty()) {
        const std::string path = std::move(pending.back());
        pending.pop_back();
        // A folder that cannot be read is passed over.
        const Directory folder(openFolderNoFollow(path));
        if (folder && !walkFolder(folder.get(), path))
            return false;
    }
    return true;
}

qint64 importedEntryCount(const QString& root) {
    const Directory folder(::opendir(QFile::encodeName(root + QStringLiteral("/.import"))));
    if (!folder)
        return 0;
    qint64 count = 0;
    while (const dirent* item = ::readdir(folder.get()))
        if (!isDotOrDotDot(item->d_name))
            ++count;
    return count;
}

} // namespace zindle::EngineManager
