#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

namespace zindle {

// Cuts a child's output into lines. Only the line feed ends a line (a carriage return stays in
// it), and a line is decoded as UTF-8 only once it is complete, so a character split across
// two reads arrives whole; ill-formed bytes become U+FFFD. Only the unfinished last line is kept.
class LineSplitter {
public:
    // The lines that `bytes` completes, in order.
    QStringList feed(QByteArrayView bytes);
    // The unfinished last line, if any bytes of it are left.
    std::optional<QString> flush();

private:
    QByteArray m_pending;
};

} // namespace zindle
