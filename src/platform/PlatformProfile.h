#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zindle {

// Everything that differs between the systems the launcher knows. One profile is chosen at
// start-up for the running system; tests construct either one. Nothing else in the code asks
// which system it runs on.
struct PlatformProfile {
    enum class System { Linux, MacOS };

    // How the program of an unpacked engine archive is found in Engine/{version}.
    enum class EngineLayout {
        ExecutableInFolder, // the first executable regular file directly in the folder
        AppBundle,          // the first executable in the first "*.app"/Contents/MacOS
    };

    // How a folder is shown to the user.
    enum class FolderDisplay {
        FileManagerDBus, // org.freedesktop.FileManager1 ShowItems, else open the folder
        Finder,
    };

    System system = System::Linux;
    EngineLayout engineLayout = EngineLayout::ExecutableInFolder;
    FolderDisplay folderDisplay = FolderDisplay::FileManagerDBus;

    QString godot3ZipName;
    QString godot4ZipName;

    // The folder inside the application data folder where the engine keeps user data; the
    // game's name is appended to it.
    QString savesRelativePath;

    // The program and leading arguments that remove the download-warning mark from a folder
    // (the folder's path is appended); empty where the system has no such mark.
    QString quarantineProgram;
    QStringList quarantineArguments;

    // Whether the running programs can be listed through /proc, which tells whether one was
    // started from the install folder.
    bool programsListedInProc = false;
    // Whether the settings live in a store of the system's own rather than in settingsFile().
    bool settingsInSystemStore = false;

    // The few texts that name the system's own things, in the user's language.
    QString revealButtonText() const;
    QString slowComputerNote() const;
    QString launcherNotice() const;

    static PlatformProfile forSystem(System system);
    // The profile of the system the launcher was built for.
    static const PlatformProfile& current();

    // The per-user folders below are computed afresh on every call, each from its own
    // environment variable or else from HOME, taken as the file system's bytes; each is empty
    // when neither names a folder that can be used (unset, relative, or bytes that are not a
    // name this system can convert without loss).

    // The per-user application data folder.
    QString applicationDataFolder() const;
    // What the launcher says when there is no application data folder.
    static QString noDataFolderMessage();
    // What the launcher says when one of the folders it uses is missing; nothing when all are
    // there.
    std::optional<QString> missingFolderMessage() const;
    // The install folder "Grix Ridar 3D" inside the application data folder; empty when there
    // is no application data folder.
    QString installFolder() const;
    // The engine's user-data folder of the game called `gameName`.
    QString savesFolder(const QString& gameName) const;
    // The note shown while the game has no save folder, naming where the engine will make it.
    QString noSavesNote() const;
    // The folder of the launcher's own logs, and the file that keeps the last run's log.
    QString logFolder() const;
    QString lastRunLogFile() const;
    // The file that holds the settings (where they do not live in a store of the system's own:
    // see settingsInSystemStore).
    QString settingsFile() const;
    // Where downloads in progress are kept between runs, in the user's cache folder.
    QString downloadsFolder() const;
};

} // namespace zindle
