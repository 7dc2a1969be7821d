#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zindle::ChecksumList {

// The digest that a release's checksum list (lines of a digest and a file name, in the
// "digest  name" or "digest *name" form) gives for the file `fileName`, in lower case; the first
// line naming it wins. Nothing when no line names it.
std::optional<QString> digestFor(const QByteArray& body, const QString& fileName);

} // namespace zindle::ChecksumList
