#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// One playback of a streamed clip: the audio loader thread decodes the file a chunk at a time, a few chunks
// ahead; the main thread takes the chunks in order. Ends when the file is done (or never, while looping).
class OggStream {
public:
    static constexpr int kChunkFrames = 8192;
    static constexpr size_t kChunksAhead = 4;

    // Starts decoding clip's file from frame startFrame. Null when the clip is not a streamed one.
    static std::shared_ptr<OggStream> Start(const std::shared_ptr<AudioClip>& clip, bool loop, int64_t startFrame = 0);

    // The next decoded chunk (16-bit, channels interleaved) into out; false when none is ready yet.
    bool TakeChunk(std::vector<int16_t>& out);
    // Every chunk has been taken and the file is done (or could not be read).
    bool finished() const;
    bool failed() const { return failed_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    void loop(bool value) { loop_ = value; }
    // The loader drops it; no more chunks come.
    void Stop() { stopped_ = true; }

private:
    friend class AudioLoader;
    OggStream() = default;

    std::string path_;
    int64_t startFrame_ = 0;
    std::atomic<bool> loop_{false};
    std::atomic<bool> stopped_{false};
    std::atomic<bool> failed_{false};
    std::atomic<bool> decoderDone_{false}; // the loader has pushed its last chunk
    std::atomic<int> channels_{0};
    std::atomic<int> frequency_{0};

    mutable std::mutex mutex_;
    std::deque<std::vector<int16_t>> chunks_;
    std::vector<std::vector<int16_t>> spare_; // taken chunks' storage, reused by the loader

    // Loader-thread state (the decoder handle and where it is).
    struct Decoder;
    std::shared_ptr<Decoder> decoder_;
};

} // namespace engine
