#pragma once

class QNetworkAccessManager;

namespace zindle {

// The main thread's shared network access for small requests (size probes, the checksum
// list). Downloads each use their own manager.
QNetworkAccessManager& sharedNetworkAccess();

} // namespace zindle
