#pragma once

// The files a Godot engine writes when it imports one asset, in the shape the real engines write
// them (checked against Debian's Godot 3 editor): the sidecar "name.import" beside the asset,
// naming the imported file in its [remap] path and its [deps] dest_files; the imported file in
// the cache folder (".import" for Godot 3, ".godot/imported" for Godot 4), named after the
// asset's file name and the MD5 of its resource path; and beside it the ".md5" record holding
// the MD5 of the source it was made from. Header-only and Qt Core only, so that the stand-in
// engine writes the same files as the tests' fixtures.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace zindle::test::GodotImportFiles {

inline QString cacheFolder(int major) {
    return major <= 3 ? QStringLiteral(".import") : QStringLiteral(".godot/imported");
}

// "res://.import/car.png-<md5 of res://art/car.png>" for the asset "art/car.png".
inline QString basePath(const QString& relative, int major) {
    const QByteArray resourcePath = "res://" + relative.toUtf8();
    return QStringLiteral("res://") + cacheFolder(major) + QLatin1Char('/') +
           QFileInfo(relative).fileName() + QLatin1Char('-') +
           QString::fromLatin1(
               QCryptographicHash::hash(resourcePath, QCryptographicHash::Md5).toHex());
}

inline QString importedFile(const QString& relative, int major) {
    return basePath(relative, major) +
           (major <= 3 ? QStringLiteral(".stex") : QStringLiteral(".ctex"));
}

inline QString onDisk(const QString& root, const QString& resourcePath) {
    return root + QLatin1Char('/') + resourcePath.mid(int(qstrlen("res://")));
}

inline bool write(const QString& path, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(contents) == contents.size();
}

inline QByteArray sourceMd5(const QString& asset) {
    QFile file(asset);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    return hash.result().toHex();
}

// The sidecar of the asset at `relative` below `root`, as the engine writes it before the
// imported file is in place (and as a repository that commits its sidecars holds it).
inline bool writeSidecar(const QString& root, const QString& relative, int major) {
    const QByteArray imported = importedFile(relative, major).toUtf8();
    const QByteArray source = "res://" + relative.toUtf8();
    const QByteArray type = major <= 3 ? "StreamTexture" : "CompressedTexture2D";
    const QByteArray destFiles = major <= 3 ? "[ \"" + imported + "\" ]" : "[\"" + imported + "\"]";
    return write(root + QLatin1Char('/') + relative + QStringLiteral(".import"),
                 "[remap]\n\nimporter=\"texture\"\ntype=\"" + type + "\"\npath=\"" + imported +
                     "\"\nmetadata={\n\"vram_texture\": false\n}\n\n[deps]\n\nsource_file=\"" +
                     source + "\"\ndest_files=" + destFiles +
                     "\n\n[params]\n\ncompress/mode=0\nflags/filter=true\n");
}

// The imported file and the engine's record of the source it was made from.
inline bool writeImportedFiles(const QString& root, const QString& relative, int major) {
    const QByteArray md5 = sourceMd5(root + QLatin1Char('/') + relative);
    return write(onDisk(root, importedFile(relative, major)), "GDST imported\n") &&
           write(onDisk(root, basePath(relative, major) + QStringLiteral(".md5")),
                 "source_md5=\"" + md5 + "\"\ndest_md5=\"" +
                     QCryptographicHash::hash("GDST imported\n", QCryptographicHash::Md5).toHex() +
                     "\"\n\n");
}

inline bool writeImport(const QString& root, const QString& relative, int major) {
    return writeSidecar(root, relative, major) && writeImportedFiles(root, relative, major);
}

// Whether the engine would leave the asset as it is: its sidecar, imported file and record are
// there, and the record matches the source.
inline bool isImported(const QString& root, const QString& relative, int major) {
    QFile record(onDisk(root, basePath(relative, major) + QStringLiteral(".md5")));
    return QFileInfo::exists(root + QLatin1Char('/') + relative + QStringLiteral(".import")) &&
           QFileInfo::exists(onDisk(root, importedFile(relative, major))) &&
           record.open(QIODevice::ReadOnly) &&
           record.readLine().trimmed() ==
               "source_md5=\"" + sourceMd5(root + QLatin1Char('/') + relative) + "\"";
}

} // namespace zindle::test::GodotImportFiles
