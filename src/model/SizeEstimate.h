#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace zindle {

class Cancellation;

// The estimate of the first download's size: the engine's and the game's hosts are asked for
// their archives' lengths (HEAD requests), once, and the sum is said in words.
class SizeEstimate : public QObject {
    Q_OBJECT

public:
    // `hostQuestions` cancels the probe; the model that owns the estimate also owns the
    // cancellation and ends it when it ends.
    SizeEstimate(std::shared_ptr<const Cancellation> hostQuestions, QObject* parent);

    // Starts probing the first download's size, unless that has been started already.
    void startSizeEstimate();
    bool isStarted() const { return m_started; }
    // Whether that probe has ended, with or without a size.
    bool isSizeEstimateFinished() const { return m_finished; }

    // The first download's size from what the hosts announced, or nothing.
    static std::optional<QString> downloadSizeText(std::optional<qint64> engineSize,
                                                   std::optional<qint64> gameSize);

Q_SIGNALS:
    // The hosts announced enough for `text`, the first download's size.
    void sizeLearned(const QString& text);
    // The estimate is done (learned or not).
    void sizeEstimateFinished();

private:
    QCoro::Task<void> loadSizeEstimate();
    void finish();

    // Held by the probe too, which may outlive the estimate.
    std::shared_ptr<const Cancellation> m_hostQuestions;
    bool m_started = false;
    bool m_finished = false;
};

} // namespace zindle
