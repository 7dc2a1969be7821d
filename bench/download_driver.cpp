// zindle_bench_download download URL DIR NAME: downloads URL to DIR/NAME.
// zindle_bench_download download-sha512 URL DIR NAME: the same, hashing the bytes as they
// arrive, as the engine's download is checked; prints the SHA-512. Both rows are in one program,
// so the row that compares them compares the hashing alone.

#include "BenchDriver.h"
#include "download/FileDownloader.h"
#include "download/Sha512Stream.h"

#include "AwaitTask.h"

#include <memory>

namespace zindle::bench {

namespace {

int downloadRow(const QStringList& args) {
    FileDownloader downloader(args.at(1), args.at(2));
    qint64 written = 0;
    const QString path = test::awaitTask(
        downloader.download(QUrl(args.at(0)), [&](qint64 done, qint64) { written = done; }));
    say(QStringLiteral("%1 bytes to %2").arg(written).arg(path));
    return 0;
}

int hashedDownloadRow(const QStringList& args) {
    FileDownloader downloader(args.at(1), args.at(2));
    const auto digest = std::make_shared<Sha512Stream>();
    downloader.setDigest(digest);
    test::awaitTask(downloader.download(QUrl(args.at(0)), {}));
    say(digest->finish());
    return 0;
}

} // namespace

const std::vector<Row>& rows() {
    static const std::vector<Row> table{
        Row{QStringLiteral("download"), QStringLiteral("URL DIR NAME"), true, downloadRow},
        Row{QStringLiteral("download-sha512"), QStringLiteral("URL DIR NAME"), true,
            hashedDownloadRow}};
    return table;
}

} // namespace zindle::bench
