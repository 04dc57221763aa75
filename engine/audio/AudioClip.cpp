/*
 * Makes sound clips and converts their samples. The in-memory factories go through Create, which
 * checks the format and allocates silence, and then write over it; a streamed clip holds no
 * samples and waits for the audio loader instead. Editing samples drops the device's copy, which
 * is uploaded again when next needed.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDeviceState.h"
#include "engine/audio/AudioLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
// Values outside -1 to 1 are clamped, since they would not fit 16 bits. 0.5 becomes 16384, which
// GetData returns as 0.5; 1.0 becomes 32767 and returns as about 0.99997.
int16_t ToPcm16(float v) {
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    if (lengthSamples < 0 || channels < 1 || channels > 2 || frequency <= 0) {
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->samples_ = lengthSamples;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->pcmSize_ = static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels);
    // At least one element is requested because calloc may return null for zero bytes, which would
    // make an empty clip look like a failed allocation.
    clip->pcm_.reset(static_cast<int16_t*>(std::calloc(std::max<size_t>(clip->pcmSize_, 1), sizeof(int16_t))));
    if (!clip->pcm_) {
        return nullptr;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm8(std::string name, std::span<const uint8_t> samples, int channels,
                                               int frequency, int lengthSamples) {
    // Whole frames only: 5 bytes of stereo hold 2 frames and the last byte is dropped. Zero
    // channels skip the division and are then refused by Create.
    const int held = channels > 0 ? static_cast<int>(samples.size()) / channels : 0;
    auto clip = Create(std::move(name), lengthSamples < 0 ? held : lengthSamples, channels, frequency);
    if (clip) {
        const size_t given = std::min(clip->pcmSize_, static_cast<size_t>(held) * static_cast<size_t>(channels));
        for (size_t i = 0; i < given; ++i) {
            // 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
            clip->pcm_[i] = static_cast<int16_t>((static_cast<int>(samples[i]) - 128) * 256);
        }
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, std::span<const int16_t> samples, int channels,
                                                int frequency) {
    auto clip =
        Create(std::move(name), channels > 0 ? static_cast<int>(samples.size()) / channels : 0, channels, frequency);
    if (clip) {
        std::copy_n(samples.begin(), clip->pcmSize_, clip->pcm_.get());
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::OpenStream(std::string path, std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    // The path is copied here before the next line moves it away.
    clip->name_ = name.empty() ? path : std::move(name);
    clip->path_ = std::move(path);
    clip->streamed_ = true;
    clip->state_ = LoadState::Loading;
    clip->samples_ = 0;
    AudioLoader::instance().OpenHeader(clip);
    return clip;
}

AudioClip::~AudioClip() {
    audio_detail::ReleaseBuffer(deviceBuffer_);
}

AudioClip::LoadState AudioClip::loadState() const {
    // Delivery may change state_ through the loader, so the state is read again afterwards and a
    // caller polling here sees the load finish.
    if (state_ == LoadState::Loading) {
        AudioLoader::instance().Deliver();
    }
    return state_;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    // The offset counts frames, the data single samples. In a stereo clip of 100 frames, offset 90
    // starts at sample 180 and leaves room for 20 floats; 21 are refused with nothing written.
    const size_t start = static_cast<size_t>(std::max(offsetSamples, 0)) * static_cast<size_t>(channels_);
    if (streamed_ || offsetSamples < 0 || start + data.size() > pcmSize_) {
        return false;
    }
    std::transform(data.begin(), data.end(), pcm_.get() + start, ToPcm16);
    audio_detail::ReleaseBuffer(deviceBuffer_);
    return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    const size_t start = static_cast<size_t>(std::max(offsetSamples, 0)) * static_cast<size_t>(channels_);
    if (streamed_ || offsetSamples < 0 || start + data.size() > pcmSize_) {
        return false;
    }
    std::transform(pcm_.get() + start, pcm_.get() + start + data.size(), data.begin(),
                   [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return true;
}

} // namespace engine
