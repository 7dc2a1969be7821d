#include "ZipWriter.h"

#include <QFile>
#include <QtDebug>
#include <archive.h>
#include <archive_entry.h>
#include <memory>
#include <sys/stat.h>

namespace zindle::test {

ZipEntry ZipEntry::file(QString path, QByteArray contents, int permissions) {
    ZipEntry entry;
    entry.path = std::move(path);
    entry.contents = std::move(contents);
    entry.permissions = permissions;
    return entry;
}

ZipEntry ZipEntry::executable(QString path, QByteArray contents) {
    return file(std::move(path), std::move(contents), 0755);
}

ZipEntry ZipEntry::directory(QString path, int permissions) {
    ZipEntry entry;
    entry.path = std::move(path);
    entry.type = Type::Directory;
    entry.permissions = permissions;
    return entry;
}

ZipEntry ZipEntry::symlink(QString path, QString target) {
    ZipEntry entry;
    entry.path = std::move(path);
    entry.type = Type::Symlink;
    entry.linkTarget = std::move(target);
    entry.permissions = 0777;
    return entry;
}

ZipEntry ZipEntry::copyOf(QString path, const QString& diskFile) {
    QFile file(diskFile);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("ZipEntry::copyOf: cannot read %s", qPrintable(diskFile));
    struct stat info {};
    ::stat(QFile::encodeName(diskFile).constData(), &info);
    return ZipEntry::file(std::move(path), file.readAll(), int(info.st_mode & 07777));
}

namespace ZipWriter {

bool write(const QString& zipPath, const QList<ZipEntry>& entries, Compression compression) {
    const std::unique_ptr<archive, decltype(&archive_write_free)> zip(archive_write_new(),
                                                                      &archive_write_free);
    const auto fail = [&](const char* step) {
        qWarning("ZipWriter: %s: %s", step, archive_error_string(zip.get()));
        return false;
    };
    archive_write_set_format_zip(zip.get());
    if (compression == Compression::Store)
        archive_write_zip_set_compression_store(zip.get());
    else
        archive_write_zip_set_compression_deflate(zip.get());
    if (archive_write_open_filename(zip.get(), QFile::encodeName(zipPath).constData()) !=
        ARCHIVE_OK)
        return fail("open");

    for (const ZipEntry& source : entries) {
        const std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(
            archive_entry_new(), &archive_entry_free);
        archive_entry_set_pathname(entry.get(), source.path.toUtf8().constData());
        archive_entry_set_mtime(entry.get(), 1700000000, 0);
        switch (source.type) {
        case ZipEntry::Type::File:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_size(entry.get(), source.contents.size());
            break;
        case ZipEntry::Type::Directory:
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
            break;
        case ZipEntry::Type::Symlink:
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_set_symlink(entry.get(), source.linkTarget.toUtf8().constData());
            break;
        }
        archive_entry_set_perm(entry.get(), mode_t(source.permissions));
        if (archive_write_header(zip.get(), entry.get()) != ARCHIVE_OK)
            return fail("entry header");
        if (source.type == ZipEntry::Type::File && !source.contents.isEmpty() &&
            archive_write_data(zip.get(), source.contents.constData(),
                               size_t(source.contents.size())) != source.contents.size())
            return fail("entry data");
    }
    if (archive_write_close(zip.get()) != ARCHIVE_OK)
        return fail("close");
    return true;
}

} // namespace ZipWriter
} // namespace zindle::test
