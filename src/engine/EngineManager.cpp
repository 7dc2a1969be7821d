/*
 * Chooses the Godot build for a project, finds its program on disk, fetches and computes the
 * archive's SHA-512, and checks whether a project's import has finished. A project's info goes
 * through spec() to an EngineSpec, whose version names the install folder and whose zipName is the
 * key into the published checksum list. What stays between calls is built once on first use: the
 * digest functions, the extension set and the matcher made from it. Refusals and failed fetches
 * are thrown, while a missing program or an unreadable project root comes back as nothing, false
 * or zero.
 */
#include "engine/EngineManager.h"

#include "download/DownloadHosts.h"
#include "download/NetworkModule.h"
#include "engine/ChecksumList.h"
#include "platform/SystemLibrary.h"
#include "process/PlatformError.h"
#include "process/ProcessFailure.h"

#include <QDirIterator>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace zindle::EngineManager {

namespace {

// Blocks that stay in the processor's cache between the copy out of the page cache and the hash;
// 1 MiB blocks measured a quarter slower than openssl's own reads.
constexpr qint64 hashBlockSize = 64 * 1024;

// A regular file (or a link to one) that the current user may run.
bool isExecutableFile(const QString& path) {
    // The POSIX calls below take the file system's byte encoding. Folders usually carry the
    // execute bit too, so access() alone would accept them; S_ISREG keeps them out. stat() follows
    // links, so a dangling link fails here.
    const QByteArray native = QFile::encodeName(path);
    struct stat info;
    return ::stat(native.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(native.constData(), X_OK) == 0;
}

// The first executable file directly in `folder`, in the order the file system lists it.
std::optional<QString> firstExecutableIn(const QString& folder) {
    // Hidden and System widen the listing to dot names and special files, leaving the choice to
    // isExecutableFile(). Without the Subdirectories flag the iterator stays in this one folder.
    QDirIterator names(folder,
                       QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (names.hasNext()) {
        const QString path = names.next();
        if (isExecutableFile(path))
            return path;
    }
    return std::nullopt;
}

// Follows links, so a dangling link counts as absent.
bool exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// Owns an open directory stream and closes it on every way out of a scope, early returns included.
// A null stream is allowed and means that opening failed. Copying is deleted because two owners
// would close the same stream twice.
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
    // The open fails when the last path component is a link, so a folder replaced by a link after
    // it was listed is not entered. O_CLOEXEC keeps the descriptor out of programs started
    // meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    DIR* dir = ::fdopendir(fd);
    // fdopendir() takes over the descriptor only when it succeeds, so after a failure it must be
    // closed here or it would leak.
    if (!dir)
        ::close(fd);
    return dir;
}

bool isDotOrDotDot(const char* name) {
    // Each test runs only if the one before found a dot, so nothing is read past the terminator.
    // "..." and ".git" are ordinary names here.
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The importable extensions in the walk's byte form, and the longest of them, so most names
// are rejected without a lookup.
struct ExtensionMatcher {
    std::unordered_set<std::string> extensions;
    std::size_t longest = 0;

    ExtensionMatcher() {
        for (const QString& extension : importable()) {
            extensions.insert(extension.toStdString());
            // With the present list this ends at 4, from "jpeg", "webp" and "gltf". size() counts
            // UTF-16 units, which equals the byte count for ASCII.
            longest = std::max<std::size_t>(longest, extension.size());
        }
    }

    // Extensions are plain ASCII, so lower-casing the name's bytes compares as the text would.
    bool matches(std::string_view name) const {
        // The last dot decides: "Hero.PNG" gives "PNG", while "hero.png.import" gives "import",
        // whose 6 bytes exceed the longest extension. So a sidecar is not taken for an asset that
        // needs its own sidecar.
        const std::size_t dot = name.rfind('.');
        if (dot == std::string_view::npos)
            return false;
        const std::string_view extension = name.substr(dot + 1);
        if (extension.empty() || extension.size() > longest)
            return false;
        // The lower-casing works on a copy, since the walk still needs the name in its original
        // case to build the sidecar's name.
        std::string lower(extension);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return extensions.contains(lower);
    }
};

// One item of a listed folder. A link to a folder has isFolder false, so the walk does not descend
// into it.
struct Entry {
    std::string name;
    bool isFolder = false;
};

} // namespace

QString base() {
    return PlatformProfile::current().installFolder();
}

// The version is also the folder name below Engine, so changing it makes an already installed
// build unfindable.
EngineSpec godot3(const PlatformProfile& profile) {
    return {QStringLiteral("3.5.3-stable"), profile.godot3ZipName, 3};
}

EngineSpec godot4(const PlatformProfile& profile) {
    return {QStringLiteral("4.3-stable"), profile.godot4ZipName, 4};
}

EngineSpec spec(const ProjectInfo& info, const PlatformProfile& profile) {
    // The C# test comes first: such a project is refused whatever its config version.
    if (info.features.contains(QStringLiteral("C#")))
        throw ProcessFailure(QStringLiteral(
            "This game needs the C# (.NET) Godot build, which this app does not set up."));
    // Godot 3 projects carry config version 4, Godot 4 projects version 5.
    return info.configVersion < 5 ? godot3(profile) : godot4(profile);
}

// For Godot 4 this gives the install folder followed by "/Engine/4.3-stable". Nothing is created
// or checked here.
QString engineFolder(const EngineSpec& spec) {
    return base() + QStringLiteral("/Engine/") + spec.version;
}

std::optional<QString> executable(const EngineSpec& spec, const PlatformProfile& profile) {
    return findProgram(engineFolder(spec), profile);
}

// The profile's layout decides the search: either the program lies directly in the folder, or it
// lies in Contents/MacOS of an ".app" bundle there. A missing folder lists no names and so gives
// nothing.
std::optional<QString> findProgram(const QString& folder, const PlatformProfile& profile) {
    if (profile.engineLayout == PlatformProfile::EngineLayout::ExecutableInFolder)
        return firstExecutableIn(folder);

    QDirIterator names(folder,
                       QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (names.hasNext()) {
        const QString path = names.next();
        if (!names.fileName().endsWith(QStringLiteral(".app")))
            continue;
        // A bundle without a runnable program does not end the search; the next ".app" item is
        // tried.
        if (auto program = firstExecutableIn(path + QStringLiteral("/Contents/MacOS")))
            return program;
    }
    return std::nullopt;
}

// The spec is taken by value because the coroutine's frame then holds its own copy, which is still
// there after the suspension.
QCoro::Task<QString> expectedChecksum(EngineSpec spec, std::chrono::milliseconds timeout) {
    const QUrl url = DownloadHosts::engineChecksumsUrl(spec);
    if (!url.isValid())
        throw ProcessFailure(QStringLiteral("Bad checksum address."));
    // Comes before the fetch is created, so an exception here means that no request was made.
    DownloadHosts::ensureAllowed(url);

    QCoro::Task<QByteArray> fetch = NetworkModule::get().checksumList(url, timeout);
    const QByteArray list = co_await std::move(fetch);
    const std::optional<QString> digest = ChecksumList::digestFor(list, spec.zipName);
    // A missing entry is an error and not an empty result, so a caller cannot go on without a
    // digest to compare with.
    if (!digest)
        throw ProcessFailure(
            QStringLiteral("The checksum list has no entry for %1.").arg(spec.zipName));
    co_return *digest;
}

namespace {

// The OpenSSL digest functions, from libcrypto opened on first use (see SystemLibrary).
struct Digests {
    // decltype takes only the types from OpenSSL's headers. The calls are checked against the real
    // signatures, yet naming the functions here creates no link-time reference to the library.
    decltype(&EVP_MD_CTX_new) contextNew;
    decltype(&EVP_MD_CTX_free) contextFree;
    decltype(&EVP_sha512) sha512;
    decltype(&EVP_DigestInit_ex) init;
    decltype(&EVP_DigestUpdate) update;
    decltype(&EVP_DigestFinal_ex) final;

    static const Digests& get() {
        // The language runs this initialiser once, even with several threads calling. If it
        // throws, the next call tries again.
        static const Digests functions = [] {
            // The major version is that of the headers compiled against, because the pointer types
            // above come from those same headers.
            SystemLibrary library(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
            Digests f{};
            library.bind(f.contextNew, "EVP_MD_CTX_new");
            library.bind(f.contextFree, "EVP_MD_CTX_free");
            library.bind(f.sha512, "EVP_sha512");
            library.bind(f.init, "EVP_DigestInit_ex");
            library.bind(f.update, "EVP_DigestUpdate");
            library.bind(f.final, "EVP_DigestFinal_ex");
            return f;
        }();
        return functions;
    }
};

} // namespace

// Streams the file through one digest context, so memory use stays at one block whatever the
// file's size.
QString sha512(const QString& file) {
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw PlatformError(input.errorString());

    const Digests& evp = Digests::get();
    // The context is freed by the function from the same table that created it, also when an
    // exception leaves this function.
    std::unique_ptr<EVP_MD_CTX, decltype(evp.contextFree)> context(evp.contextNew(),
                                                                   evp.contextFree);
    if (!context || evp.init(context.get(), evp.sha512(), nullptr) != 1)
        throw PlatformError(QStringLiteral("The SHA-512 computation could not be started."));

    std::vector<char> block(hashBlockSize);
    for (;;) {
        const qint64 count = input.read(block.data(), hashBlockSize);
        // A negative count is a read error and zero is the end. Taking an error for the end would
        // yield the digest of a shortened file. A file of 150000 bytes gives counts of 65536,
        // 65536, 18928 and then 0.
        if (count < 0)
            throw PlatformError(input.errorString());
        if (count == 0)
            break;
        evp.update(context.get(), block.data(), static_cast<std::size_t>(count));
    }

    // Room for the largest digest OpenSSL supports; `length` receives the size really written, 64
    // bytes for SHA-512, which become 128 hexadecimal digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    evp.final(context.get(), digest, &length);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)).toHex());
}

// Entries must be lower-case ASCII without the dot, since ExtensionMatcher lower-cases a name's
// extension before it looks it up.
const QSet<QString>& importable() {
    static const QSet<QString> extensions{
        QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
        QStringLiteral("svg"), QStringLiteral("webp"), QStringLiteral("tga"),
        QStringLiteral("bmp"), QStringLiteral("hdr"),  QStringLiteral("exr"),
        QStringLiteral("mp3"), QStringLiteral("ogg"),  QStringLiteral("wav"),
        QStringLiteral("obj"), QStringLiteral("glb"),  QStringLiteral("gltf"),
        QStringLiteral("dae"), QStringLiteral("fbx"),  QStringLiteral("ttf"),
        QStringLiteral("otf")};
    return extensions;
}

// Walks the project folder by folder and wants "hero.png.import" beside each "hero.png". A project
// without importable assets counts as complete once one of the two marker folders exists.
bool importIsComplete(const QString& root) {
    static const ExtensionMatcher matcher;
    const std::string rootPath = QFile::encodeName(root).toStdString();
    if (!exists(rootPath + "/.import") && !exists(rootPath + "/.godot"))
        return false;

    // The root is opened with plain opendir(), so it may itself be a link, unlike the folders
    // below it. An unreadable root means incomplete, because nothing could be checked.
    const Directory rootFolder(::opendir(rootPath.c_str()));
    if (!rootFolder)
        return false;

    // Folders still to be walked; each is listed once, and its items are tested against that
    // listing as they come, so the walk stops at the first asset without its sidecar.
    std::vector<std::string> pending;
    std::vector<Entry> entries;
    // Holds views, not copies. A short string keeps its characters inside the string object, so a
    // growing `entries` would move them away from under the views.
    std::unordered_set<std::string_view> names;
    const std::string sidecarSuffix = ".import";

    // Lists one folder completely before testing, because a sidecar may be listed after its asset.
    // Subfolders are queued instead of entered, so a deep tree costs no call stack.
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
                // Some file systems leave the type unknown, so it is asked for here. Not following
                // links gives the same answer as DT_DIR would, and a failed query leaves the item
                // a non-folder.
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
        for (const Entry& entry : entries) {
            // Hidden items are neither tested nor entered, which keeps the walk out of ".import",
            // ".godot" and the like.
            if (entry.name.front() == '.')
                continue;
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
        // The path is moved out before pop_back() destroys its element. It must be a separate
        // string, since the walk may push to `pending` and reallocate it.
        const std::string path = std::move(pending.back());
        pending.pop_back();
        // A folder that cannot be read is passed over.
        const Directory folder(openFolderNoFollow(path));
        if (folder && !walkFolder(folder.get(), path))
            return false;
    }
    return true;
}

// Counts the direct items of ".import", files and folders alike. Zero stands both for an empty
// folder and for one that cannot be opened.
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
