/*
 * Builds zip archives for tests from a list of entry descriptions, then patches the finished file
 * to give some entries a type that libarchive's writer does not take. The ZipEntry factories just
 * fill in fields; the output is first touched in ZipWriter::write, which sends headers and data
 * through libarchive and closes the archive. The central directory is on disk only after that
 * close, so setSpecialTypes has to run last: it rereads the file and finds its records by entry
 * name.
 */
#include "ZipWriter.h"

#include <QFile>
#include <QHash>
#include <QtDebug>
#include <archive.h>
#include <archive_entry.h>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>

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

// Contents stay empty and permissions keep their default. The type is not checked here, so passing
// File gives an empty regular file.
ZipEntry ZipEntry::special(QString path, Type type) {
    ZipEntry entry;
    entry.path = std::move(path);
    entry.type = type;
    return entry;
}

ZipEntry ZipEntry::copyOf(QString path, const QString& diskFile) {
    QFile file(diskFile);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("ZipEntry::copyOf: cannot read %s", qPrintable(diskFile));
    struct stat info {};
    ::stat(QFile::encodeName(diskFile).constData(), &info);
    // The mask drops the file type bits of st_mode and keeps the permission, setuid, setgid and
    // sticky bits: 0100755 becomes 0755.
    return ZipEntry::file(std::move(path), file.readAll(), int(info.st_mode & 07777));
}

namespace {

// Goes from the highest byte down, so the bytes 01 02 00 00 give 0x0201, or 513. The quint8 cast
// stops bytes from 0x80 up being sign-extended. The caller makes sure that four bytes exist at the
// offset.
quint32 little32(const QByteArray& bytes, qsizetype at) {
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

quint16 little16(const QByteArray& bytes, qsizetype at) {
    return quint16(quint8(bytes.at(at)) | (quint8(bytes.at(at + 1)) << 8));
}

// Writes the Unix type of every special entry into its central directory record (the upper half
// of the external attributes), which is where unpackers read it.
bool setSpecialTypes(const QString& zipPath, const QList<ZipEntry>& entries) {
    // Keyed by the name bytes as stored in the archive, chosen between rawPath and path just as
    // write() does; the two must agree or the lookup below finds nothing. If a name occurs twice,
    // the last special type wins and applies to every record of that name.
    QHash<QByteArray, mode_t> modes;
    for (const ZipEntry& e : entries) {
        const QByteArray name = e.rawPath.isEmpty() ? e.path.toUtf8() : e.rawPath;
        if (e.type == ZipEntry::Type::Fifo)
            modes.insert(name, S_IFIFO | 0644);
        else if (e.type == ZipEntry::Type::CharacterDevice)
            modes.insert(name, S_IFCHR | 0644);
        else if (e.type == ZipEntry::Type::Socket)
            modes.insert(name, S_IFSOCK | 0644);
    }
    if (modes.isEmpty())
        return true;
    QFile file(zipPath);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // A central directory record has 46 fixed bytes, with the name length at offset 28 and the
    // name right behind them. The bound keeps the reads of the fixed fields inside the buffer.
    for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0 && at + 46 <= bytes.size();
         at = bytes.indexOf("PK\x01\x02", at + 4)) {
        const quint16 nameLength = little16(bytes, at + 28);
        const QByteArray name = bytes.mid(at + 46, nameLength);
        if (!modes.contains(name))
            continue;
        // The mode goes into the upper half and the lower half is kept. A fifo with 0644 is
        // 0x11A4, so with a zero lower half the four bytes become 00 00 A4 11.
        const quint32 attributes =
            (quint32(modes.value(name)) << 16) | (little32(bytes, at + 38) & 0xffff);
        for (int i = 0; i < 4; ++i)
            bytes[at + 38 + i] = char((attributes >> (8 * i)) & 0xff);
    }
    // readAll() left the position at the end, hence the seek. The patch never changes the length,
    // so overwriting in place needs no truncation.
    return file.seek(0) && file.write(bytes) == bytes.size();
}

} // namespace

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
        archive_entry_set_pathname(entry.get(), source.rawPath.isEmpty()
                                                    ? source.path.toUtf8().constData()
                                                    : source.rawPath.constData());
        archive_entry_set_mtime(entry.get(), 1700000000, 0);
        switch (source.type) {
        case ZipEntry::Type::File:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            // The size has to be known before the header is written, because libarchive accepts no
            // more data for an entry than its header declares.
            archive_entry_set_size(entry.get(), source.contents.size());
            break;
        case ZipEntry::Type::Directory:
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
            break;
        case ZipEntry::Type::Symlink:
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_set_symlink(entry.get(), source.linkTarget.toUtf8().constData());
            break;
        case ZipEntry::Type::Fifo:
        case ZipEntry::Type::CharacterDevice:
        case ZipEntry::Type::Socket:
            // libarchive's writer refuses these; they are written as empty files and given
            // their type afterwards, as a hostile archive carries it.
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_size(entry.get(), 0);
            break;
        }
        archive_entry_set_perm(entry.get(), mode_t(source.permissions));
        if (archive_write_header(zip.get(), entry.get()) != ARCHIVE_OK)
            return fail("entry header");
        // A short write counts as a failure too. Contents set on an entry of another type are
        // ignored.
        if (source.type == ZipEntry::Type::File && !source.contents.isEmpty() &&
            archive_write_data(zip.get(), source.contents.constData(),
                               size_t(source.contents.size())) != source.contents.size())
            return fail("entry data");
    }
    // Closing writes the central directory, so its result is checked here instead of leaving the
    // close to the deleter, which would drop the error.
    if (archive_write_close(zip.get()) != ARCHIVE_OK)
        return fail("close");
    return setSpecialTypes(zipPath, entries);
}

} // namespace ZipWriter
} // namespace zindle::test
