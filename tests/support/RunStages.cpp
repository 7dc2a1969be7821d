/*
 * Brings a run to a chosen stage through what lies on disk and how the server answers. The
 * constructor installs what the stage presupposes, serves the ordinary archives, then replaces one
 * route with a slow or silent one for the download and checksum stages. After that start() asks
 * the model for the matching action, and isUnderWay() can be polled until the run gets there.
 * Prefixes and suffixes of the stage name steer all of this, so renaming a stage can change its
 * setup.
 */
#include "RunStages.h"

#include "engine/EngineManager.h"
#include "model/AppModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zindle::test {

namespace {

// Pieces of 10,000 bytes with 50 ms between them make at most 200,000 bytes a second, so the
// 2,000,000-byte game body below takes about 10 s.
HttpTestServer::Response slowly(HttpTestServer::Response response) {
    response.chunkSize = 10'000;
    response.chunkDelay = std::chrono::milliseconds(50);
    return response;
}

} // namespace

QStringList RunStages::all() {
    return {QStringLiteral("game download"),
            QStringLiteral("game unpacking"),
            QStringLiteral("checksum list"),
            QStringLiteral("engine download"),
            QStringLiteral("hashing"),
            QStringLiteral("engine install"),
            QStringLiteral("import"),
            QStringLiteral("before the launch"),
            QStringLiteral("update download"),
            QStringLiteral("update unpacking"),
            QStringLiteral("game unpacking beside the checksum list"),
            QStringLiteral("reinstall beside the checksum list")};
}

RunStages::RunStages(SetupFixture& fixture, QString stage, int major)
    : m_fixture(fixture), m_stage(std::move(stage)),
      m_spec(major == 3 ? EngineManager::godot3() : EngineManager::godot4()),
      m_calls(QDir::tempPath() + QStringLiteral("/calls.txt")) {
    // isUnderWay() and gameWasStarted() judge by this file, and its name is the same for each
    // object, so lines left by an earlier run would count as this one's.
    QFile::remove(m_calls);
    qputenv("FAKE_GODOT_CALLS", QFile::encodeName(m_calls));
    SetupFixture::Game game;
    game.configVersion = major == 3 ? 4 : 5;
    // Has to come before the next branch: engineInstalledBefore() is true for this stage too, and
    // installReady() would mark the assets as imported.
    if (m_stage == QLatin1String("import")) {
        SetupFixture::installGame(game);
        SetupFixture::installEngine(m_spec);
        // An import that takes far longer than any test.
        qputenv("FAKE_GODOT_EDITOR_BATCH", "0");
        qputenv("FAKE_GODOT_IMPORT_MS", "20000");
    } else if (engineInstalledBefore()) {
        SetupFixture::installReady(m_spec, game);
    } else if (gameInstalledBefore()) {
        SetupFixture::installGame(game);
    }
    // The ordinary routes go first, because a setRoute() below replaces one of them and the slow
    // engine response streams the zip that serveEngine() writes.
    m_fixture.serveGame(game);
    m_fixture.serveEngine(m_spec);
    HttpTestServer& server = m_fixture.server();
    if (m_stage.endsWith(QLatin1String("download")) && m_stage != QLatin1String("engine download"))
        server.setRoute(SetupFixture::gamePath(),
                        slowly(HttpTestServer::Response::ok(QByteArray(2'000'000, 'z'))));
    if (m_stage == QLatin1String("engine download"))
        server.setRoute(SetupFixture::archivePath(m_spec),
                        slowly(HttpTestServer::Response::fromFile(m_fixture.workFolder() + u'/' +
                                                                  m_spec.zipName)));
    // Matches three stages. The request is taken and never answered, so the body "x" is never
    // sent.
    if (m_stage.endsWith(QLatin1String("checksum list"))) {
        auto silent = HttpTestServer::Response::ok("x");
        silent.silent = true;
        server.setRoute(SetupFixture::checksumsPath(m_spec), silent);
    }
}

RunStages::~RunStages() {
    for (const char* name : {"FAKE_GODOT_CALLS", "FAKE_GODOT_EDITOR_BATCH", "FAKE_GODOT_IMPORT_MS"})
        qunsetenv(name);
}

void RunStages::start(AppModel& model) const {
    // isUpdate() is true for a reinstall as well, so this test has to come first.
    if (isReinstall())
        model.reinstall();
    else if (isUpdate())
        model.updateGame();
    else
        model.play();
}

bool RunStages::engineInstalledBefore() const {
    return m_stage == QLatin1String("import") || m_stage == QLatin1String("before the launch") ||
           isUpdate();
}

bool RunStages::isUnderWay(const AppModel& model) const {
    const AppState& state = model.fields().state();
    // Tested before the general "download" suffix further down, which would match this stage too
    // and expect the game's state.
    if (m_stage == QLatin1String("engine download"))
        return state == AppState::downloading(QStringLiteral("Godot ") + m_spec.version) &&
               model.fields().progress().value_or(0) > 0;
    // The engine's part begins while the game's unpacking has only just begun.
    if (m_stage.endsWith(QLatin1String("beside the checksum list")))
        return state ==
               AppState::downloading(QStringLiteral("checksum for Godot ") + m_spec.version);
    if (m_stage.endsWith(QLatin1String("download")))
        return state == AppState::downloading(QStringLiteral("the game")) &&
               model.fields().progress().value_or(0) > 0;
    if (m_stage.endsWith(QLatin1String("unpacking")))
        return state == AppState::settingUp(QStringLiteral("unpacking the game"));
    // Judged at the server, not by the model. Exactly one request is expected, so a count kept
    // from an earlier run at the same server would make this false.
    if (m_stage == QLatin1String("checksum list"))
        return m_fixture.server().requestCount(SetupFixture::checksumsPath(m_spec)) == 1;
    if (m_stage == QLatin1String("hashing"))
        return state == AppState::settingUp(QStringLiteral("checking the engine download"));
    if (m_stage == QLatin1String("engine install"))
        return state == AppState::settingUp(QStringLiteral("unpacking the engine"));
    // A file that does not exist yet has size 0, so this turns true with the first command line
    // written.
    if (m_stage == QLatin1String("import"))
        return QFileInfo(m_calls).size() > 0;
    return false;
}

bool RunStages::gameWasStarted() const {
    QFile calls(m_calls);
    if (!calls.open(QIODevice::ReadOnly))
        return false;
    // A command line with neither import nor editor flag is a start to play. Text ending in a
    // newline splits into a last empty piece, which must not count.
    for (const QByteArray& line : calls.readAll().split('\n'))
        if (!line.isEmpty() && !line.contains("--import") && !line.contains("--editor"))
            return true;
    return false;
}

} // namespace zindle::test
