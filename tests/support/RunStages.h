#pragma once

#include "SetupFixture.h"

#include "engine/EngineSpec.h"

#include <QString>
#include <QStringList>

namespace zindle {
class AppModel;
}

namespace zindle::test {

// The stages of a run, each set up on disk and at the fixture's server so that a run passes
// through it slowly enough to act during it: "game download", "game unpacking", "checksum
// list", "engine download", "hashing", "engine install", "import", "before the launch" (all
// is installed; the run is about to start the game), "update download", "update unpacking",
// and for a first setup and a reinstall, whose engine is set up while the game unpacks, "game
// unpacking beside the checksum list" and "reinstall beside the checksum list" (both parts
// under way; "game unpacking" is the moment before the engine's part begins).
// The stand-in engine's variables it sets hold for its lifetime.
class RunStages {
public:
    RunStages(SetupFixture& fixture, QString stage, int major);
    ~RunStages();
    RunStages(const RunStages&) = delete;
    RunStages& operator=(const RunStages&) = delete;

    static QStringList all();

    const EngineSpec& spec() const { return m_spec; }
    // Where the stand-in engine writes each command line it is started with.
    const QString& callsFile() const { return m_calls; }
    // Whether the run installs the game again (an update or a reinstall) rather than for the
    // first time.
    bool isUpdate() const { return m_stage.startsWith(QLatin1String("update")) || isReinstall(); }
    // Whether the run reinstalls the game and the engine.
    bool isReinstall() const { return m_stage.startsWith(QLatin1String("reinstall")); }
    // Starts the run that passes through the stage: Play, an update or a reinstall.
    void start(AppModel& model) const;
    // Whether the engine is installed before the run starts.
    bool engineInstalledBefore() const;
    // Whether the game is installed before the run starts.
    bool gameInstalledBefore() const { return !m_stage.startsWith(QLatin1String("game")); }

    // Whether `model`'s run is in the stage now; "before the launch" is never seen: it is the
    // moment right after the run was asked for.
    bool isUnderWay(const AppModel& model) const;
    // Whether the stand-in engine was started to play.
    bool gameWasStarted() const;

private:
    SetupFixture& m_fixture;
    QString m_stage;
    EngineSpec m_spec;
    QString m_calls;
};

} // namespace zindle::test
