#include "project/SaveFolder.h"

#include <array>

namespace zindle::SaveFolder {

namespace {

// Godot strips every character up to the space from both ends.
QString strippedEdges(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

QString safeFolderName(const QString& name, int engineMajor, bool allowSubfolders) {
    QString safe = name;
    // Godot 3 turns backslashes into separators first in both cases; Godot 4 only where
    // subfolders are allowed, and replaces them otherwise.
    if (allowSubfolders || engineMajor <= 3)
        safe.replace(QLatin1Char('\\'), QLatin1Char('/'));
    safe = strippedEdges(safe);
    if (!allowSubfolders && engineMajor >= 4) {
        if (safe == QLatin1StringView("."))
            return QStringLiteral("dot");
        if (safe == QLatin1StringView(".."))
            return QStringLiteral("twodots");
    }
    const std::array<QLatin1StringView, 7> replaced{QLatin1StringView(":"), QLatin1StringView("*"),
                                                    QLatin1StringView("?"), QLatin1StringView("\""),
                                                    QLatin1StringView("<"), QLatin1StringView(">"),
                                                    QLatin1StringView("|")};
    for (const QLatin1StringView part : replaced)
        safe.replace(part, QLatin1StringView("-"));
    if (allowSubfolders) {
        // No way up and out of the data folder.
        safe.replace(QLatin1StringView(".."), QLatin1StringView("-"));
    } else {
        safe.replace(QLatin1Char('/'), QLatin1Char('-'));
        safe.replace(QLatin1Char('\\'), QLatin1Char('-'));
    }
    return safe;
}

Location of(const ProjectInfo& info) {
    const int major = info.engineMajor();
    const QString name = safeFolderName(info.name, major, false);
    if (name.isEmpty()) {
        if (major <= 3)
            return {Location::Base::ProjectFolder, QString()};
        // The engine's own folder name for a project without one.
        return {Location::Base::EngineUserData, QStringLiteral("[unnamed project]")};
    }
    if (!info.useCustomUserDir)
        return {Location::Base::EngineUserData, name};
    QString custom = safeFolderName(info.customUserDirName, major, true);
    // A leading separator joins below the data folder all the same.
    while (custom.startsWith(QLatin1Char('/')))
        custom.remove(0, 1);
    return {Location::Base::DataFolder, custom.isEmpty() ? name : custom};
}

} // namespace zindle::SaveFolder
