#pragma once

#include "HttpTestServer.h"
#include "ZipWriter.h"

#include "engine/EngineSpec.h"
#include "model/InstallRecord.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zindle::test {

// A loopback stand-in for the two download hosts: it serves the game archive (a zip whose top
// folder is "grix-master"), the engine archives of both builds (the stand-in engine packed like
// the real Linux build) and their checksum lists, and points ZINDLE_GAME_BASE_URL and
// ZINDLE_ENGINE_BASE_URL at itself for its lifetime.
class SetupFixture {
public:
    struct Game {
        QString name = QStringLiteral("Grix Test");
        int configVersion = 4;
        QString features;
        bool gitmodules = false;
        bool withProject = true;
        int assets = 3; // PNG files that need importing
        // Extra lines appended to project.godot (an input map, say).
        QString extraProjectText;
        // Files written into the project over the defaults, by relative path.
        QList<QPair<QString, QByteArray>> files;
        // Entries the served archive holds after the project's, as they stand: what no folder
        // on disk could hold.
        QList<ZipEntry> extraEntries;
    };

    SetupFixture();
    ~SetupFixture();
    SetupFixture(const SetupFixture&) = delete;
    SetupFixture& operator=(const SetupFixture&) = delete;

    HttpTestServer& server() { return m_server; }
    // Where the served archives are made.
    const QString& workFolder() const { return m_work; }

    // Serves the game archive made from `game`.
    void serveGame(const Game& game);
    void serveGame() { serveGame(Game()); }
    // The archive that serveGame() made last, for a test that serves it its own way.
    QString gameArchive() const;
    // Serves the engine archive of `spec` and a checksum list naming it; a wrong checksum makes
    // the list disagree with the archive. The archive holds `program` (the stand-in engine
    // unless given) under the name of the real Linux build's program.
    void serveEngine(const EngineSpec& spec, bool correctChecksum = true, QString program = {});

    static QString gamePath();
    static QString archivePath(const EngineSpec& spec);
    static QString checksumsPath(const EngineSpec& spec);

    // Deletes the installation, every game's save folder and the downloads kept for resuming,
    // for a test that starts afresh.
    static void clearInstallation();

    // The installed state made directly on disk, for tests that start past a stage.
    static void installGame(const Game& game);
    static void installGame() { installGame(Game()); }
    static void installEngine(const EngineSpec& spec);
    // Writes the engine's import files for every asset, and the import marker.
    static void markImported(const EngineSpec& spec);
    // A game, its engine and a complete import, as a finished first setup leaves them.
    static void installReady(const EngineSpec& spec, const Game& game);
    static void installReady(const EngineSpec& spec) { installReady(spec, Game()); }
    // Writes the record that a download of the game address with `archive` would have left,
    // installed at `installedAt` and last answered for at `answeredAt`, and returns it.
    static InstallRecord recordInstall(const ArchiveValidators& archive,
                                       const QDateTime& installedAt, const QDateTime& answeredAt,
                                       bool changed = false);
    // The project folder of an installed game.
    static QString installedRoot();

    // Writes the project's files into `folder`.
    static void writeProject(const QString& folder, const Game& game);

private:
    QString m_work; // archives made for serving
    HttpTestServer m_server;
};

} // namespace zindle::test
