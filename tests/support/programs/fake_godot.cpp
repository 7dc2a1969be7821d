// A stand-in for the Godot program. It accepts the command lines the launcher uses:
//   --headless --import --path P --quit   writes P/.godot and a sidecar beside every asset, as
//                                         Godot 4 does (fonts included)
//   --editor --path P                     writes P/.import and the sidecars a few at a time, as
//                                         Godot 3 does (fonts have none), then stays up until
//                                         it is terminated
// Like the real engine, both pass over hidden items and folders that hold a ".gdignore".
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
//   FAKE_GODOT_EDITOR_EXIT_MS    the editor closes itself after this long (never)
//   FAKE_GODOT_PLAY_MS           how long the game runs (1000)
//   FAKE_GODOT_PLAY_EXIT         the game's exit code (0)
//   FAKE_GODOT_PLAY_SIGNAL       the game dies by this signal instead of exiting
//   FAKE_GODOT_PLAY_LINES        extra numbered lines the game prints (0)
//   FAKE_GODOT_SAVE              "1": the game writes a file into its user-data folder
//   FAKE_GODOT_HELPER            file into which the game writes the process id of a helper
//                                it starts (a long sleep) before it plays
// Like the real engine, it makes the project folder its working folder.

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

enum class Fonts { Imported, LoadedDirectly };

bool isFont(const QFileInfo& entry) {
    const QString suffix = entry.suffix().toLower();
    return suffix == QLatin1String("ttf") || suffix == QLatin1String("otf");
}

// Every asset below `folder` that lacks its sidecar, in no particular order.
void collectAssets(const QString& folder, Fonts fonts, QStringList& found) {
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
        const bool ignoredFolder =
            entry.isDir() && QFileInfo::exists(entry.filePath() + QStringLiteral("/.gdignore"));
        if (ignoredFolder)
            continue;
        if (extensions.contains(entry.suffix().toLower()) &&
            !(fonts == Fonts::LoadedDirectly && isFont(entry)) &&
            !QFileInfo::exists(entry.filePath() + QStringLiteral(".import")))
            found << entry.filePath();
        if (entry.isDir() && !entry.isSymLink())
            collectAssets(entry.filePath(), fonts, found);
    }
}

QStringList assetsWithoutSidecar(const QString& root, Fonts fonts) {
    QStringList found;
    collectAssets(root, fonts, found);
    found.sort();
    return found;
}

void writeSidecar(const QString& asset) {
    QFile sidecar(asset + QStringLiteral(".import"));
    if (sidecar.open(QIODevice::WriteOnly))
        sidecar.write("[remap]\n");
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
    QStringList assets = assetsWithoutSidecar(root, Fonts::Imported);
    if (qEnvironmentVariable("FAKE_GODOT_IMPORT_SKIP_FONTS") == QLatin1String("1"))
        assets.removeIf([](const QString& asset) { return isFont(QFileInfo(asset)); });
    if (qEnvironmentVariable("FAKE_GODOT_IMPORT_INCOMPLETE") == QLatin1String("1") &&
        !assets.isEmpty())
        assets.removeLast();
    for (const QString& asset : assets) {
        writeSidecar(asset);
        say(QStringLiteral("import: ") + QFileInfo(asset).fileName());
    }
    return envInt("FAKE_GODOT_IMPORT_EXIT", 0);
}

int editor(const QString& root) {
    say(QStringLiteral("editor opened"));
    QDir(root).mkpath(QStringLiteral(".import"));
    const int batch = envInt("FAKE_GODOT_EDITOR_BATCH", 2);
    const int step = envInt("FAKE_GODOT_EDITOR_STEP_MS", 100);
    const int exitAfter = envInt("FAKE_GODOT_EDITOR_EXIT_MS", -1);
    QStringList pending = assetsWithoutSidecar(root, Fonts::LoadedDirectly);
    int elapsed = 0;
    for (;;) {
        for (int i = 0; i < batch && !pending.isEmpty(); ++i) {
            const QString asset = pending.takeFirst();
            writeSidecar(asset);
            // The cache folder grows with the import, as the real editor's does.
            QFile cache(root + QStringLiteral("/.import/") + QFileInfo(asset).fileName() +
                        QStringLiteral(".stex"));
            if (cache.open(QIODevice::WriteOnly))
                cache.write("x");
        }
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
