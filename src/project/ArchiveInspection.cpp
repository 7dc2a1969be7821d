#include "project/ProjectInspector.h"

#include "download/ArchiveEntries.h"
#include "project/ProjectText.h"

#include <QFile>

#include <map>
#include <vector>

namespace zindle::ProjectInspector {

namespace {

using Entry = ArchiveEntries::Entry;
using Kind = Entry::Kind;

const QByteArray projectFile = QByteArrayLiteral("project.godot");

// The folders the unpacking of an archive makes, each with what it holds by name; the archive's
// top is "". Names sort by their bytes, as the search on disk sorts them.
using Tree = std::map<QByteArray, std::map<QByteArray, Kind>>;

bool isPlain(const QByteArray& path) {
    if (path.isEmpty() || path.startsWith('/'))
        return false;
    for (const QByteArray& part : path.split('/'))
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    return true;
}

QByteArray joined(const QByteArray& folder, const QByteArray& name) {
    return folder.isEmpty() ? name : folder + '/' + name;
}

// Adds `name` to `folder` as `kind`; false when that contradicts what the folder holds
// already: a folder may be named again (an entry of its own after one inside it), a file may not.
bool add(Tree& tree, const QByteArray& folder, const QByteArray& name, Kind kind) {
    const auto [item, added] = tree[folder].emplace(name, kind);
    if (!added && (item->second != Kind::folder || kind != Kind::folder))
        return false;
    if (kind == Kind::folder)
        tree[joined(folder, name)];
    return true;
}

// The tree of `entries`, or nothing when what the unpacking makes of them is in any doubt: the
// engines' rules for links are left to the files on disk.
std::optional<Tree> treeOf(const QList<Entry>& entries) {
    Tree tree{{QByteArray(), {}}};
    for (const Entry& entry : entries) {
        if ((entry.kind != Kind::file && entry.kind != Kind::folder) || !isPlain(entry.name))
            return std::nullopt;
        const QList<QByteArray> parts = entry.name.split('/');
        QByteArray folder;
        for (qsizetype n = 0; n + 1 < parts.size(); ++n) {
            if (!add(tree, folder, parts[n], Kind::folder))
                return std::nullopt;
            folder = joined(folder, parts[n]);
        }
        if (!add(tree, folder, parts.last(), entry.kind))
            return std::nullopt;
    }
    return tree;
}

// As findProjectRoot() searches the unpacked folder: level by level down to three folders below
// the top, each level's folders in name order, hidden ones not entered.
std::optional<QByteArray> rootOf(const Tree& tree) {
    constexpr int maxDepth = 4;
    std::vector<QByteArray> level{QByteArray()};
    for (int depth = 1; depth <= maxDepth && !level.empty(); ++depth) {
        std::vector<QByteArray> next;
        for (const QByteArray& candidate : level) {
            const auto& items = tree.at(candidate);
            if (items.count(projectFile))
                return candidate;
            for (const auto& [name, kind] : items)
                if (kind == Kind::folder && !name.startsWith('.'))
                    next.push_back(joined(candidate, name));
        }
        level = std::move(next);
    }
    return std::nullopt;
}

bool hasSuffix(const QByteArray& name, QLatin1String suffix) {
    return QFile::decodeName(name).endsWith(suffix, Qt::CaseInsensitive);
}

// As inspect() looks for C# on disk: a solution or project file at the root, then a script in
// any folder the engine reads (ProjectFolders' rules), hidden items left out.
bool holdsCSharpScripts(const Tree& tree, const QByteArray& root) {
    const auto& rootItems = tree.at(root);
    const bool solution = std::any_of(rootItems.begin(), rootItems.end(), [](const auto& item) {
        return item.second == Kind::file && (hasSuffix(item.first, QLatin1String(".csproj")) ||
                                             hasSuffix(item.first, QLatin1String(".sln")));
    });
    if (!solution)
        return false;
    const auto engineSkips = [&tree](const QByteArray& folder) {
        const auto& items = tree.at(folder);
        return items.count(QByteArrayLiteral(".gdignore")) || items.count(projectFile);
    };
    std::vector<QByteArray> pending{root};
    while (!pending.empty()) {
        const QByteArray folder = pending.back();
        pending.pop_back();
        for (const auto& [name, kind] : tree.at(folder)) {
            if (name.startsWith('.'))
                continue;
            const QByteArray path = joined(folder, name);
            if (kind == Kind::folder) {
                if (!engineSkips(path))
                    pending.push_back(path);
            } else if (hasSuffix(name, QLatin1String(".cs"))) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::optional<ProjectInfo> inspectArchive(const QString& archive) {
    const std::optional<QList<Entry>> entries = ArchiveEntries::list(archive);
    if (!entries)
        return std::nullopt;
    const std::optional<Tree> tree = treeOf(*entries);
    if (!tree)
        return std::nullopt;
    const std::optional<QByteArray> root = rootOf(*tree);
    if (!root || tree->at(*root).at(projectFile) != Kind::file)
        return std::nullopt;
    const std::optional<QByteArray> bytes =
        ArchiveEntries::read(archive, joined(*root, projectFile), ProjectText::maxFileSize);
    if (!bytes)
        return std::nullopt;
    ProjectInfo info = fromProjectText(ProjectText::decodeWhatCanBeDecoded(*bytes));
    info.csharpScripts = holdsCSharpScripts(*tree, *root);
    info.root = QFile::decodeName(*root);
    return info;
}

} // namespace zindle::ProjectInspector
