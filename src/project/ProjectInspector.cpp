#include "project/ProjectInspector.h"

#include "project/ProjectText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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

// Depth-first, each folder's contents right after the folder itself, in the order the file
// system lists them. Links are never followed and hidden entries (".git" and the like) are
// skipped, so a link loop or a link to "/" in a downloaded repository cannot hang or widen the
// search. Every other entry counts by its name, broken links and special files included. A
// folder that cannot be listed simply has no entries. The listing's own entry types spare a
// status call per entry, which a large repository's thousands of files would otherwise cost.
std::optional<QString> searchBelow(const QString& folder, int depth) {
    if (depth >= maxDepth)
        return listsProjectFile(folder) ? std::optional(folder) : std::nullopt;
    const std::unique_ptr<DIR, CloseDirectory> listing(
        ::opendir(QFile::encodeName(folder).constData()));
    if (!listing)
        return std::nullopt;
    const QByteArray wanted = QFile::encodeName(projectFileName);
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    while (const dirent* item = ::readdir(listing.get())) {
        const char* name = item->d_name;
        if (name[0] == '.')
            continue;
        if (wanted == name)
            return folder;
        bool isFolder = item->d_type == DT_DIR;
        if (item->d_type == DT_UNKNOWN) {
            struct stat info;
            isFolder = ::fstatat(::dirfd(listing.get()), name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISDIR(info.st_mode);
        }
        if (isFolder) {
            if (auto found = searchBelow(prefix + QFile::decodeName(name), depth + 1))
                return found;
        }
    }
    return std::nullopt;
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

} // namespace

std::optional<QString> findProjectRoot(const QString& folder) {
    if (QFileInfo::exists(QDir(folder).filePath(projectFileName)))
        return folder;
    return searchBelow(QDir(folder).path(), 1);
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
    const QString text = ProjectText::readFile(root, projectFileName).value_or(QString());

    ProjectInfo info;
    info.configVersion =
        ProjectText::wholeNumber(value(QStringLiteral("config_version"), text).value_or(QString()))
            .value_or(4);
    info.name = withoutQuotesAndSpaces(
        value(QStringLiteral("config/name"), text).value_or(QStringLiteral("Grix")));
    info.features = value(QStringLiteral("config/features"), text).value_or(QString());
    info.mainScene =
        withoutQuotesAndSpaces(value(QStringLiteral("run/main_scene"), text).value_or(QString()));
    info.hasSubmodules = QFileInfo::exists(QDir(root).filePath(QStringLiteral(".gitmodules")));
    info.licenseName = licenseSummary(root);
    info.oneLiner = firstSentence(readReadme(root));
    info.controls = parseControls(text, info.engineMajor());
    info.root = root;
    return info;
}

} // namespace zindle::ProjectInspector
