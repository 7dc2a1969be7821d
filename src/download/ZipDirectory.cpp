#include "download/ZipDirectory.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <limits>

namespace zindle::ZipDirectory {

namespace {

// The records of the zip format that lead to the entries' sizes.
constexpr quint32 endSignature = 0x06054b50;
constexpr quint32 zip64EndSignature = 0x06064b50;
constexpr quint32 zip64LocatorSignature = 0x07064b50;
constexpr quint32 entrySignature = 0x02014b50;
constexpr qint64 endLength = 22;
constexpr qint64 zip64EndLength = 56;
constexpr qint64 zip64LocatorLength = 20;
constexpr qint64 entryLength = 46;
constexpr qint64 longestComment = 0xffff;
constexpr quint16 zip64ExtraId = 0x0001;
// A 16- or 32-bit field holding this says that the Zip64 record holds the value.
constexpr quint32 inZip64 = 0xffffffff;

quint16 le16(const char* at) {
    return qFromLittleEndian<quint16>(at);
}
quint32 le32(const char* at) {
    return qFromLittleEndian<quint32>(at);
}
quint64 le64(const char* at) {
    return qFromLittleEndian<quint64>(at);
}

struct Directory {
    quint64 entries = 0;
    quint64 offset = 0;
};

// The end-of-directory record is the last thing in the file but for a comment of up to 64 KiB,
// so the last match from the end whose comment reaches no further than the file is taken.
std::optional<Directory> findDirectory(QFile& file) {
    const qint64 size = file.size();
    const qint64 tailLength = std::min(size, endLength + longestComment);
    if (tailLength < endLength || !file.seek(size - tailLength))
        return std::nullopt;
    const QByteArray tail = file.read(tailLength);
    if (tail.size() != tailLength)
        return std::nullopt;
    for (qint64 at = tailLength - endLength; at >= 0; --at) {
        const char* end = tail.constData() + at;
        if (le32(end) != endSignature || at + endLength + le16(end + 20) > tailLength)
            continue;
        // Parts on other disks cannot be read from this file.
        if (le16(end + 4) != 0 || le16(end + 6) != 0)
            return std::nullopt;
        Directory directory{le16(end + 10), le32(end + 16)};
        if (directory.entries != 0xffff && directory.offset != inZip64)
            return directory;
        // Zip64: the locator stands just before the end record and points at the larger one.
        const qint64 endAt = size - tailLength + at;
        if (endAt < zip64LocatorLength || !file.seek(endAt - zip64LocatorLength))
            return std::nullopt;
        const QByteArray locator = file.read(zip64LocatorLength);
        if (locator.size() != zip64LocatorLength ||
            le32(locator.constData()) != zip64LocatorSignature)
            return std::nullopt;
        const quint64 recordAt = le64(locator.constData() + 8);
        if (recordAt > quint64(size) || !file.seek(qint64(recordAt)))
            return std::nullopt;
        const QByteArray record = file.read(zip64EndLength);
        if (record.size() != zip64EndLength || le32(record.constData()) != zip64EndSignature)
            return std::nullopt;
        return Directory{le64(record.constData() + 32), le64(record.constData() + 48)};
    }
    return std::nullopt;
}

// An entry's uncompressed size from its Zip64 extra field, where it comes first.
std::optional<quint64> zip64Size(const QByteArray& extra) {
    for (qsizetype at = 0; at + 4 <= extra.size();) {
        const quint16 id = le16(extra.constData() + at);
        const quint16 length = le16(extra.constData() + at + 2);
        if (id == zip64ExtraId && length >= 8 && at + 4 + 8 <= extra.size())
            return le64(extra.constData() + at + 4);
        at += 4 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<qint64> announcedSize(const QString& archive) {
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<Directory> directory = findDirectory(file);
    if (!directory || directory->offset > quint64(file.size()) ||
        !file.seek(qint64(directory->offset)))
        return std::nullopt;
    qint64 total = 0;
    char entry[entryLength];
    for (quint64 n = 0; n < directory->entries; ++n) {
        if (file.read(entry, entryLength) != entryLength || le32(entry) != entrySignature)
            return std::nullopt;
        const qint64 nameLength = le16(entry + 28);
        const qint64 extraLength = le16(entry + 30);
        const qint64 commentLength = le16(entry + 32);
        quint64 size = le32(entry + 24);
        if (size == inZip64) {
            if (file.skip(nameLength) != nameLength)
                return std::nullopt;
            const QByteArray extra = file.read(extraLength);
            const std::optional<quint64> wide = zip64Size(extra);
            if (extra.size() != extraLength || !wide)
                return std::nullopt;
            size = *wide;
            if (file.skip(commentLength) != commentLength)
                return std::nullopt;
        } else if (file.skip(nameLength + extraLength + commentLength) !=
                   nameLength + extraLength + commentLength) {
            return std::nullopt;
        }
        if (size > quint64(std::numeric_limits<qint64>::max() - total))
            return std::nullopt;
        total += qint64(size);
    }
    return total;
}

} // namespace zindle::ZipDirectory
