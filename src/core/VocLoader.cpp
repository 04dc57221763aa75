/*
 * Makes a mono 8-bit clip from the first block of a Creative Voice File. Both constructors lead to
 * ProcessAudioBytes, which checks the signature, block type and length in turn and stops with a
 * log line at the first that fails. DataLoaded becomes true only when a clip was made.
 */
#include "core/VocLoader.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Hollowmark {

namespace {
constexpr size_t kHeaderBytes = 32; // through the first block's time constant and codec
} // namespace

VocLoader::VocLoader(const std::string& clipPath, const std::string& clipName) {
    Path = clipPath;
    std::vector<uint8_t> bytes;
    if (!ReadStreamFile(clipPath, bytes)) {
        engine::Log("Unable to load audio clip " + clipPath);
        return;
    }
    ProcessAudioBytes(bytes, clipName);
}

VocLoader::VocLoader(std::span<const uint8_t> VocData, const std::string& clipName) {
    ProcessAudioBytes(VocData, clipName);
}

void VocLoader::ProcessAudioBytes(std::span<const uint8_t> VocData, const std::string& clipName) {
    // Cleared first so that a failed second call does not leave the earlier clip in place.
    Audio.reset();
    DataLoaded = false;
    // The size is tested first, which keeps memcmp from reading past the end of short data.
    if (VocData.size() < 19 || std::memcmp(VocData.data(), "Creative Voice File", 19) != 0) {
        engine::Log("Invalid File Header " + clipName);
        return;
    }
    if (ReadByte(VocData, 26) != 1) {
        engine::Log("No Audio Data Detected " + clipName);
        return;
    }
    if (VocData.size() < kHeaderBytes) {
        engine::Logf("Voice clip {} ends at 0x{:X}, inside its first block's header", clipName, VocData.size());
        return;
    }
    // The block length counts the time constant and codec bytes ahead of the sound data.
    const int blockLength = static_cast<int>(getValAtAddress(VocData, 27, 24));
    SamplingRate = ReadByte(VocData, 30);
    // A time constant of 156 gives 1000000 / 100 = 10000 Hz. The constant is one byte, so the
    // divisor is at least 1.
    Hertz = 1000000 / (256 - SamplingRate);
    Codec = ReadByte(VocData, 31);
    // A block length of 1002 leaves 1000 samples. Lengths below 2 would go negative and are held
    // at 0.
    DataSize = std::max(blockLength - 2, 0);
    if (DataSize == 0) {
        engine::Log("No Audio Data Detected " + clipName);
        return;
    }

    // The subtraction cannot wrap, as shorter data was turned away above. If 1000 samples are
    // announced in a file of 532 bytes, 500 are taken, but the clip is still asked for with all
    // 1000.
    const size_t inFile = std::min(static_cast<size_t>(DataSize), VocData.size() - kHeaderBytes);
    if (inFile < static_cast<size_t>(DataSize)) {
        engine::Logf("Voice clip {}: sound block of {} samples at 0x20 runs past the end of the file at 0x{:X}; "
                     "the rest is silence",
                     clipName, DataSize, VocData.size());
    }
    Audio = engine::AudioClip::FromPcm8(clipName, VocData.subspan(kHeaderBytes, inFile), 1, Hertz, DataSize);
    DataLoaded = Audio != nullptr;
}

} // namespace Hollowmark
