// A stand-in for the Godot program. It accepts the command lines the launcher uses:
//   --headless --import --path P --quit   imports every asset into P/.godot/imported, as
//                                         Godot 4 does (fonts included)
//   --editor --path P                     imports into P/.import a few assets at a time, as
//                                         Godot 3 does (fonts are not imported), then stays up
//                                         until it is terminated
// Each import writes the files the real engines write (GodotImportFiles.h). Like the real
// engines, both pass over hidden items and folders that hold a ".gdignore" or a project of
// their own, and import only the assets whose import is missing or out of date.
//   --path P (--windowed|--fullscreen) [--resolution WxH]
//                                         plays: prints its arguments, runs, exits
// The test chooses the rest through environment variables (the launcher passes them on):
//   FAKE_GODOT_CALLS             file to which every command line is appended, one per line
//   FAKE_GODOT_STARTS            file to which every start appends the SHA-256 of the program's
//                                own file, one per line
//   FAKE_GODOT_IMPORT_EXIT       exit code of a headless import (0)
//   FAKE_GODOT_IMPORT_INCOMPLETE "1": leave one asset without its sidecar
//   FAKE_GODOT_IMPORT_SKIP_FONTS "1": the headless import writes no sidecar for fonts
//   FAKE_GODOT_IMPORT_MS         how long a headless import takes (0)
//   FAKE_GODOT_EDITOR_BATCH      sidecars written per step of the editor (2)
//   FAKE_GODOT_EDITOR_STEP_MS    pause between the editor's steps (100)
//   FAKE_GODOT_EDITOR_IMPORT_MS  how long after an asset's sidecar the editor writes its
//                                imported file (0: in the same step), as a large asset takes
//   FAKE_GODOT_EDITOR_EXIT_MS    the editor closes itself after this long (never)
//   FAKE_GODOT_EDITOR_AFTER      files the editor writes into its cache folder, one a step, once
//                                every asset is imported, as it writes ones the launcher does
//                                not check (0)
//   FAKE_GODOT_PLAY_MS           how long the game runs (1000)
//   FAKE_GODOT_PLAY_EXIT         the game's exit code (0)
//   FAKE_GODOT_PLAY_SIGNAL       the game dies by this signal instead of exiting
//   FAKE_GODOT_PLAY_LINES        extra numbered lines the game prints (0)
//   FAKE_GODOT_SAVE              "1": the game writes a file into its user-data folder
//   FAKE_GODOT_HELPER            file into which the game writes the process id of a helper
//                                it starts (a long sleep) before it plays
// Like the real engine, it makes the project folder its working folder.

#include "GodotImportFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <unistd.h>

namespace {

int envInt(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariable(name).toInt(&ok);
    return ok ? value : fallback;
}

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

bool isFont(const QFileInfo& entry) {
    const QString suffix = entry.suffix().toLower();
    return suffix == QLatin1String("ttf") || suffix == QLatin1String("otf");
}

namespace ImportFiles = zindle::test::GodotImportFiles;

// Every asset below `folder` whose import is missing or out of date, by its path relative to
// `root`, in no particular order.
void collectAssets(const QString& root, const QString& folder, int major, QStringList& found) {
    static const QStringList extensions = {
        QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
        QStringLiteral("svg"), QStringLiteral("webp"), QStringLiteral("tga"),
        QStringLiteral("bmp"), QStringLiteral("hdr"),  QStringLiteral("exr"),
        QStringLiteral("mp3"), QStringLiteral("ogg"),  QStringLiteral("wav"),
        QStringLiteral("obj"), QStringLiteral("glb"),  QStringLiteral("gltf"),
        QStringLiteral("dae"), QStringLiteral("fbx"),  QStringLiteral("ttf"),
        QStringLiteral("otf")};
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isDir()) {
            const bool skipped =
                QFileInfo::exists(entry.filePath() + QStringLiteral("/.gdignore")) ||
                QFileInfo::exists(entry.filePath() + QStringLiteral("/project.godot"));
            if (!skipped && !entry.isSymLink())
                collectAssets(root, entry.filePath(), major, found);
            continue;
        }
        const QString relative = QDir(root).relativeFilePath(entry.filePath());
        if (extensions.contains(entry.suffix().toLower()) && !(major <= 3 && isFont(entry)) &&
            !ImportFiles::isImported(root, relative, major))
            found << relative;
    }
}

QStringList assetsToImport(const QString& root, int major) {
    QStringList found;
    collectAssets(root, root, major, found);
    found.sort();
    return found;
}

QString projectName(const QString& root) {
    QFile file(root + QStringLiteral("/project.godot"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("grix");
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("config/name="))
            return QString::fromUtf8(line.mid(12)).remove(QLatin1Char('"'));
    return QStringLiteral("grix");
}

int headlessImport(const QString& root) {
    QThread::msleep(envInt("FAKE_GODOT_IMPORT_MS", 0));
    QDir(root).mkpath(QStringLiteral(".godot/imported"));
    QStringList assets = assetsToImport(root, 4);
    if (qEnvironmentVariable("FAKE_GODOT_IMPORT_SKIP_FONTS") == QLatin1String("1"))
        assets.removeIf([](const QString& asset) { return isFont(QFileInfo(asset)); });
    if (qEnvironmentVariable("FAKE_GODOT_IMPORT_INCOMPLETE") == QLatin1String("1") &&
        !assets.isEmpty())
        assets.removeLast();
    for (const QString& asset : assets) {
        ImportFiles::writeImport(root, asset, 4);
        say(QStringLiteral("import: ") + QFileInfo(asset).fileName());
    }
    return envInt("FAKE_GODOT_IMPORT_EXIT", 0);
}

int editor(const QString& root) {
    say(QStringLiteral("editor opened"));
    QDir(root).mkpath(QStringLiteral(".import"));
    const int batch = envInt("FAKE_GODOT_EDITOR_BATCH", 2);
    const int step = envInt("FAKE_GODOT_EDITOR_STEP_MS", 100);
    const int importMs = envInt("FAKE_GODOT_EDITOR_IMPORT_MS", 0);
    const int exitAfter = envInt("FAKE_GODOT_EDITOR_EXIT_MS", -1);
    int after = envInt("FAKE_GODOT_EDITOR_AFTER", 0);
    QStringList pending = assetsToImport(root, 3);
    // Assets whose sidecar is written, with the time their imported file is due.
    QList<QPair<QString, int>> importing;
    int elapsed = 0;
    for (;;) {
        for (int i = 0; i < batch && !pending.isEmpty(); ++i) {
            const QString asset = pending.takeFirst();
            ImportFiles::writeSidecar(root, asset, 3);
            importing.append({asset, elapsed + importMs});
        }
        while (!importing.isEmpty() && importing.first().second <= elapsed)
            ImportFiles::writeImportedFiles(root, importing.takeFirst().first, 3);
        if (pending.isEmpty() && importing.isEmpty() && after > 0)
            ImportFiles::write(root + QStringLiteral("/.import/after-%1").arg(after--), "x");
        QThread::msleep(step);
        elapsed += step;
        if (exitAfter >= 0 && elapsed >= exitAfter)
            return 0;
    }
}

void startHelper(const QString& pidFile) {
    char sleep[] = "sleep";
    char seconds[] = "300";
    char* argv[] = {sleep, seconds, nullptr};
    pid_t helper = 0;
    if (::posix_spawnp(&helper, sleep, nullptr, nullptr, argv, environ) != 0)
        return;
    QFile file(pidFile);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::number(helper) + '\n');
}

int play(const QString& root, const QStringList& args) {
    say(QStringLiteral("fake godot playing: ") + args.join(QLatin1Char(' ')));
    if (const QString helper = qEnvironmentVariable("FAKE_GODOT_HELPER"); !helper.isEmpty())
        startHelper(helper);
    std::fputs("fake godot warning on stderr\n", stderr);
    const int lines = envInt("FAKE_GODOT_PLAY_LINES", 0);
    for (int i = 1; i <= lines; ++i)
        say(QStringLiteral("line %1").arg(i));
    if (qEnvironmentVariable("FAKE_GODOT_SAVE") == QLatin1String("1")) {
        const QString saves =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
            QStringLiteral("/godot/app_userdata/") + projectName(root);
        QDir().mkpath(saves);
        QFile save(saves + QStringLiteral("/save.txt"));
        if (save.open(QIODevice::WriteOnly))
            save.write("lap 1\n");
    }
    QThread::msleep(envInt("FAKE_GODOT_PLAY_MS", 1000));
    const int signal = envInt("FAKE_GODOT_PLAY_SIGNAL", 0);
    if (signal > 0) {
        std::signal(signal, SIG_DFL);
        ::raise(signal);
    }
    say(QStringLiteral("fake godot quits"));
    return envInt("FAKE_GODOT_PLAY_EXIT", 0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString calls = qEnvironmentVariable("FAKE_GODOT_CALLS");
    if (!calls.isEmpty()) {
        QFile log(calls);
        if (log.open(QIODevice::Append))
            log.write((args.join(QLatin1Char(' ')) + QLatin1Char('\n')).toUtf8());
    }
    const QString starts = qEnvironmentVariable("FAKE_GODOT_STARTS");
    if (!starts.isEmpty()) {
        QFile self(QCoreApplication::applicationFilePath());
        QCryptographicHash digest(QCryptographicHash::Sha256);
        if (self.open(QIODevice::ReadOnly))
            digest.addData(&self);
        QFile log(starts);
        if (log.open(QIODevice::Append))
            log.write(digest.result().toHex() + '\n');
    }
    const qsizetype pathAt = args.indexOf(QStringLiteral("--path"));
    if (pathAt < 0 || pathAt + 1 >= args.size()) {
        say(QStringLiteral("fake godot: no --path"));
        return 64;
    }
    const QString root = args.at(pathAt + 1);
    QDir::setCurrent(root);
    if (args.contains(QStringLiteral("--import")))
        return headlessImport(root);
    if (args.contains(QStringLiteral("--editor")))
        return editor(root);
    return play(root, args);
}
