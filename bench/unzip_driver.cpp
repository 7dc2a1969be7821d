// zindle_bench_unzip unzip ARCHIVE DEST: unpacks the zip into DEST, which it empties first.

#include "BenchDriver.h"
#include "download/RepoDownloader.h"
#include "process/LogStore.h"

#include "AwaitTask.h"

namespace zindle::bench {

namespace {

int unzipRow(const QStringList& args) {
    LogStore log;
    test::awaitTask(RepoDownloader::unzip(args.at(0), args.at(1), log));
    return 0;
}

} // namespace

const std::vector<Row>& rows() {
    static const std::vector<Row> table{
        Row{QStringLiteral("unzip"), QStringLiteral("ARCHIVE DEST"), true, unzipRow}};
    return table;
}

} // namespace zindle::bench
