#include "download/RepoDownloader.h"

#include "download/BoundedQueue.h"
#include "download/DownloadHosts.h"
#include "download/LibArchive.h"
#include "download/NetworkAccess.h"
#include "process/LogStore.h"
#include "process/PlatformError.h"
#include "process/ProcessFailure.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace zindle::RepoDownloader {

namespace {

// The exit statuses of the unpacker, standing in for the archive tool's.
constexpr int unpackOk = 0;
constexpr int unpackUnreadable = 1;  // not a zip, damaged, truncated, unreadable
constexpr int unpackEntryFailed = 2; // an entry refused as unsafe, or that could not be written

// Reads that stay in the processor's cache until they are inflated: 1 MiB reads spent a tenth
// of the unpacking copying out of the page cache, 64 KiB reads (as bsdtar's) keep its speed.
constexpr size_t readBlockSize = 64 * 1024;

using ArchiveReader = std::unique_ptr<archive, decltype(LibArchive::read_free)>;
using ArchiveWriter = std::unique_ptr<archive, decltype(LibArchive::write_free)>;

// Why a path taken from the archive may not be joined to the destination, or an empty text.
QString unsafePathReason(std::string_view path) {
    if (path.empty())
        return QStringLiteral("the entry has no name");
    if (path.front() == '/')
        return QStringLiteral("absolute paths are refused");
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (path.substr(start, end - start) == "..")
            return QStringLiteral("paths with \"..\" are refused");
        start = end + 1;
    }
    return {};
}

// The symbolic links an archive has made so far, by their path inside the destination. The
// destination starts empty, so these are the only links in it: an entry whose path is one of
// them or lies below one would be written through a link, and is refused. Tracking them here
// replaces libarchive's own check, which examines every component of the absolute path with a
// status call for each entry (a quarter of the whole unpacking). Paths are compared case-folded
// and in one Unicode normal form, so that a case-insensitive or normalising file system cannot
// make "Link/x" reach through "link".
class ArchiveLinks {
public:
    void add(std::string_view path) { m_links.insert(key(path)); }

    bool reachedThrough(std::string_view path) const {
        if (m_links.empty())
            return false;
        const std::string whole = key(path);
        for (size_t end = whole.find('/'); end != std::string::npos; end = whole.find('/', end + 1))
            if (m_links.count(whole.substr(0, end)))
                return true;
        return m_links.count(whole) > 0;
    }

private:
    // The path's components without empty and "." ones, joined by "/", case-folded.
    static std::string key(std::string_view path) {
        QStringList parts;
        for (const QString& part : QString::fromUtf8(path.data(), qsizetype(path.size()))
                                       .split(QLatin1Char('/'), Qt::SkipEmptyParts))
            if (part != QLatin1String("."))
                parts << part;
        return parts.join(QLatin1Char('/'))
            .normalized(QString::NormalizationForm_C)
            .toCaseFolded()
            .toStdString();
    }

    std::set<std::string> m_links;
};

// One step of the unpacking, handed from the reading thread to the writing thread in the
// archive's order.
struct UnpackStep {
    enum class Kind {
        Entry,    // an entry's header, its path already inside the destination
        Data,     // the next bytes of the current entry
        EntryEnd, // the current entry is complete
        Log,      // a line for the log, kept in its place among the writer's own
        End,      // the last step: the reading ended with `status`
    };
    explicit UnpackStep(Kind k) : kind(k) {}

    Kind kind;
    std::unique_ptr<archive_entry, decltype(LibArchive::entry_free)> entry{nullptr, nullptr};
    QString subject;
    QByteArray bytes;
    QString text;
    int status = unpackOk;
};

// Unpacks with two threads: this one reads the archive and inflates each entry, a second one
// writes the entries to disk, so that inflating and writing overlap (some two fifths faster
// than doing both in turn). Every check of a path is made on the reading side, in archive
// order, before the entry is handed over.
class Unpacker {
public:
    Unpacker(const LibArchive& api, const QString& archivePath, std::filesystem::path destination,
             LogStore& log)
        : m_api(api), m_archivePath(archivePath), m_archiveName(QFileInfo(archivePath).fileName()),
          m_destination(std::move(destination)), m_log(log) {}

    int run() {
        int written = unpackOk;
        {
            const std::jthread writer([this, &written] {
                written = writeAll();
                // A writer that stopped early refuses the reader's further steps.
                m_steps.close();
            });
            // However the reading ends, the writer gets what was handed over and then stops,
            // before the thread is joined.
            struct CloseAtEnd {
                BoundedQueue<UnpackStep>& steps;
                ~CloseAtEnd() { steps.close(); }
            } closeAtEnd{m_steps};
            readAll();
        }
        return written;
    }

private:
    // Reads until the end, an error or a writer that stopped; the last step says which.
    void readAll() {
        // Only zip: a download of anything else is a damaged download, not a tarball to open.
        m_api.read_support_format_zip(m_reader.get());
        if (m_api.read_open_filename(m_reader.get(), QFile::encodeName(m_archivePath).constData(),
                                     readBlockSize) != ARCHIVE_OK) {
            end(m_archiveName, error(m_reader.get()), unpackUnreadable);
            return;
        }
        for (;;) {
            archive_entry* entry = nullptr;
            const int next = m_api.read_next_header(m_reader.get(), &entry);
            if (next == ARCHIVE_EOF) {
                end({}, {}, unpackOk);
                return;
            }
            if (next == ARCHIVE_WARN) {
                if (!log(m_archiveName, error(m_reader.get())))
                    return;
            } else if (next != ARCHIVE_OK) {
                end(m_archiveName, error(m_reader.get()), unpackUnreadable);
                return;
            }
            if (!readEntry(entry))
                return;
        }
    }

    // Hands over one entry and its data; false when the reading has ended.
    bool readEntry(archive_entry* entry) {
        const char* rawName = m_api.entry_pathname(entry);
        const std::string name = rawName ? rawName : "";
        const QString shownName = QString::fromLocal8Bit(name);
        if (const QString reason = refusal(name); !reason.isEmpty()) {
            end(shownName, reason, unpackEntryFailed);
            return false;
        }
        if (const char* link = m_api.entry_hardlink(entry)) {
            if (const QString reason = refusal(link); !reason.isEmpty()) {
                end(shownName, QStringLiteral("link target: ") + reason, unpackEntryFailed);
                return false;
            }
            m_api.entry_set_hardlink(entry, (m_destination / link).c_str());
        }
        if (m_api.entry_filetype(entry) == AE_IFLNK)
            m_links.add(name);
        m_api.entry_set_pathname(entry, (m_destination / name).c_str());

        UnpackStep header(UnpackStep::Kind::Entry);
        header.entry = {m_api.entry_clone(entry), m_api.entry_free};
        header.subject = shownName;
        if (!m_steps.push(std::move(header), 0))
            return false;

        // Each block is inflated straight into the buffer that is handed over; the entry's
        // size, where the archive gives it, keeps small files from taking a large buffer.
        la_int64_t left = m_api.entry_size_is_set(entry) ? m_api.entry_size(entry) : -1;
        for (;;) {
            const qsizetype size =
                left > 0 ? qsizetype(std::min<la_int64_t>(left, dataBlockSize)) : smallBlockSize;
            QByteArray block(size, Qt::Uninitialized);
            const la_ssize_t read = m_api.read_data(m_reader.get(), block.data(), size_t(size));
            if (read < 0) {
                end(shownName, error(m_reader.get()), unpackUnreadable);
                return false;
            }
            if (read == 0)
                break;
            block.truncate(qsizetype(read));
            if (left > 0)
                left -= read;
            UnpackStep data(UnpackStep::Kind::Data);
            data.bytes = std::move(block);
            if (!m_steps.push(std::move(data), size_t(read)))
                return false;
        }
        return m_steps.push(UnpackStep(UnpackStep::Kind::EntryEnd), 0);
    }

    // Writes what the reader hands over, in order; the outcome of the whole unpacking.
    int writeAll() {
        // ".." is refused by libarchive as well; absolute paths and writes through the
        // archive's own links are checked before joining, since every path it sees is absolute.
        m_api.write_disk_set_options(m_writer.get(),
                                     ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
        QString current;
        la_int64_t offset = 0;
        while (std::optional<UnpackStep> step = m_steps.pop()) {
            switch (step->kind) {
            case UnpackStep::Kind::Entry:
                current = step->subject;
                offset = 0;
                if (!passes(m_api.write_header(m_writer.get(), step->entry.get()), current))
                    return complain(current, m_writer.get(), unpackEntryFailed);
                break;
            case UnpackStep::Kind::Data:
                if (m_api.write_data_block(m_writer.get(), step->bytes.constData(),
                                           size_t(step->bytes.size()), offset) != ARCHIVE_OK)
                    return complain(current, m_writer.get(), unpackEntryFailed);
                offset += step->bytes.size();
                break;
            case UnpackStep::Kind::EntryEnd:
                if (!passes(m_api.write_finish_entry(m_writer.get()), current))
                    return complain(current, m_writer.get(), unpackEntryFailed);
                break;
            case UnpackStep::Kind::Log:
                logLine(step->subject, step->text);
                break;
            case UnpackStep::Kind::End:
                if (step->status != unpackOk)
                    return step->status;
                if (m_api.write_close(m_writer.get()) != ARCHIVE_OK)
                    return complain(m_archiveName, m_writer.get(), unpackEntryFailed);
                return unpackOk;
            }
        }
        return unpackEntryFailed;
    }

    // Why a path from the archive may not be written, or an empty text.
    QString refusal(std::string_view path) const {
        if (QString reason = unsafePathReason(path); !reason.isEmpty())
            return reason;
        if (m_links.reachedThrough(path))
            return QStringLiteral("writing through or over a symbolic link is refused");
        return {};
    }

    // Whether a step of the writing may go on: a warning is logged and passes, anything worse
    // than a warning fails.
    bool passes(int result, const QString& subject) {
        if (result == ARCHIVE_WARN)
            logLine(subject, error(m_writer.get()));
        return result == ARCHIVE_OK || result == ARCHIVE_WARN;
    }

    // The reader's lines go through the writer, so that the log keeps the archive's order.
    bool log(const QString& subject, const QString& text) {
        UnpackStep line(UnpackStep::Kind::Log);
        line.subject = subject;
        line.text = text;
        return m_steps.push(std::move(line), 0);
    }

    // The reading's last step, with the line that says why it ended there, if any.
    void end(const QString& subject, const QString& text, int status) {
        if (!text.isEmpty() && !log(subject, text))
            return;
        UnpackStep last(UnpackStep::Kind::End);
        last.status = status;
        m_steps.push(std::move(last), 0);
    }

    QString error(archive* a) const {
        const char* text = m_api.error_string(a);
        return text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown error");
    }

    int complain(const QString& subject, archive* a, int status) {
        logLine(subject, error(a));
        return status;
    }

    void logLine(const QString& subject, const QString& text) {
        m_log.append(subject + QStringLiteral(": ") + text);
    }

    // Inflated data in flight between the threads.
    static constexpr size_t queuedBytes = 8 * 1024 * 1024;
    static constexpr la_int64_t dataBlockSize = 1024 * 1024;
    // For entries whose size the archive does not give before their data.
    static constexpr qsizetype smallBlockSize = 64 * 1024;

    const LibArchive& m_api;
    QString m_archivePath;
    // The archive as its complaints name it.
    QString m_archiveName;
    std::filesystem::path m_destination;
    LogStore& m_log;
    ArchiveLinks m_links;
    BoundedQueue<UnpackStep> m_steps{queuedBytes};
    ArchiveReader m_reader{m_api.read_new(), m_api.read_free};
    ArchiveWriter m_writer{m_api.write_disk_new(), m_api.write_free};
};

// Deletes whatever is at `destination` and creates it empty, so that the only links inside it
// are those the archive makes; returns its path without symbolic links.
std::filesystem::path emptyDestination(const QString& destination) {
    const std::filesystem::path target(QFile::encodeName(destination).toStdString());
    std::error_code ignored;
    std::filesystem::remove_all(target, ignored);
    std::error_code error;
    std::filesystem::create_directories(target, error);
    if (error)
        throw PlatformError(QString::fromLocal8Bit(error.message()));
    std::filesystem::path canonical = std::filesystem::canonical(target, error);
    if (error)
        throw PlatformError(QString::fromLocal8Bit(error.message()));
    return canonical;
}

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

} // namespace

QCoro::Task<std::optional<qint64>> remoteSize(QUrl url, std::chrono::milliseconds timeout) {
    if (!DownloadHosts::isAllowed(url))
        co_return std::nullopt;
    // Otherwise the first request would load the TLS backend on this thread.
    QFuture<void> tls = tlsReady();
    co_await tls;
    for (int redirects = 0; redirects <= maxRedirects; ++redirects) {
        QNetworkRequest request(url);
        request.setTransferTimeout(int(timeout.count()));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        // The size on disk, not of a compressed transfer.
        request.setRawHeader("Accept-Encoding", "identity");
        const std::unique_ptr<QNetworkReply, DeleteLater> reply(
            sharedNetworkAccess().head(request));
        if (!reply->isFinished())
            co_await qCoro(reply.get(), &QNetworkReply::finished);

        if (reply->error() != QNetworkReply::NoError)
            co_return std::nullopt;
        if (const std::optional<QUrl> next = redirectTarget(*reply)) {
            if (!DownloadHosts::isAllowedRedirect(url, *next))
                co_return std::nullopt;
            url = *next;
            continue;
        }
        bool isHttp = false;
        const int status =
            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(&isHttp);
        if (!isHttp || status < 200 || status > 299)
            co_return std::nullopt;
        bool known = false;
        const qint64 length =
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (!known || length <= 0)
            co_return std::nullopt;
        co_return length;
    }
    co_return std::nullopt;
}

QCoro::Task<void> unzip(QString archive, QString destination, LogStore& log) {
    const LibArchive& api = LibArchive::get();
    const std::filesystem::path root = emptyDestination(destination);
    QFuture<int> unpacking = QtConcurrent::run(
        [&api, archive, root, &log] { return Unpacker(api, archive, root, log).run(); });
    const int status = co_await unpacking;
    if (status != unpackOk)
        throw ProcessFailure(
            QStringLiteral("Unpacking the download failed (ditto exit %1).").arg(status));
}

} // namespace zindle::RepoDownloader
