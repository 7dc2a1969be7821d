// The checksum list on arbitrary bodies, asked for a release's file name.
#include "engine/ChecksumList.h"

#include "FuzzScratch.h"

using namespace zindle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body = fuzz::bytesOf(data, size);
    const std::optional<QString> digest =
        ChecksumList::digestFor(body, QStringLiteral("Godot_v4.3-stable_linux.x86_64.zip"));
    if (digest)
        fuzz::require(*digest == digest->toLower());
    return 0;
}
