// The project file reader on arbitrary project.godot contents.
#include "project/ProjectInspector.h"

#include "FuzzScratch.h"

using namespace zindle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString root = fuzz::freshFolder(QStringLiteral("project"));
    fuzz::writeFile(root + QStringLiteral("/project.godot"), fuzz::bytesOf(data, size));
    const ProjectInfo info = ProjectInspector::inspect(root);
    fuzz::require(!info.name.isEmpty());
    return 0;
}
