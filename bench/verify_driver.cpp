// zindle_bench_verify record ROOT MANIFEST: writes the manifest of every file below ROOT.
// zindle_bench_verify verify ROOT MANIFEST: proves the files below ROOT against it and prints
// "intact N files", or fails.

#include "BenchDriver.h"
#include "model/Manifest.h"
#include "model/Verification.h"

namespace zindle::bench {

namespace {

int recordRow(const QStringList& args) {
    Verification::Progress progress;
    Verification::record(args.at(0), {}, progress, nullptr).write(args.at(1));
    return 0;
}

int verifyRow(const QStringList& args) {
    const std::optional<Manifest> manifest = Manifest::read(args.at(1));
    if (!manifest)
        return failed;
    Verification::Progress progress;
    const Verification::Findings found =
        Verification::check(args.at(0), *manifest, false, progress, nullptr);
    if (!found.intact())
        return failed;
    say(QStringLiteral("intact %1 files").arg(manifest->files.size()));
    return 0;
}

} // namespace

const std::vector<Row>& rows() {
    static const std::vector<Row> table{
        Row{QStringLiteral("record"), QStringLiteral("ROOT MANIFEST"), false, recordRow},
        Row{QStringLiteral("verify"), QStringLiteral("ROOT MANIFEST"), false, verifyRow}};
    return table;
}

} // namespace zindle::bench
