// The grave index over arbitrary files. Input: bytes 0-1 the grave number (signed), the rest is "GRAVE.DAT".
#include "objects/Grave.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const int graveNo = static_cast<int16_t>(data[0] | (data[1] << 8));
    const std::span<const uint8_t> file(data + 2, size - 2);
    const int picture = Hollowmark::Grave::PictureOf(file, graveNo);
    if (picture < -1 || picture > 254) {
        std::abort();
    }
    return 0;
}
