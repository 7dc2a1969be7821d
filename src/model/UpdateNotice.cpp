#include "model/AppModel.h"

#include "base/Cancellation.h"
#include "base/PlatformError.h"
#include "download/DownloadHosts.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace zindle {

bool AppModel::isUpdateAvailable() const {
    return m_installRecord && m_installRecord->changed;
}

QCoro::Task<std::optional<UpdateCheck::Answer>> AppModel::checkForUpdate() {
    QPointer<AppModel> self(this);
    const std::optional<InstallRecord> asked = m_installRecord;
    if (!asked)
        co_return std::nullopt;
    m_updateCheckInFlight = true;
    m_lastUpdateAsk = QDateTime::currentDateTimeUtc();
    // The validators belong to the address they came from; the game may come from another one
    // now, and then there is nothing to compare by.
    const QUrl address = DownloadHosts::gameArchiveUrl();
    const ArchiveValidators installed = asked->url == DownloadHosts::withoutUserInfo(address)
                                            ? asked->archive
                                            : ArchiveValidators{};
    const UpdateCheck::Answer answer = co_await UpdateCheck::ask(
        address, installed, m_options.timings.updateCheckTimeout, m_hostQuestions);
    if (!self)
        co_return answer;
    m_updateCheckInFlight = false;
    Q_EMIT updateCheckFinished();
    if (answer != UpdateCheck::Answer::Unknown)
        keepUpdateAnswer(*asked, answer == UpdateCheck::Answer::Changed);
    co_return answer;
}

void AppModel::keepUpdateAnswer(const InstallRecord& asked, bool changed) {
    // Only for the game that was asked about: an update may have replaced it meanwhile.
    const auto sameGame = [&asked](const std::optional<InstallRecord>& record) {
        return record && record->url == asked.url && record->installedAt == asked.installedAt;
    };
    std::optional<InstallRecord> answered = InstallRecord::read();
    if (!sameGame(answered))
        return;
    answered->answeredAt = QDateTime::currentDateTimeUtc();
    answered->changed = changed;
    // Written only while no other launcher can be replacing the game and its record.
    InstallLock lock;
    if (m_installLock.isHeld() || lock.acquire()) {
        try {
            answered->write();
        } catch (const PlatformError&) {
            // The answer still shows now; the next start asks again.
        }
    }
    if (sameGame(m_installRecord))
        setInstallRecord(std::move(answered));
}

void AppModel::startUpdateChecks() {
    if (m_updateChecksStarted)
        return;
    m_updateChecksStarted = true;
    m_updateTimer = new QTimer(this);
    m_updateTimer->setSingleShot(true);
    connect(m_updateTimer, &QTimer::timeout, this, &AppModel::checkForUpdateIfDue);
    // A run that ends may have been what held a due check back, or have installed a new game.
    connect(this, &AppModel::runFinished, this, &AppModel::checkForUpdateIfDue);
    checkForUpdateIfDue();
}

void AppModel::checkForUpdateIfDue() {
    m_updateTimer->stop();
    if (m_updateCheckInFlight || m_runInProgress || isBusy() || !m_installRecord)
        return;
    const qint64 interval = m_options.timings.updateCheckInterval.count();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The host is asked again an interval after its last answer, or after the last question
    // that got none.
    QDateTime last = m_installRecord->answeredAt;
    if (m_lastUpdateAsk.isValid() && (!last.isValid() || m_lastUpdateAsk > last))
        last = m_lastUpdateAsk;
    if (last.isValid()) {
        // A clock set back counts as just asked, not as never.
        const qint64 wait = std::clamp<qint64>(interval - last.msecsTo(now), 0, interval);
        if (wait > 0) {
            m_updateTimer->start(std::chrono::milliseconds(wait));
            return;
        }
    }
    askAndWaitAgain();
}

QCoro::Task<void> AppModel::askAndWaitAgain() {
    QPointer<AppModel> self(this);
    co_await checkForUpdate();
    if (self)
        self->checkForUpdateIfDue();
}

} // namespace zindle
