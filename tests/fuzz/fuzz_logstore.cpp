// The log's appends on arbitrary output: each NUL-separated piece of the input is a block of
// a child's lines, a single entry or (when empty) a clear; the log stays within its bound.
#include "process/LogStore.h"

#include "FuzzScratch.h"

using namespace zindle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ensureApplication();
    LogStore log;
    const QList<QByteArray> pieces = fuzz::bytesOf(data, size).split('\0');
    for (const QByteArray& piece : pieces) {
        if (piece.isEmpty())
            log.clear();
        else if (piece.at(0) & 1)
            log.appendBlock(piece.mid(1));
        else
            log.append(QString::fromUtf8(piece.mid(1)));
    }
    QCoreApplication::processEvents();
    fuzz::require(log.lines().size() <= LogStore::maxLines);
    return 0;
}
