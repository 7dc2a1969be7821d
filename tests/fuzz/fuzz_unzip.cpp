// The unpacker on arbitrary archives, into a scratch folder: whatever it makes of the input,
// nothing may appear beside its destination.
#include "download/RepoDownloader.h"
#include "process/LogStore.h"

#include "FuzzScratch.h"

#include <QCoroTask>
#include <QDir>
#include <exception>

using namespace zindle;

namespace {

QCoro::Task<void> unpackIgnoringFailures(QString archive, QString destination, LogStore& log) {
    try {
        co_await RepoDownloader::unzip(archive, destination, log);
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ensureApplication();
    const QString sandbox = fuzz::freshFolder(QStringLiteral("unzip"));
    const QString archive = sandbox + QStringLiteral("/input.zip");
    const QString destination = sandbox + QStringLiteral("/out");
    fuzz::writeFile(archive, fuzz::bytesOf(data, size));
    QDir().mkpath(destination);
    LogStore log;
    QCoro::waitFor(unpackIgnoringFailures(archive, destination, log));
    QCoreApplication::processEvents();
    const QStringList beside = QDir(sandbox).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                       QDir::Hidden | QDir::System);
    fuzz::require(beside == QStringList({QStringLiteral("input.zip"), QStringLiteral("out")}));
    // Nor one folder further up, where a path climbing out of the destination would land.
    const QStringList above =
        QDir(fuzz::scratch())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    fuzz::require(above == QStringList{QStringLiteral("unzip")});
    return 0;
}
