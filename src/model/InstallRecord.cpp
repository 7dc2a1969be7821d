/*
 * Keeps the facts about the installed archive as one JSON object in the install folder. read and
 * write share the keys and the time format, so a change to one side has to be made in the other.
 * Reading is lenient with most values, which fall back to defaults, but gives no record without a
 * valid address and install time. Writing reports failure by throwing.
 */
#include "model/InstallRecord.h"

#include "base/PlatformError.h"
#include "platform/FileOperations.h"
#include "platform/InstallLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace zindle {

namespace {

// A record is a few hundred bytes; anything much larger is not one of ours.
constexpr qint64 maxRecordSize = 64 * 1024;

// These names are the file's format: under another name, a value in an existing record is no
// longer found, and for the address or the install time the whole record is then rejected.
const QString urlKey = QStringLiteral("url");
const QString etagKey = QStringLiteral("etag");
const QString lastModifiedKey = QStringLiteral("lastModified");
const QString lengthKey = QStringLiteral("length");
const QString installedKey = QStringLiteral("installed");
const QString answeredKey = QStringLiteral("answered");
const QString changedKey = QStringLiteral("changed");

// Missing or malformed text gives an invalid time, which read checks for installedAt only.
QDateTime timeAt(const QJsonObject& object, const QString& key) {
    return QDateTime::fromString(object.value(key).toString(), Qt::ISODateWithMs).toUTC();
}

// 14:00 at two hours ahead of UTC is stored as 12:00:00.000Z, so the text does not depend on the
// time zone.
QString timeText(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

std::optional<InstallRecord> InstallRecord::read() {
    const std::optional<QByteArray> text =
        FileOperations::readRegularFile(InstallLayout::installRecord(), maxRecordSize);
    if (!text)
        return std::nullopt;
    // Text that is not a JSON object gives an empty one here; its missing address then makes the
    // check below reject it.
    const QJsonObject object = QJsonDocument::fromJson(*text).object();
    InstallRecord record;
    record.url = QUrl(object.value(urlKey).toString());
    // Header values are bytes; they were kept as Latin-1 text, which maps every byte.
    record.archive.etag = object.value(etagKey).toString().toLatin1();
    record.archive.lastModified = object.value(lastModifiedKey).toString().toLatin1();
    // A length that is absent or not a whole number becomes -1.
    record.archive.length = object.value(lengthKey).toInteger(-1);
    record.installedAt = timeAt(object, installedKey);
    record.answeredAt = timeAt(object, answeredKey);
    record.changed = object.value(changedKey).toBool(false);
    if (!record.url.isValid() || record.url.isEmpty() || !record.installedAt.isValid())
        return std::nullopt;
    return record;
}

void InstallRecord::write() const {
    QJsonObject object;
    object.insert(urlKey, QString::fromUtf8(url.toEncoded()));
    object.insert(etagKey, QString::fromLatin1(archive.etag));
    object.insert(lastModifiedKey, QString::fromLatin1(archive.lastModified));
    object.insert(lengthKey, archive.length);
    object.insert(installedKey, timeText(installedAt));
    object.insert(answeredKey, timeText(answeredAt));
    object.insert(changedKey, changed);
    // Written whole or not at all, so a killed launcher never leaves half a record.
    QSaveFile file(InstallLayout::installRecord());
    // The first step that fails ends the chain, so errorString speaks of that step, and the former
    // record stays in place.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) < 0 || !file.commit())
        throw PlatformError(QCoreApplication::translate(
                                "InstallRecord", "The install record %1 could not be written: %2")
                                .arg(file.fileName(), file.errorString()));
}

} // namespace zindle
