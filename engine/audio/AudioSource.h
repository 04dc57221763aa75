#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class OggStream;

namespace audio_detail {
// One sound under way on a source: the source's own clip or a one-shot.
struct Voice {
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<OggStream> stream;
    bool active = false;
    bool paused = false;
    bool loop = false;
    bool started = false; // a streamed clip waits for its header before it starts
    float startOffset = 0.0f;
    float volumeScale = 1.0f;
    // Null device: the play head in seconds is baseHead + (real time - baseReal) x pitch.
    double baseHead = 0.0;
    double baseReal = 0.0;
    // OpenAL.
    unsigned alSource = 0;
    unsigned buffers[4] = {0, 0, 0, 0};  // a stream's buffers
    unsigned freeList[4] = {0, 0, 0, 0}; // those not queued: the first freeBuffers entries
    int freeBuffers = 0;
    int64_t framesDone = 0; // frames of the stream already played out of unqueued buffers
    int64_t startFrame = 0;
    std::vector<int16_t> scratch;
};
} // namespace audio_detail

// Plays clips: positional (spatial, at its object's position) or 2D. One clip of its own (clip, Play, Stop,
// Pause) and any number of overlapping one-shots (PlayOneShot).
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool spatial = false; // false: 2D, unaffected by the listener's position
    bool playOnAwake = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    float minDistance = 1.0f;  // full volume up to here (spatial)
    float maxDistance = 50.0f; // fading linearly to silence here

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // The source's own clip is playing (not paused), or a one-shot is.
    bool isPlaying() const;
    // Play head of the source's own clip in seconds.
    float time() const;
    void time(float seconds);
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class AudioDevice;
    void Service();
    void Release();

    audio_detail::Voice main_;
    std::vector<audio_detail::Voice> oneShots_;
    // Where the source sits in the device's list of live sources, so that leaving it costs the same for any
    // number of sources (a level switch destroys hundreds); kNotLive while it is not in the list.
    static constexpr size_t kNotLive = static_cast<size_t>(-1);
    size_t liveIndex_ = kNotLive;
};

} // namespace engine
