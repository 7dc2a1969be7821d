/*
 * Recognises a cancellation by type and flag; an exception of another type gives false.
 */
#include "base/PlatformError.h"

namespace zindle {

bool isCancellation(const std::exception& error) {
    const auto* platform = dynamic_cast<const PlatformError*>(&error);
    return platform && platform->isCancellation();
}

} // namespace zindle
