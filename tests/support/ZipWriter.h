#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace zindle::test {

// One entry of a zip archive made by a test. Paths are written exactly as given, so a test can
// also make hostile entries ("/abs/path", "../up", a symbolic link followed by a path through it).
struct ZipEntry {
    enum class Type { File, Directory, Symlink, Fifo, CharacterDevice, Socket };

    QString path;
    QByteArray rawPath; // written instead of `path` when set: names that are not UTF-8
    Type type = Type::File;
    QByteArray contents;    // of a file
    QString linkTarget;     // of a symbolic link
    int permissions = 0644; // Unix permission bits

    static ZipEntry file(QString path, QByteArray contents, int permissions = 0644);
    static ZipEntry executable(QString path, QByteArray contents);
    static ZipEntry directory(QString path, int permissions = 0755);
    static ZipEntry symlink(QString path, QString target);
    // An entry of a type only a hostile archive holds.
    static ZipEntry special(QString path, Type type);
    // A file with the contents and permission bits of `diskFile` (a test program, say).
    static ZipEntry copyOf(QString path, const QString& diskFile);
};

// Writes real zip archives with libarchive's writer.
namespace ZipWriter {

enum class Compression { Deflate, Store };

// Writes `entries` in order to `zipPath`; false (with a warning naming the cause) on failure.
bool write(const QString& zipPath, const QList<ZipEntry>& entries,
           Compression compression = Compression::Deflate);

} // namespace ZipWriter
} // namespace zindle::test
