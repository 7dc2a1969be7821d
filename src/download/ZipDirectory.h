#pragma once

#include <QString>
#include <optional>

// What a zip's central directory, at the end of the file, says about the whole archive, read
// without reading any entry.
namespace zindle::ZipDirectory {

// The sum of the uncompressed sizes the directory gives its entries (Zip64 sizes included);
// nothing when the file has no directory that reads as one (not a zip, cut short, spread over
// several disks, or damaged).
std::optional<qint64> announcedSize(const QString& archive);

} // namespace zindle::ZipDirectory
