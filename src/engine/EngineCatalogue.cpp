#include "engine/EngineManager.h"

#include "platform/InstallLayout.h"
#include "process/ProcessFailure.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace zindle::EngineManager {

namespace {

// A regular file that the current user may run; a link is never one, so the program that runs
// is always the one unpacked here and not whatever a link in the archive points to.
bool isExecutableFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info;
    return ::lstat(native.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(native.constData(), X_OK) == 0;
}

// A folder itself, not a link to one.
bool isRealFolder(const QString& path) {
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The first executable file directly in `folder`, in the order the file system lists it.
std::optional<QString> firstExecutableIn(const QString& folder) {
    QDirIterator names(folder,
                       QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (names.hasNext()) {
        const QString path = names.next();
        if (isExecutableFile(path))
            return path;
    }
    return std::nullopt;
}

} // namespace

QString base() {
    return InstallLayout::installFolder();
}

EngineSpec godot3(const PlatformProfile& profile) {
    return {QStringLiteral("3.5.3-stable"), profile.godot3ZipName, 3};
}

EngineSpec godot4(const PlatformProfile& profile) {
    return {QStringLiteral("4.3-stable"), profile.godot4ZipName, 4};
}

EngineSpec spec(const ProjectInfo& info, const PlatformProfile& profile) {
    // The C# test comes first: such a project is refused whatever its config version. Godot 4
    // names C# among the project's features; a Godot 3 project is known by its files.
    if (info.features.contains(QStringLiteral("C#")) || info.csharpScripts)
        throw ProcessFailure(QCoreApplication::translate(
            "Engine",
            "This game needs the C# (.NET) Godot build, which this app does not set up."));
    return info.engineMajor() <= 3 ? godot3(profile) : godot4(profile);
}

QString engineFolder(const EngineSpec& spec) {
    return InstallLayout::engineFolder(spec.version);
}

std::optional<QString> executable(const EngineSpec& spec, const PlatformProfile& profile) {
    return findProgram(engineFolder(spec), profile);
}

std::optional<QString> findProgram(const QString& folder, const PlatformProfile& profile) {
    // Every folder on the way to the program is a real one inside the engine folder.
    if (!isRealFolder(folder))
        return std::nullopt;
    if (profile.engineLayout == PlatformProfile::EngineLayout::ExecutableInFolder)
        return firstExecutableIn(folder);

    QDirIterator names(folder,
                       QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (names.hasNext()) {
        const QString path = names.next();
        if (!names.fileName().endsWith(QStringLiteral(".app")) || !isRealFolder(path) ||
            !isRealFolder(path + QStringLiteral("/Contents")) ||
            !isRealFolder(path + QStringLiteral("/Contents/MacOS")))
            continue;
        if (auto program = firstExecutableIn(path + QStringLiteral("/Contents/MacOS")))
            return program;
    }
    return std::nullopt;
}

} // namespace zindle::EngineManager
