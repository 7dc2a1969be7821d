#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace zindle {

// What a server said about the file it sent, exactly as it said it: the validators a later
// request can ask about ("has it changed since?"), and the length.
struct ArchiveValidators {
    QByteArray etag;         // the "ETag" header, empty when there was none
    QByteArray lastModified; // the "Last-Modified" header, empty when there was none
    qint64 length = -1;      // the whole file's length, -1 when none was announced
};

} // namespace zindle
