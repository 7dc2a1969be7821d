#pragma once

#include "process/LogLine.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace zindle {

// Cuts a child's output into lines. Only the line feed ends a line (a carriage return stays in
// it), and a line is decoded as UTF-8 only once it is complete, so a character split across
// two reads arrives whole; ill-formed bytes become U+FFFD. Only the unfinished last line is
// kept, and of it no more than a log entry holds (LogLine): a line longer than that arrives cut,
// with the marker of how much was left out, however long the child writes without a line feed.
class LineSplitter {
public:
    // Hands every line that `bytes` completes to `onLine`, in order. Each line goes out as soon
    // as it is cut, so a read of a thousand lines never holds a thousand strings at once.
    template <typename OnLine> void feed(QByteArrayView bytes, OnLine&& onLine) {
        // Only the new bytes are searched: the pending tail is known to hold no line feed, which
        // keeps a long line linear however many reads it takes.
        qsizetype start = 0;
        for (qsizetype end = bytes.indexOf('\n'); end >= 0; end = bytes.indexOf('\n', start)) {
            onLine(QString::fromUtf8(completeLine(bytes.sliced(start, end - start))));
            start = end + 1;
        }
        keepPending(bytes.sliced(start));
    }

    // The lines that `bytes` completes, undecoded, as one block in which each line ends with its
    // line feed (empty when none is complete); the unfinished tail stays for the next bytes.
    QByteArray takeCompleteLines(QByteArrayView bytes);

    // The unfinished last line, if any bytes of it are left.
    std::optional<QString> flush();

private:
    // The pending tail followed by `end`, cut if too long; the tail is emptied.
    QByteArray completeLine(QByteArrayView end);
    // Adds `bytes` to the unfinished line, keeping no more of it than a log entry can show.
    void keepPending(QByteArrayView bytes);

    QByteArray m_pending;      // the unfinished line's first bytes, at most LogLine::maxBytes
    qint64 m_pendingBytes = 0; // its whole length so far
};

} // namespace zindle
