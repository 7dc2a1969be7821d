// zindle_bench_import import-check ROOT MARKER: prints "complete" or "incomplete" (exit 0 or 1).

#include "BenchDriver.h"
#include "engine/EngineManager.h"

#include <QFileInfo>

namespace zindle::bench {

namespace {

int importCheckRow(const QStringList& args) {
    // As the launcher checks at its start and before Play: against the marker written when a
    // whole check last held, so what is untouched since is looked at, not read. Godot 4's
    // rules: the fuller set of extensions, so the walk tests the most names.
    const QFileInfo marker(args.at(1));
    const bool complete =
        marker.exists() &&
        EngineManager::importIsComplete(args.at(0), EngineManager::godot4(), marker.lastModified());
    say(complete ? QStringLiteral("complete") : QStringLiteral("incomplete"));
    return complete ? 0 : 1;
}

} // namespace

const std::vector<Row>& rows() {
    static const std::vector<Row> table{
        Row{QStringLiteral("import-check"), QStringLiteral("ROOT MARKER"), false, importCheckRow}};
    return table;
}

} // namespace zindle::bench
