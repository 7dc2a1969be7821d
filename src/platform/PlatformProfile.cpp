/*
 * Builds the profile of one system, Linux or macOS, and works out from it the texts and per-user
 * paths that differ between the two. current() makes the profile of the build's own system once,
 * while forSystem() can make either on any build. Under the Linux profile each folder comes from
 * userFolder(), which tries the folder's own variable and then HOME; the macOS profile builds on
 * the home folder. An empty path stands for a folder that cannot be named, and
 * missingFolderMessage() turns the first such gap into a text for the user.
 */
#include "platform/PlatformProfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <optional>

namespace zindle {

namespace {

// Part of the path on disk: with another name here, installFolder() would no longer point at a
// game that is already installed.
const QString installFolderName = QStringLiteral("Grix Ridar 3D");

PlatformProfile makeLinux() {
    PlatformProfile p;
    p.system = PlatformProfile::System::Linux;
    p.engineLayout = PlatformProfile::EngineLayout::ExecutableInFolder;
    p.folderDisplay = PlatformProfile::FolderDisplay::FileManagerDBus;
    p.godot3ZipName = QStringLiteral("Godot_v3.5.3-stable_x11.64.zip");
    p.godot4ZipName = QStringLiteral("Godot_v4.3-stable_linux.x86_64.zip");
    // The case matters on a case-sensitive file system: this one starts with a small "g", the
    // macOS one with a capital.
    p.savesRelativePath = QStringLiteral("godot/app_userdata/");
    // Lets RunningPrograms::startedFrom() search /proc; the macOS profile keeps the default false,
    // for which that function returns an empty list.
    p.programsListedInProc = true;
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
    // "-d" deletes the named attribute and "-r" does so for everything below the folder, whose
    // path has to follow as the last argument.
    p.quarantineArguments = {QStringLiteral("-dr"), QStringLiteral("com.apple.quarantine")};
    p.settingsInSystemStore = true;
    return p;
}

// A folder named by the environment variable `name`: nothing when it is unset or relative (such a
// value is to be ignored), and an empty name when its bytes do not survive the conversion to a
// name of the file system: a path built on it would lead to another folder.
std::optional<QString> environmentFolder(const char* name) {
    // Kept as raw bytes so that the converted name can be checked against them below.
    const QByteArray bytes = qgetenv(name);
    const QString folder = QFile::decodeName(bytes);
    if (bytes.isEmpty() || !QDir::isAbsolutePath(folder))
        return std::nullopt;
    // Converts back and compares. In a UTF-8 locale a lone byte FF decodes to the replacement
    // character, which encodes as EF BF BD, so the bytes differ and the result is a present but
    // empty name. That is distinct from nullopt, which lets the caller go on to HOME.
    return QFile::encodeName(folder) == bytes ? folder : QString();
}

// The folder of its own variable, else `belowHome` in the home folder; empty when neither
// names one that can be used.
QString userFolder(const char* variable, const QString& belowHome) {
    // Tests whether there is a value, not whether it is empty: a variable whose bytes cannot be
    // converted ends the search here with an empty name, and HOME is not tried in its place.
    if (const std::optional<QString> own = environmentFolder(variable))
        return *own;
    const std::optional<QString> home = environmentFolder("HOME");
    // `belowHome` brings its own leading slash: HOME=/home/u with "/.cache" gives
    // "/home/u/.cache". The variable's own folder is returned above without that suffix.
    return home && !home->isEmpty() ? *home + belowHome : QString();
}

// Both values go into one arg() call, so a "%" sequence inside the first is not taken for a place
// to fill.
QString noFolderMessage(const char* variable, const QString& purpose) {
    return QCoreApplication::translate("Folders",
                                       "No home folder is set (HOME and %1 are empty or cannot be "
                                       "used), so 3D Zindle has no folder to keep %2 in.")
        .arg(QLatin1String(variable), purpose);
}

// The home folder written as "~" where it leads a path, as people read it.
QString withTilde(const QString& path) {
    const QString home = QDir::homePath();
    if (path == home)
        return QStringLiteral("~");
    // The added slash keeps a neighbour from matching: with the home folder /home/u, /home/u2/x
    // stays as it is, while /home/u/.local becomes "~/.local".
    if (path.startsWith(home + QLatin1Char('/')))
        return QStringLiteral("~") + path.mid(home.size());
    return path;
}

} // namespace

PlatformProfile PlatformProfile::forSystem(System system) {
    return system == System::MacOS ? makeMacOS() : makeLinux();
}

// This text and the two below follow the profile's `system`, not the build, so either wording can
// be had on either system.
QString PlatformProfile::revealButtonText() const {
    return system == System::MacOS ? QCoreApplication::translate("Folders", "Reveal in Finder")
                                   : QCoreApplication::translate("Folders", "Show in file manager");
}

QString PlatformProfile::slowComputerNote() const {
    return system == System::MacOS
               ? QCoreApplication::translate("Game",
                                             "This is a 3D game and may run slowly on older Macs.")
               : QCoreApplication::translate(
                     "Game", "This is a 3D game and may run slowly on older computers.");
}

QString PlatformProfile::launcherNotice() const {
    return system == System::MacOS
               ? QCoreApplication::translate(
                     "About", "The game belongs to its author. This app is only a launcher: it "
                              "downloads the game and the official Godot engine to your Mac and "
                              "starts them.")
               : QCoreApplication::translate(
                     "About", "The game belongs to its author. This app is only a launcher: it "
                              "downloads the game and the official Godot engine to your computer "
                              "and starts them.");
}

const PlatformProfile& PlatformProfile::current() {
#ifdef Q_OS_MACOS
    // Built on the first call, which C++ makes safe between threads, and kept until the program
    // ends, so callers may hold on to the reference.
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
    // Never the standard location, which falls back to the file system's root without a home
    // folder and takes the variables' bytes through a lossy conversion.
    if (system == System::Linux)
        return userFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
    const QString home = qEnvironmentVariable("HOME");
    // Qt answers for the system it was built for, so it is asked only when the profile describes
    // that same system. A macOS profile on a Linux build gets the path put together below.
    if (native) {
        const QString found = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (!home.isEmpty() && !found.isEmpty())
            return found;
    }
    // Without this check QDir::homePath() would answer with the root folder, and the data folder
    // would become "/Library/Application Support".
    if (home.isEmpty())
        return QString();
    return QDir::homePath() + (system == System::MacOS
                                   ? QStringLiteral("/Library/Application Support")
                                   : QStringLiteral("/.local/share"));
}

QString PlatformProfile::noDataFolderMessage() {
    return noFolderMessage("XDG_DATA_HOME", QCoreApplication::translate("Folders", "the game"));
}

// Reports one gap at a time, in the order data, downloads, log, settings. With HOME unset and only
// XDG_DATA_HOME=/data given, the data folder is found and the message names XDG_CACHE_HOME.
std::optional<QString> PlatformProfile::missingFolderMessage() const {
    if (applicationDataFolder().isEmpty())
        return noDataFolderMessage();
    // Has to come before the checks below: under the macOS profile settingsFile() is empty by
    // design, which they would report as a missing folder.
    if (system != System::Linux)
        return std::nullopt;
    if (downloadsFolder().isEmpty())
        return noFolderMessage("XDG_CACHE_HOME",
                               QCoreApplication::translate("Folders", "its downloads"));
    if (logFolder().isEmpty())
        return noFolderMessage("XDG_STATE_HOME", QCoreApplication::translate("Folders", "its log"));
    if (settingsFile().isEmpty())
        return noFolderMessage("XDG_CONFIG_HOME",
                               QCoreApplication::translate("Folders", "its settings"));
    return std::nullopt;
}

// Passes emptiness on; otherwise a missing data folder would yield "/Grix Ridar 3D", a path in the
// root folder.
QString PlatformProfile::installFolder() const {
    const QString data = applicationDataFolder();
    return data.isEmpty() ? QString() : data + QLatin1Char('/') + installFolderName;
}

// `savesRelativePath` ends in a slash, so the game's name follows directly, as in
// /home/u/.local/share/godot/app_userdata/Name.
QString PlatformProfile::savesFolder(const QString& gameName) const {
    return applicationDataFolder() + QLatin1Char('/') + savesRelativePath + gameName;
}

// section() takes the part before the first slash, "godot" out of "godot/app_userdata/", so the
// note reads "~/.local/share/godot" for a data folder in its usual place.
QString PlatformProfile::noSavesNote() const {
    // The engine's own folder, without the game's name: "Godot" or "godot".
    const QString engineFolder = applicationDataFolder() + QLatin1Char('/') +
                                 savesRelativePath.section(QLatin1Char('/'), 0, 0);
    return QCoreApplication::translate(
               "Folders",
               "No save folder yet (it appears under %1 after the game saves something).")
        .arg(withTilde(engineFolder));
}

QString PlatformProfile::logFolder() const {
    if (system == System::MacOS)
        return QDir::homePath() + QStringLiteral("/Library/Logs/zindle");
    // The XDG state folder, which Qt 6.4 does not know yet.
    const QString base = userFolder("XDG_STATE_HOME", QStringLiteral("/.local/state"));
    return base.isEmpty() ? QString() : base + QStringLiteral("/zindle");
}

// Empty when there is no log folder, so that no caller is handed "/last-run.log".
QString PlatformProfile::lastRunLogFile() const {
    const QString folder = logFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/last-run.log");
}

// Empty has two meanings: under the macOS profile the settings live in the system's store, under
// the Linux one no folder could be named.
QString PlatformProfile::settingsFile() const {
    if (system == System::MacOS)
        return QString();
    // Where the settings store keeps the organisation "zindle" and the application "zindle".
    const QString base = userFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"));
    return base.isEmpty() ? QString() : base + QStringLiteral("/zindle/zindle.conf");
}

// XDG_CACHE_HOME=/c gives /c/zindle/downloads, while HOME=/home/u alone gives
// /home/u/.cache/zindle/downloads.
QString PlatformProfile::downloadsFolder() const {
    if (system == System::MacOS)
        return QDir::homePath() + QStringLiteral("/Library/Caches/zindle/downloads");
    const QString base = userFolder("XDG_CACHE_HOME", QStringLiteral("/.cache"));
    return base.isEmpty() ? QString() : base + QStringLiteral("/zindle/downloads");
}

} // namespace zindle
