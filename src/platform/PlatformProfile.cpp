#include "platform/PlatformProfile.h"

#include <QDir>
#include <QStandardPaths>

namespace zindle {

namespace {

const QString installFolderName = QStringLiteral("Grix Ridar 3D");

PlatformProfile makeLinux() {
    PlatformProfile p;
    p.system = PlatformProfile::System::Linux;
    p.engineLayout = PlatformProfile::EngineLayout::ExecutableInFolder;
    p.folderDisplay = PlatformProfile::FolderDisplay::FileManagerDBus;
    p.godot3ZipName = QStringLiteral("Godot_v3.5.3-stable_x11.64.zip");
    p.godot4ZipName = QStringLiteral("Godot_v4.3-stable_linux.x86_64.zip");
    p.savesRelativePath = QStringLiteral("godot/app_userdata/");
    p.childrenEndWithLauncher = true;
    p.programsListedInProc = true;
    p.revealButtonText = QStringLiteral("Show in file manager");
    p.slowComputerNote = QStringLiteral("This is a 3D game and may run slowly on older computers.");
    p.launcherNotice = QStringLiteral(
        "The game belongs to its author. This app is only a launcher: it downloads the game and "
        "the official Godot engine to your computer and starts them.");
    return p;
}

PlatformProfile makeMacOS() {
    PlatformProfile p;
    p.system = PlatformProfile::System::MacOS;
    p.engineLayout = PlatformProfile::EngineLayout::AppBundle;
    p.folderDisplay = PlatformProfile::FolderDisplay::Finder;
    p.godot3ZipName = QStringLiteral("Godot_v3.5.3-stable_osx.universal.zip");
    p.godot4ZipName = QStringLiteral("Godot_v4.3-stable_macos.universal.zip");
    p.savesRelativePath = QStringLiteral("Godot/app_userdata/");
    p.quarantineProgram = QStringLiteral("/usr/bin/xattr");
    p.quarantineArguments = {QStringLiteral("-dr"), QStringLiteral("com.apple.quarantine")};
    p.revealButtonText = QStringLiteral("Reveal in Finder");
    p.slowComputerNote = QStringLiteral("This is a 3D game and may run slowly on older Macs.");
    p.launcherNotice = QStringLiteral(
        "The game belongs to its author. This app is only a launcher: it downloads the game and "
        "the official Godot engine to your Mac and starts them.");
    return p;
}

// The home folder written as "~" where it leads a path, as people read it.
QString withTilde(const QString& path) {
    const QString home = QDir::homePath();
    if (path == home)
        return QStringLiteral("~");
    if (path.startsWith(home + QLatin1Char('/')))
        return QStringLiteral("~") + path.mid(home.size());
    return path;
}

} // namespace

PlatformProfile PlatformProfile::forSystem(System system) {
    return system == System::MacOS ? makeMacOS() : makeLinux();
}

const PlatformProfile& PlatformProfile::current() {
#ifdef Q_OS_MACOS
    static const PlatformProfile profile = forSystem(System::MacOS);
#else
    static const PlatformProfile profile = forSystem(System::Linux);
#endif
    return profile;
}

QString PlatformProfile::applicationDataFolder() const {
#ifdef Q_OS_MACOS
    const bool native = system == System::MacOS;
#else
    const bool native = system == System::Linux;
#endif
    const QString home = qEnvironmentVariable("HOME");
    if (native) {
        // With no home folder the standard location falls back to the file system's root,
        // which is no place to install a game.
        const bool dataHomeSet =
            system == System::Linux && QDir::isAbsolutePath(qEnvironmentVariable("XDG_DATA_HOME"));
        if (home.isEmpty() && !dataHomeSet)
            return QString();
        const QString found = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (!found.isEmpty())
            return found;
    }
    if (home.isEmpty())
        return QString();
    return QDir::homePath() + (system == System::MacOS
                                   ? QStringLiteral("/Library/Application Support")
                                   : QStringLiteral("/.local/share"));
}

QString PlatformProfile::noDataFolderMessage() {
    return QStringLiteral(
        "No home folder is set (HOME and XDG_DATA_HOME are empty), so 3D Zindle has "
        "no folder to keep the game in.");
}

QString PlatformProfile::installFolder() const {
    const QString data = applicationDataFolder();
    return data.isEmpty() ? QString() : data + QLatin1Char('/') + installFolderName;
}

QString PlatformProfile::savesFolder(const QString& gameName) const {
    return applicationDataFolder() + QLatin1Char('/') + savesRelativePath + gameName;
}

QString PlatformProfile::noSavesNote() const {
    // The engine's own folder, without the game's name: "Godot" or "godot".
    const QString engineFolder = applicationDataFolder() + QLatin1Char('/') +
                                 savesRelativePath.section(QLatin1Char('/'), 0, 0);
    return QStringLiteral("No save folder yet (it appears under ") + withTilde(engineFolder) +
           QStringLiteral(" after the game saves something).");
}

QString PlatformProfile::logFolder() const {
    if (system == System::MacOS)
        return QDir::homePath() + QStringLiteral("/Library/Logs/zindle");
    // The XDG state folder, which Qt 6.4 does not know yet; a relative value is to be ignored.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base =
        QDir::isAbsolutePath(state) ? state : QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/zindle");
}

QString PlatformProfile::lastRunLogFile() const {
    return logFolder() + QStringLiteral("/last-run.log");
}

QString PlatformProfile::temporaryFolder() {
    return QDir::tempPath();
}

QString PlatformProfile::settingsFile() const {
    if (system == System::MacOS)
        return QString();
    // Where the settings store keeps the organisation "zindle" and the application "zindle".
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString base =
        QDir::isAbsolutePath(config) ? config : QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/zindle/zindle.conf");
}

QString PlatformProfile::downloadsFolder() const {
    if (system == System::MacOS)
        return QDir::homePath() + QStringLiteral("/Library/Caches/zindle/downloads");
    // $XDG_CACHE_HOME, else ~/.cache; a relative value is to be ignored.
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    const QString base =
        QDir::isAbsolutePath(cache) ? cache : QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/zindle/downloads");
}

} // namespace zindle
