#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace zindle {

// Cuts a child's output into lines. Only the line feed ends a line (a carriage return stays in
// it), and a line is decoded as UTF-8 only once it is complete, so a character split across
// two reads arrives whole; ill-formed bytes become U+FFFD. Only the unfinished last line is kept.
class LineSplitter {
public:
    // Hands every line that `bytes` completes to `onLine`, in order. Each line goes out as soon
    // as it is cut, so a read of a thousand lines never holds a thousand strings at once.
    template <typename OnLine> void feed(QByteArrayView bytes, OnLine&& onLine) {
        // Only the new bytes are searched: the pending tail is known to hold no line feed, which
        // keeps a long line linear however many reads it takes.
        qsizetype start = 0;
        for (qsizetype end = bytes.indexOf('\n'); end >= 0; end = bytes.indexOf('\n', start)) {
            onLine(completeLine(bytes.sliced(start, end - start)));
            start = end + 1;
        }
        m_pending.append(bytes.sliced(start));
    }

    // The lines that `bytes` completes, undecoded, as one block in which each line ends with its
    // line feed (empty when none is complete); the unfinished tail stays for the next bytes.
    QByteArray takeCompleteLines(QByteArrayView bytes);

    // The unfinished last line, if any bytes of it are left.
    std::optional<QString> flush();

private:
    // The pending tail followed by `end`, decoded; the tail is emptied.
    QString completeLine(QByteArrayView end);

    QByteArray m_pending;
};

} // namespace zindle
