// The download helper every stage that fetches a file uses: a resumable download into a
// temporary folder beside the partial files, shown as the state with its progress, and
// reached by the run's cancellation.
#include "model/Run.h"

#include "base/OnCancel.h"
#include "download/DownloadHosts.h"
#include "download/FileDownloader.h"
#include "download/PartialDownload.h"
#include "model/DownloadSpeed.h"
#include "model/ModelFields.h"
#include "model/TimeLeft.h"
#include "platform/ByteCountFormatter.h"
#include "platform/FileOperations.h"
#include "platform/FreeSpace.h"
#include "platform/PlatformProfile.h"
#include "platform/TemporaryFolders.h"
#include "process/LogStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QThread>
#include <chrono>
#include <memory>
#include <optional>

namespace zindle {

namespace {

QString progressLine(qint64 written, qint64 expected, qint64 speed,
                     const std::optional<QString>& timeLeft) {
    const QString speedText = ByteCountFormatter::speed(speed);
    const QString writtenText = ByteCountFormatter::format(written);
    if (expected >= 1 && timeLeft)
        return QCoreApplication::translate("Download", "%1 of %2 \u00b7 %3 \u00b7 %4")
            .arg(writtenText, ByteCountFormatter::format(expected), speedText, *timeLeft);
    if (expected >= 1)
        return QCoreApplication::translate("Download", "%1 of %2 \u00b7 %3")
            .arg(writtenText, ByteCountFormatter::format(expected), speedText);
    return QCoreApplication::translate("Download", "%1 \u00b7 %2").arg(writtenText, speedText);
}

} // namespace

QString Run::makeTempDir() const {
    // Beside the partial files, so that a finished download is moved in, never copied.
    return TemporaryFolders::create(PlatformProfile::current().downloadsFolder());
}

void Run::removeLeftovers() {
    const QString downloads = PlatformProfile::current().downloadsFolder();
    // Without a downloads folder there is nothing of ours to sweep, and an empty path would
    // stand for the working folder.
    if (downloads.isEmpty())
        return;
    TemporaryFolders::removeStale(downloads);
    PartialDownload::removeUnused(downloads, QDateTime::currentDateTime().addDays(-30));
}

QCoro::Task<Run::DownloadedFile> Run::download(QUrl url, QString name, QString label,
                                               QString addressName,
                                               std::shared_ptr<const Cancellation> stop,
                                               std::shared_ptr<Sha512Stream> digest) {
    endIfCancelled(*stop);
    const QString dir = makeTempDir();
    auto downloader = std::make_shared<FileDownloader>(dir, name);
    downloader->setStallTimeout(m_options.timings.downloadStall);
    downloader->setRetryDelayScale(m_options.timings.retryDelayScale);
    downloader->setDigest(std::move(digest));
    downloader->setAddressName(std::move(addressName));
    downloader->setRetryHandler([this](const QString& announcement) {
        m_log->append(announcement);
        m_fields->setProgressText(announcement);
    });
    downloader->setRoomCheck([](qint64 stillToCome) {
        if (stillToCome > 0)
            FreeSpace::ensureRoom(PlatformProfile::current().downloadsFolder(), stillToCome);
    });
    const OnCancel reach(*stop, [downloader] { downloader->cancel(); });
    m_fields->setState(AppState::downloading(label));
    m_fields->setProgress(std::nullopt);
    m_fields->setProgressText(QCoreApplication::translate("Download", "Starting\u2026"));
    m_log->append(QStringLiteral("Downloading ") + DownloadHosts::withoutUserInfo(url).toString());

    const auto started = std::chrono::steady_clock::now();
    QPointer<Run> self(this);
    auto timeLeft = std::make_shared<TimeLeft>();
    auto speed = std::make_shared<DownloadSpeed>();
    auto apply = [self, started, timeLeft, speed](qint64 written, qint64 expected) {
        if (!self)
            return;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        if (expected >= 1)
            self->m_fields->setProgress(static_cast<double>(written) /
                                        static_cast<double>(expected));
        else
            self->m_fields->setProgress(std::nullopt);
        self->m_fields->setProgressText(
            progressLine(written, expected, speed->update(written, elapsed.count()),
                         timeLeft->update(written, expected, elapsed.count())));
    };
    // Reports made on the main thread apply at once, so none can arrive after the download
    // has returned; reports from elsewhere queue behind it on the main thread.
    auto onProgress = [self, apply](qint64 written, qint64 expected) {
        if (self && QThread::currentThread() == self->thread())
            apply(written, expected);
        else if (self)
            QMetaObject::invokeMethod(
                self.data(), [apply, written, expected] { apply(written, expected); },
                Qt::QueuedConnection);
    };
    QString file;
    try {
        file = co_await downloader->download(url, onProgress);
    } catch (...) {
        // A failed or cancelled download leaves nothing behind; the caller owns the folder
        // only once the file is in it.
        FileOperations::removePath(dir);
        throw;
    }
    co_return DownloadedFile{file, dir, downloader->served(), url};
}

} // namespace zindle
