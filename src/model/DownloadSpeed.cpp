#include "model/DownloadSpeed.h"

#include <algorithm>

namespace zindle {

qint64 DownloadSpeed::update(qint64 written, double seconds) {
    // Fewer bytes than before: the file started over, and every byte written since is new.
    if (m_lastWritten)
        m_received += written >= *m_lastWritten ? written - *m_lastWritten : written;
    m_lastWritten = written;
    // The first reports would show absurd speeds if divided by a few milliseconds.
    return static_cast<qint64>(static_cast<double>(m_received) / std::max(seconds, 0.1));
}

} // namespace zindle
