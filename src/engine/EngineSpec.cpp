#include "engine/EngineSpec.h"

namespace zindle {

QStringList EngineSpec::importArgs(const QString& projectPath) const {
    // Godot 4 imports headless and quits; Godot 3 has no such mode, so its editor does the
    // import and is closed by the caller once the import is complete.
    if (major >= 4)
        return {QStringLiteral("--headless"), QStringLiteral("--import"), QStringLiteral("--path"),
                projectPath, QStringLiteral("--quit")};
    return {QStringLiteral("--editor"), QStringLiteral("--path"), projectPath};
}

} // namespace zindle
