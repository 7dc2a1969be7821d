#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <optional>

namespace zindle {

// Where the bytes of a partial file came from, kept in a small record beside it.
struct PartialRecord {
    QUrl url;
    // The server's ETag, else its Last-Modified date, exactly as sent; it is what "If-Range"
    // carries when the rest is asked for.
    QByteArray validator;
    // The length of the whole file as announced, -1 when none was.
    qint64 length = -1;
};

// A download in progress of one address, kept in the downloads folder between runs, so that a
// cut, a cancel, a killed launcher or a restart of the machine costs only the bytes not yet
// there. The file names come from a digest of the address, never from the address itself.
class PartialDownload {
public:
    PartialDownload(const QString& folder, const QUrl& url);

    const QString& folder() const { return m_folder; }
    const QUrl& url() const { return m_url; }
    // The bytes received so far.
    const QString& dataPath() const { return m_dataPath; }
    const QString& recordPath() const { return m_recordPath; }

    // The record of the bytes there, with its validator, when they can be resumed: nothing when
    // there is no such record, or it is damaged, names another address or has no validator.
    std::optional<PartialRecord> resumable() const;
    // The size of the partial file, 0 when there is none.
    qint64 size() const;

    // Writes the record, which also marks the partial file as asked for now; throws
    // PlatformError.
    void writeRecord(const PartialRecord& record) const;
    // Removes the partial file and its record; a failure to remove is ignored.
    void discard() const;

    // Removes the partial files in `folder` that no download has asked for since `cutoff`, with
    // their records.
    static void removeUnused(const QString& folder, const QDateTime& cutoff);

private:
    QString m_folder;
    QUrl m_url;
    QString m_dataPath;
    QString m_recordPath;
};

} // namespace zindle
