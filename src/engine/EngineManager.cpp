#include "engine/EngineManager.h"

namespace zindle::EngineManager {

QString base() {
    return PlatformProfile::current().installFolder();
}

} // namespace zindle::EngineManager
