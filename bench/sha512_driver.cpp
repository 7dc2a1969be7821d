// zindle_bench_sha512 sha512 FILE: prints the file's SHA-512, computed by the digest the
// downloads use, reading the file as a download taken up again has its first part read.

#include "BenchDriver.h"
#include "download/Sha512Stream.h"

#include <QFileInfo>

namespace zindle::bench {

namespace {

int sha512Row(const QStringList& args) {
    Sha512Stream digest;
    digest.addFile(args.at(0), QFileInfo(args.at(0)).size());
    say(digest.finish());
    return 0;
}

} // namespace

const std::vector<Row>& rows() {
    static const std::vector<Row> table{
        Row{QStringLiteral("sha512"), QStringLiteral("FILE"), false, sha512Row}};
    return table;
}

} // namespace zindle::bench
