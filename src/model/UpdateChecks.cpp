#include "model/UpdateChecks.h"

#include "base/Cancellation.h"
#include "base/PlatformError.h"
#include "download/DownloadHosts.h"
#include "model/AppModel.h"
#include "model/ModelFields.h"

#include <QPointer>
#include <algorithm>

namespace zindle {

UpdateChecks::UpdateChecks(AppModel& model, std::chrono::milliseconds timeout,
                           std::chrono::milliseconds interval,
                           std::shared_ptr<Cancellation> hostQuestions)
    : QObject(&model), m_model(model), m_timeout(timeout), m_interval(interval),
      m_hostQuestions(std::move(hostQuestions)) {
    m_timer.setSingleShot(true);
}

bool UpdateChecks::isUpdateAvailable() const {
    return m_model.fields().installRecord() && m_model.fields().installRecord()->changed;
}

QCoro::Task<std::optional<UpdateCheck::Answer>> UpdateChecks::checkForUpdate() {
    QPointer<UpdateChecks> self(this);
    const std::optional<InstallRecord> asked = m_model.fields().installRecord();
    if (!asked)
        co_return std::nullopt;
    m_inFlight = true;
    m_lastAsk = QDateTime::currentDateTimeUtc();
    // The validators belong to the address they came from; the game may come from another one
    // now, and then there is nothing to compare by.
    const QUrl address = DownloadHosts::gameArchiveUrl();
    const ArchiveValidators installed = asked->url == DownloadHosts::withoutUserInfo(address)
                                            ? asked->archive
                                            : ArchiveValidators{};
    const UpdateCheck::Answer answer =
        co_await UpdateCheck::ask(address, installed, m_timeout, m_hostQuestions);
    if (!self)
        co_return answer;
    m_inFlight = false;
    Q_EMIT updateCheckFinished();
    if (answer != UpdateCheck::Answer::Unknown)
        keepUpdateAnswer(*asked, answer == UpdateCheck::Answer::Changed);
    co_return answer;
}

void UpdateChecks::keepUpdateAnswer(const InstallRecord& asked, bool changed) {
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
    if (m_model.installLock().isHeld() || lock.acquire()) {
        try {
            answered->write();
        } catch (const PlatformError&) {
            // The answer still shows now; the next start asks again.
        }
    }
    if (sameGame(m_model.fields().installRecord()))
        Q_EMIT answerKept(*answered);
}

void UpdateChecks::startUpdateChecks() {
    if (m_started)
        return;
    m_started = true;
    connect(&m_timer, &QTimer::timeout, this, &UpdateChecks::checkForUpdateIfDue);
    // A run that ends may have been what held a due check back, or have installed a new game.
    connect(&m_model, &AppModel::runFinished, this, &UpdateChecks::checkForUpdateIfDue);
    checkForUpdateIfDue();
}

void UpdateChecks::checkForUpdateIfDue() {
    m_timer.stop();
    const std::optional<InstallRecord>& record = m_model.fields().installRecord();
    if (m_inFlight || m_model.isRunInProgress() || m_model.fields().isBusy() || !record)
        return;
    const qint64 interval = m_interval.count();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The host is asked again an interval after its last answer, or after the last question
    // that got none.
    QDateTime last = record->answeredAt;
    if (m_lastAsk.isValid() && (!last.isValid() || m_lastAsk > last))
        last = m_lastAsk;
    if (last.isValid()) {
        // A clock set back counts as just asked, not as never.
        const qint64 wait = std::clamp<qint64>(interval - last.msecsTo(now), 0, interval);
        if (wait > 0) {
            m_timer.start(std::chrono::milliseconds(wait));
            return;
        }
    }
    askAndWaitAgain();
}

QCoro::Task<void> UpdateChecks::askAndWaitAgain() {
    QPointer<UpdateChecks> self(this);
    co_await checkForUpdate();
    if (self)
        self->checkForUpdateIfDue();
}

} // namespace zindle

#include "moc_UpdateChecks.cpp"
