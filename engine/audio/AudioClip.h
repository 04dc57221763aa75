#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

namespace engine {

class AudioClip;
namespace audio_detail {
unsigned BufferOf(AudioClip& clip);
}

// Sound to play on an AudioSource: samples held in memory, or an Ogg Vorbis file streamed from disk. Samples are
// kept as signed 16-bit frames (channels interleaved); the float view runs -1 to 1.
class AudioClip {
public:
    enum class LoadState { Loading, Loaded, Failed };

    // Silence of the given length; fill it with SetData. Null for a length below 0, no channels or no rate.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    // Unsigned 8-bit samples, centred on 128. A length in frames past what the samples hold is padded with
    // silence; below 0 it is what they hold.
    static std::shared_ptr<AudioClip> FromPcm8(std::string name, std::span<const uint8_t> samples, int channels,
                                               int frequency, int lengthSamples = -1);
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, std::span<const int16_t> samples, int channels,
                                                int frequency);
    // Opens an Ogg Vorbis file for streaming: its header is read on the audio loader thread, so this returns at
    // once in state Loading. Playing decodes on that thread as well; nothing is decoded whole.
    static std::shared_ptr<AudioClip> OpenStream(std::string path, std::string name = "");

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    bool streamed() const { return streamed_; }
    // Hands finished loader results to the clip first; call on the main thread.
    LoadState loadState() const;
    int samples() const { return samples_; } // frames per channel
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0; }

    // Floats from -1 to 1, channels interleaved, from frame offsetSamples on. False for a streamed clip or a range
    // outside the clip.
    bool SetData(std::span<const float> data, int offsetSamples);
    bool GetData(std::span<float> data, int offsetSamples) const;
    std::span<const int16_t> pcm() const { return {pcm_.get(), pcmSize_}; }

private:
    friend class AudioLoader;
    friend class AudioDevice;
    friend unsigned audio_detail::BufferOf(AudioClip& clip);
    AudioClip() = default;

    std::string name_;
    std::string path_;
    bool streamed_ = false;
    LoadState state_ = LoadState::Loaded;
    int samples_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    // From calloc: a long clip padded with silence takes its zero pages from the system untouched, where a
    // vector would write every sample (a damaged voice-clip header may promise 16 million).
    struct FreeSamples {
        void operator()(int16_t* p) const { std::free(p); }
    };
    std::unique_ptr<int16_t[], FreeSamples> pcm_;
    size_t pcmSize_ = 0;
    // The device's copy of the samples (an OpenAL buffer), made on first play and dropped when the samples change.
    unsigned deviceBuffer_ = 0;
};

} // namespace engine
