/*
 * Makes one description of a game, and one engine spec, available in two ways: as archives behind
 * the test server, or as files written straight into the installation. Both ways build the game
 * with writeProject() and name the engine with programName(), so a served and an installed copy
 * agree. The serving methods write a zip into the work folder and point a route at it, and calling
 * them again replaces both. The static methods need no server and act on the folders that
 * EngineManager and PlatformProfile report.
 */
#include "SetupFixture.h"

#include "GodotImportFiles.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "ZipWriter.h"

#include "download/DownloadHosts.h"
#include "engine/EngineManager.h"
#include "platform/PlatformProfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUuid>
#include <functional>

namespace zindle::test {

namespace {

// A tiny valid PNG, so a real engine can import it too.
QByteArray pngBytes() {
    return QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8Dw"
                                  "HwAFBQIAX8jx0gAAAABJRU5ErkJggg==");
}

// QVERIFY2 contains a bare return, so this has to be a void function. A failure is recorded with
// the path and leaves only this function; the caller goes on to its next file.
void writeOrFail(const QString& path, const QByteArray& contents) {
    QVERIFY2(writeFile(path, contents), qPrintable(path));
}

// `features` goes in without quotes, so it must already be a value in the project file's syntax.
// The extra text follows the [application] keys and belongs to that section unless it opens one of
// its own.
QByteArray projectText(const SetupFixture::Game& game) {
    QByteArray text =
        "; Engine configuration file.\n\nconfig_version=" + QByteArray::number(game.configVersion) +
        "\n\n[application]\n\nconfig/name=\"" + game.name.toUtf8() + "\"\n";
    if (!game.features.isEmpty())
        text += "config/features=" + game.features.toUtf8() + "\n";
    text += "run/main_scene=\"res://Main.tscn\"\n";
    text += game.extraProjectText.toUtf8();
    return text;
}

QString programName(const EngineSpec& spec) {
    QString name = spec.zipName;
    // Relies on the name ending in ".zip": "Godot_v0-other.zip" becomes "Godot_v0-other".
    name.chop(4); // ".zip"
    return name;
}

} // namespace

SetupFixture::SetupFixture() {
    // The random part keeps the work folders of separate fixtures apart.
    m_work = QDir::tempPath() + QStringLiteral("/fixture-") +
             QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(m_work);
    // The port is chosen while starting, so baseUrl() can be used only after this.
    if (!m_server.start())
        qFatal("the test server could not start");
    qputenv("ZINDLE_GAME_BASE_URL", m_server.baseUrl().toString().toUtf8());
    qputenv("ZINDLE_ENGINE_BASE_URL", m_server.baseUrl().toString().toUtf8());
}

SetupFixture::~SetupFixture() {
    qunsetenv("ZINDLE_GAME_BASE_URL");
    qunsetenv("ZINDLE_ENGINE_BASE_URL");
    // Stopped by hand because the member is destroyed only after this body, and its routes stream
    // files from the folder deleted next.
    m_server.stop();
    QDir(m_work).removeRecursively();
}

QString SetupFixture::gamePath() {
    return QStringLiteral("/pelorin/grix/archive/refs/heads/master.zip");
}

QString SetupFixture::archivePath(const EngineSpec& spec) {
    return QStringLiteral("/godotengine/godot/releases/download/") + spec.version +
           QLatin1Char('/') + spec.zipName;
}

QString SetupFixture::checksumsPath(const EngineSpec& spec) {
    return QStringLiteral("/godotengine/godot/releases/download/") + spec.version +
           QStringLiteral("/SHA512-SUMS.txt");
}

void SetupFixture::writeProject(const QString& folder, const Game& game) {
    if (game.withProject)
        writeOrFail(folder + QStringLiteral("/project.godot"), projectText(game));
    writeOrFail(folder + QStringLiteral("/README.md"),
                "# Grix\n\nA small racing game. It has cars.\n");
    writeOrFail(folder + QStringLiteral("/LICENSE"),
                "Permission is hereby granted, free of charge, to any person\n");
    writeOrFail(folder + QStringLiteral("/Main.tscn"), "[gd_scene format=2]\n");
    // Numbered from 0: three assets give asset0.png to asset2.png, the folder in which
    // markImported() looks for them.
    for (int i = 0; i < game.assets; ++i)
        writeOrFail(folder + QStringLiteral("/art/asset%1.png").arg(i), pngBytes());
    if (game.gitmodules)
        writeOrFail(folder + QStringLiteral("/.gitmodules"), "[submodule \"x\"]\n");
    // Written last, so that an entry with the path of a default file takes its place.
    for (const auto& [path, contents] : game.files)
        writeOrFail(folder + QLatin1Char('/') + path, contents);
}

void SetupFixture::serveGame(const Game& game) {
    const QString tree = m_work + QStringLiteral("/game-tree");
    // Files of the game served before would otherwise end up in the new archive.
    QDir(tree).removeRecursively();
    writeProject(tree + QStringLiteral("/grix-master"), game);
    QList<ZipEntry> entries;
    QDir base(tree);
    // A std::function, since the lambda calls itself by this name to go down into folders.
    std::function<void(const QString&)> collect = [&](const QString& folder) {
        // Names with a leading dot, such as .gitmodules, are hidden on Unix and would be left out
        // without the Hidden flag. Sorting by name keeps the entry order the same each time.
        const QFileInfoList list = QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        for (const QFileInfo& info : list) {
            // Taken relative to the tree, not the project, so that names begin with the top
            // folder, as in "grix-master/art/asset0.png".
            const QString relative = base.relativeFilePath(info.filePath());
            if (info.isDir()) {
                // A trailing slash marks a folder in a zip; its entry precedes those of its
                // contents.
                entries << ZipEntry::directory(relative + QLatin1Char('/'));
                collect(info.filePath());
            } else {
                QFile file(info.filePath());
                QVERIFY(file.open(QIODevice::ReadOnly));
                entries << ZipEntry::file(relative, file.readAll());
            }
        }
    };
    collect(tree);
    entries << game.extraEntries;
    const QString zip = gameArchive();
    QVERIFY(ZipWriter::write(zip, entries));
    m_server.setRoute(gamePath(), HttpTestServer::Response::fromFile(zip));
}

// The record is both stored through write() and returned, so a test can compare it with what is
// read later.
InstallRecord SetupFixture::recordInstall(const ArchiveValidators& archive,
                                          const QDateTime& installedAt, const QDateTime& answeredAt,
                                          bool changed) {
    InstallRecord record;
    record.url = DownloadHosts::gameArchiveUrl();
    record.archive = archive;
    record.installedAt = installedAt;
    record.answeredAt = answeredAt;
    record.changed = changed;
    record.write();
    return record;
}

QString SetupFixture::gameArchive() const {
    return m_work + QStringLiteral("/game.zip");
}

void SetupFixture::serveEngine(const EngineSpec& spec, bool correctChecksum, QString program) {
    if (program.isEmpty())
        program = testProgram(QStringLiteral("fake_godot"));
    const QString zip = m_work + QLatin1Char('/') + spec.zipName;
    QVERIFY(ZipWriter::write(zip, {ZipEntry::copyOf(programName(spec), program)}));
    QFile file(zip);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Hashed from the finished zip on disk, the same file that the route streams, so that the
    // digest fits the bytes sent.
    QByteArray digest =
        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha512).toHex();
    // Still a well-formed digest of 128 hex digits, so the list stays readable and only the
    // comparison with the archive fails.
    if (!correctChecksum)
        digest = QCryptographicHash::hash("something else", QCryptographicHash::Sha512).toHex();
    // Another file's line stands first, so a reader has to find the digest by file name and cannot
    // just take the first one.
    const QByteArray list = QCryptographicHash::hash("other", QCryptographicHash::Sha512).toHex() +
                            "  Godot_v0-other.zip\n" + digest + "  " + spec.zipName.toUtf8() + "\n";
    m_server.setRoute(archivePath(spec), HttpTestServer::Response::fromFile(zip));
    m_server.setRoute(checksumsPath(spec), HttpTestServer::Response::ok(list));
}

void SetupFixture::clearInstallation() {
    QDir(EngineManager::base()).removeRecursively();
    QDir(PlatformProfile::current().applicationDataFolder() + QStringLiteral("/godot"))
        .removeRecursively();
    QDir(PlatformProfile::current().downloadsFolder()).removeRecursively();
}

// markImported() has to come last, as it lists the PNG files that installGame() writes.
void SetupFixture::installReady(const EngineSpec& spec, const Game& game) {
    installGame(game);
    installEngine(spec);
    markImported(spec);
}

QString SetupFixture::installedRoot() {
    return EngineManager::base() + QStringLiteral("/Game/grix-master");
}

// Writes over what is there and deletes nothing, so files of a game installed earlier stay unless
// clearInstallation() ran first.
void SetupFixture::installGame(const Game& game) {
    writeProject(installedRoot(), game);
}

void SetupFixture::installEngine(const EngineSpec& spec) {
    const QString folder = EngineManager::base() + QStringLiteral("/Engine/") + spec.version;
    QDir().mkpath(folder);
    const QString program = folder + QLatin1Char('/') + programName(spec);
    // QFile::copy() refuses to overwrite, so a program from an earlier call would make it fail.
    QFile::remove(program);
    QVERIFY(QFile::copy(testProgram(QStringLiteral("fake_godot")), program));
}

void SetupFixture::markImported(const EngineSpec& spec) {
    const QString root = installedRoot();
    // The import cache folder is named .godot from Godot 4 on and .import in Godot 3.
    QDir().mkpath(root +
                  (spec.major >= 4 ? QStringLiteral("/.godot") : QStringLiteral("/.import")));
    // Covers the PNG files directly in "art", including those that came from `files`; with no such
    // folder the list is empty.
    const QStringList assets =
        QDir(root + QStringLiteral("/art")).entryList({QStringLiteral("*.png")}, QDir::Files);
    for (const QString& asset : assets)
        QVERIFY(GodotImportFiles::writeImport(root, QStringLiteral("art/") + asset, spec.major));
    // Comes after the import files: if writing one of them fails, QVERIFY leaves the function and
    // no marker is written.
    writeOrFail(EngineManager::base() + QStringLiteral("/imported.marker"), {});
}

} // namespace zindle::test
