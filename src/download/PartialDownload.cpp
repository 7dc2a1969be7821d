/*
 * Keeps an interrupted download on disk as two neighbouring files, the bytes and a small JSON
 * record, which share a name derived from the address. writeRecord() stores where the bytes came
 * from; resumable() reads that back and returns it only when it agrees with this address and with
 * the data file. The object holds only paths and the address, so each call looks at the disk
 * afresh.
 */
#include "download/PartialDownload.h"

#include "base/PlatformError.h"
#include "download/DownloadHosts.h"
#include "platform/FileOperations.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace zindle {

namespace {

const QString dataSuffix = QStringLiteral(".part");
const QString recordSuffix = QStringLiteral(".record");

// A record is a few hundred bytes; anything much larger is not one of ours.
constexpr qint64 maxRecordSize = 64 * 1024;

// Forty hexadecimal digits are the first 20 bytes of the digest, a fixed length whatever the
// address holds. The same address gives the same name in a later run, which is how its bytes are
// found again.
QString baseName(const QUrl& url) {
    return QString::fromLatin1(
        QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha256).toHex().left(40));
}

} // namespace

PartialDownload::PartialDownload(const QString& folder, const QUrl& url)
    : m_folder(folder), m_url(DownloadHosts::withoutUserInfo(url)) {
    const QString base = QDir(folder).filePath(baseName(url));
    m_dataPath = base + dataSuffix;
    m_recordPath = base + recordSuffix;
}

std::optional<PartialRecord> PartialDownload::resumable() const {
    const std::optional<QByteArray> text =
        FileOperations::readRegularFile(m_recordPath, maxRecordSize);
    if (!text)
        return std::nullopt;
    // Text that is not a JSON object yields an empty one here, so the fields fall back to an empty
    // address, an empty validator and -1, and the check below refuses the record.
    const QJsonObject object = QJsonDocument::fromJson(*text).object();
    PartialRecord record;
    record.url = QUrl(object.value(QStringLiteral("url")).toString());
    record.validator = object.value(QStringLiteral("validator")).toString().toLatin1();
    record.length = object.value(QStringLiteral("length")).toInteger(-1);
    if (record.url != m_url || record.validator.isEmpty() || !QFileInfo(m_dataPath).isFile())
        return std::nullopt;
    // A file longer than the whole is not a part of it.
    if (record.length >= 0 && size() > record.length)
        return std::nullopt;
    return record;
}

qint64 PartialDownload::size() const {
    const QFileInfo info(m_dataPath);
    return info.isFile() ? info.size() : 0;
}

void PartialDownload::writeRecord(const PartialRecord& record) const {
    if (!QDir().mkpath(m_folder))
        throw PlatformError(
            QCoreApplication::translate("Files", "The folder %1 could not be created.")
                .arg(m_folder));
    QJsonObject object;
    object.insert(QStringLiteral("url"),
                  QString::fromUtf8(DownloadHosts::withoutUserInfo(record.url).toEncoded()));
    object.insert(QStringLiteral("validator"), QString::fromLatin1(record.validator));
    object.insert(QStringLiteral("length"), record.length);
    // Written whole or not at all, so a killed launcher never leaves half a record.
    QSaveFile file(m_recordPath);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(object).toJson(QJsonDocument::Compact)) < 0 || !file.commit())
        throw PlatformError(file.errorString());
}

// The data goes first: if the launcher stops between the two, the record left alone is refused by
// resumable() for want of a data file.
void PartialDownload::discard() const {
    FileOperations::removePath(m_dataPath);
    FileOperations::removePath(m_recordPath);
}

void PartialDownload::removeUnused(const QString& folder, const QDateTime& cutoff) {
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(
        {QStringLiteral("*") + dataSuffix, QStringLiteral("*") + recordSuffix}, QDir::Files);
    for (const QFileInfo& entry : entries) {
        // Asking for a download rewrites its record; a file without one is as old as itself.
        const QFileInfo record(dir.filePath(entry.completeBaseName() + recordSuffix));
        // Both files of a pair are judged by the record's time. QDir lists by name, so a ".part"
        // comes before its ".record" and is judged while that still exists.
        const QDateTime lastAsked = record.exists() ? record.lastModified() : entry.lastModified();
        if (lastAsked < cutoff)
            FileOperations::removePath(entry.filePath());
    }
}

} // namespace zindle
