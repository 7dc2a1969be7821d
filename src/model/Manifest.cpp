#include "model/Manifest.h"

#include "base/PlatformError.h"
#include "platform/FileOperations.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace zindle {

namespace {

// A line per file of some 100 to 300 bytes: 64 MiB holds several hundred thousand files, more
// than any game or engine build installs.
constexpr qint64 maxManifestSize = 64 * 1024 * 1024;

const QByteArray firstLine = QByteArrayLiteral("zindle-manifest 1");

// A path as the file system names it may hold any byte but '/' between its parts and NUL;
// percent-encoding keeps every line printable and the separators unambiguous.
QByteArray encodedPath(const QByteArray& path) {
    return path.toPercentEncoding("/");
}

bool isSafeRelativePath(const QByteArray& path) {
    if (path.isEmpty() || path.startsWith('/') || path.contains('\0'))
        return false;
    for (const QByteArray& part : path.split('/'))
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    return true;
}

std::optional<Manifest::File> parseLine(const QByteArray& line) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 4)
        return std::nullopt;
    Manifest::File file;
    file.sha256 = QByteArray::fromHex(fields.at(0));
    bool sizeOk = false;
    bool timeOk = false;
    file.size = fields.at(1).toLongLong(&sizeOk);
    file.modified = fields.at(2).toLongLong(&timeOk);
    file.path = QByteArray::fromPercentEncoding(fields.at(3));
    if (fields.at(0).size() != 64 || file.sha256.size() != 32 || !sizeOk || file.size < 0 ||
        !timeOk || !isSafeRelativePath(file.path))
        return std::nullopt;
    return file;
}

} // namespace

const Manifest::File* Manifest::find(const QByteArray& path) const {
    for (const File& file : files)
        if (file.path == path)
            return &file;
    return nullptr;
}

qint64 Manifest::totalSize() const {
    qint64 total = 0;
    for (const File& file : files)
        total += file.size;
    return total;
}

std::optional<Manifest> Manifest::read(const QString& path) {
    // Opened without waiting: a FIFO in its place never holds the launcher.
    const std::optional<QByteArray> read = FileOperations::readRegularFile(path, maxManifestSize);
    if (!read || !read->endsWith('\n'))
        return std::nullopt;
    const QByteArray& text = *read;
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast(); // after the last line break
    if (lines.isEmpty() || lines.first() != firstLine)
        return std::nullopt;
    Manifest manifest;
    manifest.files.reserve(lines.size() - 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        std::optional<File> file = parseLine(lines.at(i));
        if (!file)
            return std::nullopt;
        manifest.files.append(std::move(*file));
    }
    return manifest;
}

void Manifest::write(const QString& path) const {
    QByteArray text = firstLine + '\n';
    for (const File& file : files)
        text += file.sha256.toHex() + ' ' + QByteArray::number(file.size) + ' ' +
                QByteArray::number(file.modified) + ' ' + encodedPath(file.path) + '\n';
    // Written whole or not at all, so a killed launcher never leaves half a manifest.
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly) || output.write(text) != text.size() || !output.commit())
        throw PlatformError(
            QCoreApplication::translate("Manifest", "The manifest %1 could not be written: %2")
                .arg(output.fileName(), output.errorString()));
}

} // namespace zindle
