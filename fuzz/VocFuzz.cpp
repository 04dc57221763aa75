// Voice clips over arbitrary bytes: a clip, when made, holds exactly the samples the header promises.
#include "core/VocLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Hollowmark::VocLoader voc(std::span<const uint8_t>(data, size), "fuzz");
    if (voc.Audio && (voc.Audio->samples() != voc.DataSize || voc.Audio->frequency() != voc.Hertz || size < 32)) {
        std::abort();
    }
    return 0;
}
