#include "project/ProjectInspector.h"

#include "platform/ByteCountFormatter.h"
#include "process/ProcessFailure.h"
#include "project/ProjectFolders.h"
#include "project/ProjectText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zindle::ProjectInspector {

namespace {

const QString projectFileName = QStringLiteral("project.godot");

// Entries deeper than this are neither tested nor entered; the project file may sit at most
// three folders below the folder searched.
constexpr int maxDepth = 4;

struct CloseDirectory {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// Whether `folder` can be listed and lists an entry named exactly like the project file. In
// the deepest folders the name is all the walk looks for, so a status call answers for nearly
// all of them without reading their listings (a large project's thousands of files); only when
// it finds something is the listing read, so that the exact name decides also on file systems
// that ignore letter case.
bool listsProjectFile(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const QByteArray wanted = QFile::encodeName(projectFileName);
    struct stat info;
    if (::fstatat(fd, wanted.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        ::close(fd);
        return false;
    }
    const std::unique_ptr<DIR, CloseDirectory> listing(::fdopendir(fd));
    if (!listing) {
        ::close(fd);
        return false;
    }
    while (const dirent* item = ::readdir(listing.get())) {
        if (wanted == item->d_name)
            return true;
    }
    return false;
}

// The folders directly below `folder` that the search enters, sorted by name: links are never
// followed and hidden entries (".git" and the like) are skipped, so a link loop or a link to "/"
// in a downloaded repository cannot hang or widen the search. Sets `holdsProjectFile` when an
// entry of the project file's name is listed; every entry counts by its name, broken links and
// special files included. A folder that cannot be listed simply has no entries. The listing's
// own entry types spare a status call per entry, which a large repository's thousands of files
// would otherwise cost.
QStringList foldersBelow(const QString& folder, bool& holdsProjectFile) {
    holdsProjectFile = false;
    const std::unique_ptr<DIR, CloseDirectory> listing(
        ::opendir(QFile::encodeName(folder).constData()));
    if (!listing)
        return {};
    const QByteArray wanted = QFile::encodeName(projectFileName);
    std::vector<QByteArray> names;
    while (const dirent* item = ::readdir(listing.get())) {
        const char* name = item->d_name;
        if (name[0] == '.')
            continue;
        if (wanted == name) {
            holdsProjectFile = true;
            return {};
        }
        bool isFolder = item->d_type == DT_DIR;
        if (item->d_type == DT_UNKNOWN) {
            struct stat info;
            isFolder = ::fstatat(::dirfd(listing.get()), name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISDIR(info.st_mode);
        }
        if (isFolder)
            names.emplace_back(name);
    }
    // By the names' bytes, so the order is the same on every file system.
    std::sort(names.begin(), names.end());
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QStringList folders;
    folders.reserve(qsizetype(names.size()));
    for (const QByteArray& name : names)
        folders.append(prefix + QFile::decodeName(name));
    return folders;
}

// Level by level, each level's folders in name order: the shallowest folder that holds the
// project file wins, and among folders at the same depth the first by name, whatever order the
// file system lists them in, so a decoy deep inside the project cannot shadow its real root.
std::optional<QString> searchBelow(const QString& folder) {
    QStringList level{folder};
    for (int depth = 1; depth <= maxDepth && !level.isEmpty(); ++depth) {
        QStringList next;
        for (const QString& candidate : level) {
            if (depth == maxDepth) {
                if (listsProjectFile(candidate))
                    return candidate;
                continue;
            }
            bool holdsProjectFile = false;
            const QStringList below = foldersBelow(candidate, holdsProjectFile);
            if (holdsProjectFile)
                return candidate;
            next.append(below);
        }
        level = std::move(next);
    }
    return std::nullopt;
}

bool hasSuffix(const QString& name, QLatin1String suffix) {
    return name.endsWith(suffix, Qt::CaseInsensitive);
}

// A C# solution or project file at the root, and a C# script anywhere in the project, in the
// folders the engine reads: the build without C# cannot load such a game's scripts. The walk
// stops at the first script.
bool holdsCSharpScripts(const QString& root) {
    const QStringList rootFiles = QDir(root).entryList(QDir::Files | QDir::Hidden);
    const bool solution = std::any_of(rootFiles.begin(), rootFiles.end(), [](const QString& name) {
        return hasSuffix(name, QLatin1String(".csproj")) || hasSuffix(name, QLatin1String(".sln"));
    });
    if (!solution)
        return false;
    QStringList pending{root};
    while (!pending.isEmpty()) {
        const QString folder = pending.takeLast();
        // Hidden items are left out, as the engine leaves them; links are not followed.
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        for (const QFileInfo& entry : entries) {
            if (entry.isSymLink())
                continue;
            if (entry.isDir()) {
                if (!ProjectFolders::engineSkips(entry.filePath()))
                    pending.append(entry.filePath());
            } else if (hasSuffix(entry.fileName(), QLatin1String(".cs"))) {
                return true;
            }
        }
    }
    return false;
}

QString withoutQuotesAndSpaces(const QString& text) {
    const auto isQuoteOrSpace = [](QChar c) { return c == u'"' || c == u' '; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isQuoteOrSpace(text.at(begin)))
        ++begin;
    while (end > begin && isQuoteOrSpace(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

QString withoutSpaces(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

std::optional<QString> findProjectRoot(const QString& folder) {
    if (QFileInfo::exists(QDir(folder).filePath(projectFileName)))
        return folder;
    return searchBelow(QDir(folder).path());
}

QString requireProjectRoot(const QString& download) {
    if (const std::optional<QString> root = findProjectRoot(download))
        return *root;
    throw ProcessFailure(QCoreApplication::translate(
                             "Project", "The downloaded game has no project.godot file at most %1 "
                                        "folders down in its archive; the launcher looks no "
                                        "deeper.")
                             .arg(maxDepth - 1));
}

std::optional<QString> value(const QString& key, const QString& text) {
    const QString prefix = key + QLatin1Char('=');
    for (const QString& line : ProjectText::lines(text, ProjectText::EmptyLines::Drop)) {
        if (line.startsWith(prefix))
            return line.sliced(prefix.size());
    }
    return std::nullopt;
}

ProjectInfo inspect(const QString& root) {
    // The defaults would choose an engine for a project nobody has read.
    if (ProjectText::isTooLarge(root, projectFileName))
        throw ProcessFailure(QCoreApplication::translate(
                                 "Project", "The game's project file (project.godot) is too large "
                                            "to read: %1, more than the 16 MiB limit.")
                                 .arg(ByteCountFormatter::format(
                                     QFileInfo(QDir(root).filePath(projectFileName)).size())));
    // Keys and section names are ASCII: a stray byte elsewhere leaves them readable.
    const std::optional<QByteArray> bytes = ProjectText::readBytes(root, projectFileName);
    if (!bytes)
        throw ProcessFailure(QCoreApplication::translate(
            "Project",
            "The game's project file (project.godot) cannot be read: it is not a regular file "
            "inside the game's folder, or the system refused to read it."));
    ProjectInfo info = fromProjectText(ProjectText::decodeWhatCanBeDecoded(*bytes));
    info.csharpScripts = holdsCSharpScripts(root);
    info.hasSubmodules = QFileInfo::exists(QDir(root).filePath(QStringLiteral(".gitmodules")));
    info.licenseName = licenseSummary(root);
    info.oneLiner = oneLiner(root);
    info.root = root;
    return info;
}

ProjectInfo fromProjectText(const QString& text) {
    ProjectInfo info;
    const std::optional<QString> configVersion = value(QStringLiteral("config_version"), text);
    if (configVersion && configVersion->contains(QChar::ReplacementCharacter))
        throw ProcessFailure(QCoreApplication::translate(
            "Project", "The game's project file (project.godot) gives its config_version in bytes "
                       "that are not text."));
    info.configVersion = ProjectText::wholeNumber(configVersion.value_or(QString())).value_or(4);
    // Quotes that belong to the name are kept, so that its save folder is named as the
    // engine names it.
    info.name = withoutSpaces(ProjectText::godotString(
        value(QStringLiteral("config/name"), text).value_or(QStringLiteral("Grix"))));
    info.useCustomUserDir =
        value(QStringLiteral("config/use_custom_user_dir"), text).value_or(QString()).trimmed() ==
        QLatin1StringView("true");
    info.customUserDirName = ProjectText::godotString(
        value(QStringLiteral("config/custom_user_dir_name"), text).value_or(QString()));
    info.features = value(QStringLiteral("config/features"), text).value_or(QString());
    info.mainScene =
        withoutQuotesAndSpaces(value(QStringLiteral("run/main_scene"), text).value_or(QString()));
    info.controls = parseControls(text, info.engineMajor());
    return info;
}

} // namespace zindle::ProjectInspector
