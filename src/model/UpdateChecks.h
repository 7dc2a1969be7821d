#pragma once

#include "download/UpdateCheck.h"
#include "model/InstallRecord.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

namespace zindle {

class AppModel;
class Cancellation;

// The questions whether the installed game's archive has changed on its host: one when asked,
// and the window's, one an interval after each answer. They read the model's install record
// and hand the answer back to it; they never ask while a run is in progress.
class UpdateChecks : public QObject {
    Q_OBJECT

public:
    // `hostQuestions` cancels a question in flight; the model that owns the checks also owns
    // the cancellation and ends it when it ends.
    // `timeout` bounds the whole question; `interval` is how long after an answer the window
    // asks again.
    UpdateChecks(AppModel& model, std::chrono::milliseconds timeout,
                 std::chrono::milliseconds interval, std::shared_ptr<Cancellation> hostQuestions);

    // Whether the game host's last answer was that the installed game's archive has changed.
    bool isUpdateAvailable() const;
    // Asks the game host now whether the installed game's archive has changed (a HEAD, nothing
    // is downloaded) and keeps an answer in the record; nothing when the installed game has no
    // record. Never fails.
    QCoro::Task<std::optional<UpdateCheck::Answer>> checkForUpdate();
    // The window's questions: one now unless the host answered within the interval, then one an
    // interval after each; never while a run is in progress (a due one waits for its end).
    void startUpdateChecks();
    bool isInFlight() const { return m_inFlight; }

Q_SIGNALS:
    // A question of checkForUpdate() is done (answered or not).
    void updateCheckFinished();
    // The host's answer is kept in `record`, the installed game's record.
    void answerKept(const InstallRecord& record);

private:
    void checkForUpdateIfDue();
    QCoro::Task<void> askAndWaitAgain();
    // Keeps the host's answer about the game `asked` was the record of, if it is still the one
    // installed.
    void keepUpdateAnswer(const InstallRecord& asked, bool changed);

    AppModel& m_model;
    std::chrono::milliseconds m_timeout;
    std::chrono::milliseconds m_interval;
    // Held by the question too, which may outlive the checks.
    std::shared_ptr<Cancellation> m_hostQuestions;
    bool m_started = false;
    bool m_inFlight = false;
    QDateTime m_lastAsk; // UTC; the last question, answered or not
    QTimer m_timer;      // the window's next question
};

} // namespace zindle
