#pragma once

#include <QtGlobal>
#include <optional>

namespace zindle {

// The speed a download is shown with: the bytes received since it started over the time since
// then. Its reports count the bytes written so far, which after a resume include the bytes kept
// from an earlier run; those arrived long ago and are no part of the speed.
class DownloadSpeed {
public:
    // The next report, `written` bytes so far at `seconds` after the start; gives the speed in
    // bytes per second. The first report is where the download starts from.
    qint64 update(qint64 written, double seconds);

private:
    std::optional<qint64> m_lastWritten;
    qint64 m_received = 0;
};

} // namespace zindle
