// zindle_bench_sha512 sha512 FILE: prints the file's SHA-512.

#include "BenchDriver.h"
#include "engine/EngineManager.h"

namespace zindle::bench {

namespace {

int sha512Row(const QStringList& args) {
    say(EngineManager::sha512(args.at(0)));
    return 0;
}

} // namespace

const std::vector<Row>& rows() {
    static const std::vector<Row> table{
        Row{QStringLiteral("sha512"), QStringLiteral("FILE"), false, sha512Row}};
    return table;
}

} // namespace zindle::bench
