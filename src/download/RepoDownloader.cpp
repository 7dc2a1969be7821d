#include "download/RepoDownloader.h"

#include "download/DownloadHosts.h"
#include "download/LibArchive.h"
#include "download/NetworkModule.h"
#include "process/LogStore.h"
#include "process/PlatformError.h"
#include "process/ProcessFailure.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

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

class Unpacker {
public:
    Unpacker(const LibArchive& api, const QString& archivePath, std::filesystem::path destination,
             LogStore& log)
        : m_api(api), m_archivePath(archivePath), m_destination(std::move(destination)),
          m_log(log) {}

    int run() {
        // Only zip: a download of anything else is a damaged download, not a tarball to open.
        m_api.read_support_format_zip(m_reader.get());
        // ".." is refused by libarchive as well; absolute paths and writes through the
        // archive's own links are checked before joining, since every path it sees is absolute.
        m_api.write_disk_set_options(m_writer.get(),
                                     ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
        if (m_api.read_open_filename(m_reader.get(), QFile::encodeName(m_archivePath).constData(),
                                     readBlockSize) != ARCHIVE_OK)
            return complain(QFileInfo(m_archivePath).fileName(), m_reader.get(), unpackUnreadable);

        for (;;) {
            archive_entry* entry = nullptr;
            const int next = m_api.read_next_header(m_reader.get(), &entry);
            if (next == ARCHIVE_EOF)
                break;
            if (next == ARCHIVE_WARN)
                logLine(QFileInfo(m_archivePath).fileName(), error(m_reader.get()));
            else if (next != ARCHIVE_OK)
                return complain(QFileInfo(m_archivePath).fileName(), m_reader.get(),
                                unpackUnreadable);
            if (const int status = extract(entry); status != unpackOk)
                return status;
        }
        if (m_api.write_close(m_writer.get()) != ARCHIVE_OK)
            return complain(QFileInfo(m_archivePath).fileName(), m_writer.get(), unpackEntryFailed);
        return unpackOk;
    }

private:
    int extract(archive_entry* entry) {
        const char* rawName = m_api.entry_pathname(entry);
        const std::string name = rawName ? rawName : "";
        const QString shownName = QString::fromLocal8Bit(name);
        if (const QString reason = refusal(name); !reason.isEmpty()) {
            logLine(shownName, reason);
            return unpackEntryFailed;
        }
        if (const char* link = m_api.entry_hardlink(entry)) {
            if (const QString reason = refusal(link); !reason.isEmpty()) {
                logLine(shownName, QStringLiteral("link target: ") + reason);
                return unpackEntryFailed;
            }
            m_api.entry_set_hardlink(entry, (m_destination / link).c_str());
        }
        if (m_api.entry_filetype(entry) == AE_IFLNK)
            m_links.add(name);
        m_api.entry_set_pathname(entry, (m_destination / name).c_str());

        const int header = m_api.write_header(m_writer.get(), entry);
        if (header == ARCHIVE_WARN)
            logLine(shownName, error(m_writer.get()));
        else if (header != ARCHIVE_OK)
            return complain(shownName, m_writer.get(), unpackEntryFailed);
        if (const int status = copyData(shownName); status != unpackOk)
            return status;
        const int finish = m_api.write_finish_entry(m_writer.get());
        if (finish == ARCHIVE_WARN)
            logLine(shownName, error(m_writer.get()));
        else if (finish != ARCHIVE_OK)
            return complain(shownName, m_writer.get(), unpackEntryFailed);
        return unpackOk;
    }

    // Why a path from the archive may not be written, or an empty text.
    QString refusal(std::string_view path) const {
        if (QString reason = unsafePathReason(path); !reason.isEmpty())
            return reason;
        if (m_links.reachedThrough(path))
            return QStringLiteral("writing through or over a symbolic link is refused");
        return {};
    }

    int copyData(const QString& shownName) {
        for (;;) {
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            const int read = m_api.read_data_block(m_reader.get(), &block, &size, &offset);
            if (read == ARCHIVE_EOF)
                return unpackOk;
            if (read != ARCHIVE_OK)
                return complain(shownName, m_reader.get(), unpackUnreadable);
            if (m_api.write_data_block(m_writer.get(), block, size, offset) != ARCHIVE_OK)
                return complain(shownName, m_writer.get(), unpackEntryFailed);
        }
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

    const LibArchive& m_api;
    QString m_archivePath;
    std::filesystem::path m_destination;
    LogStore& m_log;
    ArchiveLinks m_links;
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

} // namespace

QCoro::Task<std::optional<qint64>> remoteSize(QUrl url, std::chrono::milliseconds timeout) {
    if (!DownloadHosts::isAllowed(url))
        co_return std::nullopt;
    const NetworkFunctions* network = nullptr;
    try {
        network = &NetworkModule::get();
    } catch (const PlatformError&) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<qint64>> probe = network->remoteSize(std::move(url), timeout);
    co_return co_await std::move(probe);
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
