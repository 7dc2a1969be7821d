/*
 * Turns the byte counts of a running download into a phrase for the time left. update() takes a
 * speed sample at intervals and blends it into a smoothed speed; once enough samples in a row lie
 * close to it, the remaining bytes divided by that speed are rounded and kept. The kept figure is
 * what words() phrases, so it stays up while the speed is unsteady again.
 */
#include "model/TimeLeft.h"

#include <QCoreApplication>
#include <cmath>

namespace zindle {

namespace {

constexpr double smoothing = 0.3;   // weight of the newest sample in the smoothed speed
constexpr double closeEnough = 0.3; // a sample within 30 % of the smoothed speed is steady

} // namespace

qint64 TimeLeft::step(double seconds) {
    if (seconds < 60)
        return 5;
    if (seconds < 600)
        return 10;
    if (seconds < 3600)
        return 60;
    return 300;
}

// The lower bound keeps the end from rounding to zero: 2 s gives 5. A value may round up into the
// next unit: 58 s gives 60, a full minute.
qint64 TimeLeft::rounded(double seconds) {
    const qint64 s = step(seconds);
    return std::max<qint64>(s, static_cast<qint64>(std::llround(seconds / double(s))) * s);
}

QString TimeLeft::words(qint64 seconds) {
    if (seconds < 60)
        return QCoreApplication::translate("TimeLeft", "about %L1 s left").arg(seconds);
    if (seconds < 3600) {
        if (seconds % 60 == 0)
            return QCoreApplication::translate("TimeLeft", "about %L1 min left").arg(seconds / 60);
        return QCoreApplication::translate("TimeLeft", "about %L1 min %L2 s left")
            .arg(seconds / 60)
            .arg(seconds % 60);
    }
    if (seconds / 60 % 60 == 0)
        return QCoreApplication::translate("TimeLeft", "about %L1 h left").arg(seconds / 3600);
    return QCoreApplication::translate("TimeLeft", "about %L1 h %L2 min left")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60);
}

std::optional<QString> TimeLeft::update(qint64 written, qint64 expected, double seconds) {
    if (expected < 1 || written >= expected)
        return std::nullopt;
    if (m_lastSeconds < 0) {
        m_lastSeconds = seconds;
        m_lastWritten = written;
    } else if (seconds - m_lastSeconds >= sampleInterval) {
        const double rate = double(written - m_lastWritten) / (seconds - m_lastSeconds);
        m_speed = m_speed <= 0 ? rate : smoothing * rate + (1 - smoothing) * m_speed;
        // Compared with the speed that already contains this sample: after 100, a rate of 140
        // gives 112 and is close (28 against 33.6), while 150 gives 115 and is not (35 against
        // 34.5).
        const bool close = m_speed > 0 && std::abs(rate - m_speed) <= closeEnough * m_speed;
        m_closeSamples = close ? m_closeSamples + 1 : 0;
        m_lastSeconds = seconds;
        m_lastWritten = written;
    }
    const bool steady = seconds >= firstEstimateAfter && m_closeSamples >= steadySamples;
    if (steady) {
        // A count above zero means the last sample left m_speed positive, so this never divides by
        // zero.
        const double left = double(expected - written) / m_speed;
        const qint64 estimate = rounded(left);
        // A new figure only when it says something new: longer by more than a step, or shorter.
        if (!m_shown || estimate < *m_shown || estimate - *m_shown > step(left))
            m_shown = estimate;
    }
    if (!m_shown)
        return std::nullopt;
    return words(*m_shown);
}

} // namespace zindle
