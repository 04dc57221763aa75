#pragma once

#include "core/Loader.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {
class AudioClip;
}

namespace Hollowmark {

// A Creative Voice File (".VOC"), or the bytes of one, made into a mono clip from its first sound block.
class VocLoader : public Loader {
public:
    std::shared_ptr<engine::AudioClip> Audio; // null when the file could not be used
    int DataSize = 0;                         // samples taken: the block's sound data
    int SamplingRate = 0;                     // the time-constant byte
    int Codec = 0;                            // read, not interpreted
    int Hertz = 0;

    VocLoader(const std::string& clipPath, const std::string& clipName);
    VocLoader(std::span<const uint8_t> VocData, const std::string& clipName);

    void ProcessAudioBytes(std::span<const uint8_t> VocData, const std::string& clipName);
};

} // namespace Hollowmark
