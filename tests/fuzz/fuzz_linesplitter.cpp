// The line splitter on arbitrary output cut into arbitrary reads: both ways of taking lines
// must agree with each other and with the bytes.
#include "process/LineSplitter.h"

#include "FuzzScratch.h"

using namespace zindle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte sets the size of the reads.
    const qsizetype readSize = data[0] % 64 + 1;
    const QByteArray output = fuzz::bytesOf(data + 1, size - 1);
    LineSplitter byLine;
    LineSplitter byBlock;
    QStringList lines;
    QByteArray blocks;
    for (qsizetype at = 0; at < output.size(); at += readSize) {
        const QByteArrayView read =
            QByteArrayView(output).sliced(at, std::min(readSize, output.size() - at));
        byLine.feed(read, [&](const QString& line) { lines << line; });
        blocks += byBlock.takeCompleteLines(read);
    }
    const qsizetype lastFeed = output.lastIndexOf('\n');
    fuzz::require(blocks == output.left(lastFeed + 1));
    fuzz::require(lines.size() == output.count('\n'));
    const std::optional<QString> tail = byLine.flush();
    fuzz::require(tail.has_value() == (lastFeed + 1 < output.size()));
    fuzz::require(byBlock.flush() == tail);
    return 0;
}
