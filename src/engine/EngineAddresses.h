#pragma once

#include "engine/EngineSpec.h"

#include <QUrl>

namespace zindle::EngineAddresses {

// Where a build's files are published: below the engine host (DownloadHosts), the release of
// the build's version.
QUrl archive(const EngineSpec& spec);
QUrl checksumList(const EngineSpec& spec);

} // namespace zindle::EngineAddresses
