#include "project/ProjectInspector.h"

#include "project/ProjectText.h"

#include <QDir>
#include <QFileInfo>

namespace zindle::ProjectInspector {

namespace {

const QString projectFileName = QStringLiteral("project.godot");

// Entries deeper than this are neither tested nor entered; the project file may sit at most
// three folders below the folder searched.
constexpr int maxDepth = 4;

// Depth-first, each folder's contents right after the folder itself. Links are never followed
// and hidden entries (".git" and the like; the listing leaves them out without QDir::Hidden)
// are skipped, so a link loop or a link to "/" in a downloaded repository cannot hang or widen
// the search. QDir::System keeps broken links and other special entries, whose names count
// too. A folder that cannot be listed simply has no entries.
std::optional<QString> searchBelow(const QString& folder, int depth) {
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == projectFileName)
            return folder;
        if (depth < maxDepth && entry.isDir() && !entry.isSymLink()) {
            if (auto found = searchBelow(entry.filePath(), depth + 1))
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
    info.controls = parseControls(text);
    info.root = root;
    return info;
}

} // namespace zindle::ProjectInspector
