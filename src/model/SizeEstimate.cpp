/*
 * Asks the engine's host and then the game's for their archive lengths and turns the answers into
 * a phrase for the user. One object runs one probe: a coroutine asks, a static function words the
 * result, and a common last step marks the end. The text, if there is one, is signalled before the
 * end is. If the object is destroyed while a question is out, the probe stops without a signal.
 */
#include "model/SizeEstimate.h"

#include "base/Cancellation.h"
#include "download/DownloadHosts.h"
#include "download/RepoDownloader.h"
#include "engine/EngineAddresses.h"
#include "engine/EngineManager.h"
#include "platform/ByteCountFormatter.h"
#include "platform/InstallLayout.h"
#include "project/ProjectInfo.h"

#include <QCoreApplication>
#include <QPointer>
#include <chrono>
#include <exception>

namespace zindle {

SizeEstimate::SizeEstimate(std::shared_ptr<const Cancellation> hostQuestions, QObject* parent)
    : QObject(parent), m_hostQuestions(std::move(hostQuestions)) {}

void SizeEstimate::startSizeEstimate() {
    if (m_started)
        return;
    // Set before the probe starts, and never reset, so a second call does nothing even after a
    // probe that learned no size.
    m_started = true;
    loadSizeEstimate();
}

std::optional<QString> SizeEstimate::downloadSizeText(std::optional<qint64> engineSize,
                                                      std::optional<qint64> gameSize) {
    // A length of 0 counts as unknown, like no answer: an engine of 50000000 bytes with a game of
    // 0 gives the engine-only text.
    const auto known = [](std::optional<qint64> size) { return size && *size >= 1; };
    if (known(engineSize) && known(gameSize))
        return QCoreApplication::translate("Maintenance", "about %1")
            .arg(ByteCountFormatter::format(*engineSize + *gameSize));
    // A part whose host announces no length is said to come on top, not left out of a sum.
    if (known(engineSize))
        return QCoreApplication::translate(
                   "Maintenance",
                   "about %1 for the engine, plus the game (its size is not announced)")
            .arg(ByteCountFormatter::format(*engineSize));
    if (known(gameSize))
        return QCoreApplication::translate(
                   "Maintenance",
                   "about %1 for the game, plus the engine (its size is not announced)")
            .arg(ByteCountFormatter::format(*gameSize));
    return std::nullopt;
}

QCoro::Task<void> SizeEstimate::loadSizeEstimate() {
    // Turns null when the object is destroyed, so it must be tested after each co_await before any
    // member is used.
    QPointer<SizeEstimate> self(this);
    // The probe's own reference: the estimate may end before the probe does.
    const std::shared_ptr<const Cancellation> cancellation = m_hostQuestions;
    const std::chrono::milliseconds timeout = std::chrono::seconds(15);
    // The placeholder project stands for the game not yet downloaded: config version 4, so the
    // Godot 3 build.
    std::optional<QUrl> engineUrl;
    try {
        const EngineSpec spec =
            EngineManager::spec(ProjectInfo::placeholder(InstallLayout::gameFolder()));
        const QUrl url = EngineAddresses::archive(spec);
        if (url.isValid())
            engineUrl = url;
    } catch (const std::exception&) {
    }
    // Without an engine address the game's host is not asked either, and the estimate ends with no
    // text.
    if (!engineUrl) {
        finish();
        co_return;
    }
    const std::optional<qint64> engineSize =
        co_await RepoDownloader::remoteSize(*engineUrl, timeout, cancellation);
    if (!self)
        co_return;
    const QUrl gameUrl = DownloadHosts::gameArchiveUrl();
    const std::optional<qint64> gameSize =
        co_await RepoDownloader::remoteSize(gameUrl, timeout, cancellation);
    if (!self)
        co_return;
    if (const std::optional<QString> text = downloadSizeText(engineSize, gameSize))
        Q_EMIT sizeLearned(*text);
    finish();
}

void SizeEstimate::finish() {
    // Set before the signal, so that a slot asking isSizeEstimateFinished() already gets true.
    m_finished = true;
    Q_EMIT sizeEstimateFinished();
}

} // namespace zindle

#include "moc_SizeEstimate.cpp"
