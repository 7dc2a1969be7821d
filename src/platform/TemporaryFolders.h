#pragma once

#include <QDateTime>
#include <QString>

// The per-download folders "zindle-{UUID}" in a parent folder (the downloads folder, so that a
// finished download moves into one without being copied). Each is removed by its owner on every
// way out; these sweep up after a launcher that was killed before it could.
namespace zindle::TemporaryFolders {

// Creates a new, empty "zindle-" folder in `parent` (made when missing), marked with this
// process as its owner, and returns its path; throws PlatformError.
QString create(const QString& parent);

// Removes the "zindle-" folders left behind in `parent`: those older than a day, and those whose
// owner process is gone. Folders of a launcher still running are left alone.
void removeStale(const QString& parent, const QDateTime& now = QDateTime::currentDateTime());

// Whether the process `pid` still runs (for the owner check).
bool processRuns(qint64 pid);

} // namespace zindle::TemporaryFolders
