#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class AudioClip;
class OggStream;

// The one audio loader thread: reads Ogg Vorbis headers for streamed clips and decodes running streams ahead of
// playback. Its results reach the clips on the main thread, in Deliver.
class AudioLoader {
public:
    static AudioLoader& instance();
    ~AudioLoader();

    void OpenHeader(std::shared_ptr<AudioClip> clip);
    void AddStream(std::shared_ptr<OggStream> stream);
    // Wakes the thread after the main thread took a chunk.
    void Poke();
    // Applies finished header reads to their clips (main thread). Cheap when there are none.
    void Deliver();

private:
    AudioLoader();
    void Run();
    bool DecodeSome(OggStream& stream);
    // Log lines of the loader thread go out on the main thread, in Deliver.
    void PostLog(std::string line);

    struct HeaderResult {
        std::shared_ptr<AudioClip> clip;
        bool ok = false;
        int channels = 0;
        int frequency = 0;
        int64_t frames = 0;
        std::string error;
    };

    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    bool poked_ = false;
    std::vector<std::shared_ptr<AudioClip>> headerJobs_;
    std::vector<std::shared_ptr<OggStream>> newStreams_;
    std::vector<HeaderResult> results_;
    std::vector<std::string> logLines_;
    std::atomic<int> pendingResults_{0};
    std::vector<std::shared_ptr<OggStream>> streams_; // loader thread only
    std::thread thread_;
};

} // namespace engine
