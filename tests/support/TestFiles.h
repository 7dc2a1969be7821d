#pragma once

#include <QByteArray>
#include <QString>

namespace zindle::test {

// `size` bytes of a fixed pseudo-random sequence: the same on every run, unlike any text.
QByteArray randomBytes(qsizetype size);
// The whole file, or nothing when it cannot be read.
QByteArray readFile(const QString& path);
// Writes `contents` to `path`, creating the folders on the way; false when anything failed.
bool writeFile(const QString& path, const QByteArray& contents);

} // namespace zindle::test
