// The project file reader on arbitrary project.godot contents.
#include "process/ProcessFailure.h"
#include "project/ProjectInspector.h"

#include "FuzzScratch.h"

using namespace zindle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString root = fuzz::freshFolder(QStringLiteral("project"));
    fuzz::writeFile(root + QStringLiteral("/project.godot"), fuzz::bytesOf(data, size));
    ProjectInfo info;
    try {
        info = ProjectInspector::inspect(root);
    } catch (const ProcessFailure&) {
        return 0; // a config_version that is not text
    }
    // An empty config/name gives an empty name; whatever the name, its ends are trimmed.
    const auto trimmed = [](QChar c) { return c != QLatin1Char('"') && c != QLatin1Char(' '); };
    fuzz::require(info.name.isEmpty() || (trimmed(info.name.front()) && trimmed(info.name.back())));
    return 0;
}
