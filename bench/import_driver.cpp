// zindle_bench_import import-check ROOT: prints "complete" or "incomplete" (exit 0 or 1).

#include "BenchDriver.h"
#include "engine/EngineManager.h"

namespace zindle::bench {

namespace {

int importCheckRow(const QStringList& args) {
    // Godot 4's rules: the fuller set of extensions, so the walk tests the most names.
    const bool complete = EngineManager::importIsComplete(args.at(0), EngineManager::godot4());
    say(complete ? QStringLiteral("complete") : QStringLiteral("incomplete"));
    return complete ? 0 : 1;
}

} // namespace

const std::vector<Row>& rows() {
    static const std::vector<Row> table{
        Row{QStringLiteral("import-check"), QStringLiteral("ROOT"), false, importCheckRow}};
    return table;
}

} // namespace zindle::bench
