// The controls table on arbitrary project text, as either engine generation writes it.
#include "project/ProjectInspector.h"

#include "FuzzScratch.h"

using namespace zindle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    for (const int major : {3, 4})
        for (const ControlLine& line : ProjectInspector::parseControls(text, major))
            fuzz::require(!line.action.isEmpty());
    return 0;
}
