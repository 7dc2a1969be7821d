#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace zindle {

// The time a download has left, said only once its speed is steady: from a smoothed speed,
// rounded to a step that grows with the time, and held while a new estimate is at most one step
// longer, so the figure does not bounce between neighbours.
class TimeLeft {
public:
    // A download's state at `seconds` after its start; gives the words to show, if any.
    std::optional<QString> update(qint64 written, qint64 expected, double seconds);

    // "about 45 s left", "about 1 min 20 s left", "about 12 min left", "about 1 h 5 min left".
    static QString words(qint64 seconds);
    // `seconds` rounded to its step (5 s, 10 s, a minute or five minutes).
    static qint64 rounded(double seconds);
    static qint64 step(double seconds);

    static constexpr double firstEstimateAfter = 3.0; // seconds of download before any estimate
    static constexpr double sampleInterval = 0.5;     // seconds between speed samples
    static constexpr int steadySamples = 3; // samples in a row close to the smoothed speed

private:
    double m_lastSeconds = -1;
    qint64 m_lastWritten = 0;
    double m_speed = 0; // smoothed, bytes per second
    int m_closeSamples = 0;
    std::optional<qint64> m_shown;
};

} // namespace zindle
