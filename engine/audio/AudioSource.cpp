/*
 * Plays a source's own clip and its one-shots, each as a Voice, on OpenAL or on a null device that
 * only computes play heads from the clock. StartOnDevice begins a voice once its clip can be
 * played, Service then feeds and updates it, and ReleaseVoice gives back what it holds. A streamed
 * voice adds an OggStream: the loader thread decodes, and Service moves the chunks through four
 * buffers that circle between the source's queue and freeList. Voices hold raw handles without a
 * destructor, so each must pass through ReleaseVoice before it is dropped or reused.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDeviceState.h"
#include "engine/audio/OggStream.h"
#include "engine/scene/Transform.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace engine {

using audio_detail::Voice;

namespace {

bool OpenAL() {
    return audio_detail::CurrentKind() == AudioDevice::Kind::OpenAL;
}

// Null device: where the play head is now, in seconds from the clip's start (not wrapped for loops).
double NullHead(const Voice& v, float pitch) {
    if (v.paused) {
        return v.baseHead;
    }
    // A head of 2 s, 3 s of real time and a pitch of 1.5 give 2 + 3 x 1.5 = 6.5 s. Negative
    // elapsed time or pitch counts as zero.
    return v.baseHead + std::max(0.0, audio_detail::Now() - v.baseReal) * static_cast<double>(std::max(pitch, 0.0f));
}

// Does no harm on a voice that is already released, as its handles are then empty. clip, loop,
// volumeScale and the play head fields are left alone; time(float) relies on this to restart the
// same sound.
void ReleaseVoice(Voice& v) {
    if (v.stream) {
        v.stream->Stop();
        v.stream.reset();
    }
    if (v.alSource != 0 && OpenAL()) {
        // OpenAL refuses to delete a buffer that a source still uses, so the source is stopped,
        // emptied and deleted first. Only a stream's four buffers are deleted; the buffer from
        // BufferOf stays with the clip.
        alSourceStop(v.alSource);
        alSourcei(v.alSource, AL_BUFFER, 0);
        alDeleteSources(1, &v.alSource);
        if (v.buffers[0] != 0) {
            alDeleteBuffers(4, v.buffers);
        }
    }
    v.alSource = 0;
    std::fill(std::begin(v.buffers), std::end(v.buffers), 0u);
    std::fill(std::begin(v.freeList), std::end(v.freeList), 0u);
    v.freeBuffers = 0;
    v.active = false;
    v.paused = false;
    v.started = false;
}

// The OpenAL source starts once the clip can be played: at once for samples, after the header for a stream.
void StartOnDevice(Voice& v) {
    AudioClip& clip = *v.clip;
    v.started = true;
    if (!OpenAL()) {
        return;
    }
    alGetError();
    alGenSources(1, &v.alSource);
    if (alGetError() != AL_NO_ERROR) {
        v.alSource = 0;
        v.active = false; // every OpenAL source is in use: this sound is dropped
        return;
    }
    if (!clip.streamed()) {
        alSourcei(v.alSource, AL_BUFFER, static_cast<ALint>(audio_detail::BufferOf(clip)));
        alSourcei(v.alSource, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
        alSourcef(v.alSource, AL_SEC_OFFSET, v.startOffset);
        if (!v.paused) {
            alSourcePlay(v.alSource);
        }
        return;
    }
    alGenBuffers(4, v.buffers);
    std::copy(std::begin(v.buffers), std::end(v.buffers), std::begin(v.freeList));
    v.freeBuffers = 4;
    // Needs the clip's frequency, which is why a stream waits for its header: 1.5 s at 44100 Hz is
    // frame 66150. Nothing plays yet; Service queues the first chunks and starts the source.
    v.startFrame = static_cast<int64_t>(v.startOffset * static_cast<float>(clip.frequency()));
    v.framesDone = 0;
    v.stream = OggStream::Start(v.clip, v.loop, v.startFrame);
}

bool ClipReady(const Voice& v) {
    return v.clip->loadState() == AudioClip::LoadState::Loaded;
}

bool VoicePlaying(const Voice& v, float pitch, bool loop) {
    if (!v.active || v.paused || !v.clip) {
        return false;
    }
    const AudioClip::LoadState state = v.clip->loadState();
    if (state == AudioClip::LoadState::Failed) {
        return false;
    }
    if (state == AudioClip::LoadState::Loading) {
        return true; // its header is still being read
    }
    if (!OpenAL()) {
        return loop || NullHead(v, pitch) < v.clip->length();
    }
    if (!v.started) {
        return true;
    }
    ALint alState = AL_STOPPED;
    alGetSourcei(v.alSource, AL_SOURCE_STATE, &alState);
    if (!v.stream) {
        return alState == AL_PLAYING;
    }
    // A stream that ran dry is still under way until the decoder is done and the queue has played out.
    return alState == AL_PLAYING || !v.stream->finished() || v.freeBuffers < 4;
}

} // namespace

// Copies the settings only. Copied voices would have two sources deleting the same OpenAL handles,
// and a copied liveIndex_ would claim another source's slot.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), loop(other.loop), spatial(other.spatial), playOnAwake(other.playOnAwake),
      volume(other.volume), pitch(other.pitch), minDistance(other.minDistance), maxDistance(other.maxDistance) {}

AudioSource::~AudioSource() {
    Release();
}

void AudioSource::Awake() {
    if (liveIndex_ == kNotLive) {
        std::vector<AudioSource*>& live = audio_detail::LiveSources();
        liveIndex_ = live.size();
        live.push_back(this);
    }
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDestroy() {
    Release();
}

void AudioSource::Release() {
    ReleaseVoice(main_);
    for (Voice& v : oneShots_) {
        ReleaseVoice(v);
    }
    oneShots_.clear();
    if (liveIndex_ != kNotLive) {
        // The last source takes this one's place: the device services every live source, in no set order.
        std::vector<AudioSource*>& live = audio_detail::LiveSources();
        // This also works when the source is itself the last one: it is put back in its own slot,
        // popped, and only then marked kNotLive, so that mark must stay last.
        AudioSource* last = live.back();
        live[liveIndex_] = last;
        last->liveIndex_ = liveIndex_;
        live.pop_back();
        liveIndex_ = kNotLive;
    }
}

void AudioSource::Play() {
    ReleaseVoice(main_);
    main_.clip = clip;
    if (!clip) {
        return;
    }
    main_.active = true;
    main_.loop = loop;
    main_.volumeScale = 1.0f;
    main_.startOffset = 0.0f;
    main_.baseHead = 0.0;
    main_.baseReal = audio_detail::Now();
    // A streamed clip whose header is still being read leaves the voice active but not started;
    // Service starts it later.
    if (!clip->streamed() || ClipReady(main_)) {
        StartOnDevice(main_);
    }
    Service();
}

void AudioSource::Stop() {
    ReleaseVoice(main_);
}

void AudioSource::Pause() {
    if (!main_.active || main_.paused) {
        return;
    }
    // Must come before paused is set: NullHead returns baseHead unchanged for a paused voice, so
    // the time played since baseReal would be lost.
    main_.baseHead = NullHead(main_, pitch);
    main_.paused = true;
    if (main_.alSource != 0 && OpenAL()) {
        alSourcePause(main_.alSource);
    }
}

void AudioSource::UnPause() {
    if (!main_.active || !main_.paused) {
        return;
    }
    main_.paused = false;
    // Restarts the clock, so that the time spent paused isn't counted as played.
    main_.baseReal = audio_detail::Now();
    if (main_.alSource != 0 && OpenAL()) {
        alSourcePlay(main_.alSource);
    }
}

bool AudioSource::isPlaying() const {
    if (VoicePlaying(main_, pitch, loop)) {
        return true;
    }
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [this](const Voice& v) { return VoicePlaying(v, pitch, false); });
}

float AudioSource::time() const {
    if (!main_.active || !main_.clip) {
        return 0.0f;
    }
    const float length = main_.clip->length();
    double head = 0.0;
    if (!OpenAL() || !main_.started) {
        head = NullHead(main_, pitch);
    } else if (main_.stream) {
        ALint offset = 0;
        alGetSourcei(main_.alSource, AL_SAMPLE_OFFSET, &offset);
        // AL_SAMPLE_OFFSET counts from the start of the current queue, so frames in buffers
        // already unqueued are added: start 44100, done 16384 and offset 1000 at 44100 Hz give
        // 61484 / 44100, about 1.39 s.
        head = static_cast<double>(main_.startFrame + main_.framesDone + offset) / main_.clip->frequency();
    } else {
        ALfloat seconds = 0;
        alGetSourcef(main_.alSource, AL_SEC_OFFSET, &seconds);
        head = seconds;
    }
    if (length <= 0.0f) {
        return static_cast<float>(head);
    }
    // A looping head can grow past the end and is wrapped here: 23 s in a 10 s clip reads as 3 s.
    return loop ? static_cast<float>(std::fmod(head, static_cast<double>(length)))
                : std::min(static_cast<float>(head), length);
}

void AudioSource::time(float seconds) {
    if (!main_.active || !main_.clip) {
        return;
    }
    seconds = std::max(seconds, 0.0f);
    if (main_.stream || (OpenAL() && !main_.started)) {
        // A stream is restarted at the new place.
        const bool wasPaused = main_.paused;
        ReleaseVoice(main_);
        main_.active = true;
        main_.paused = wasPaused;
        main_.startOffset = seconds;
        main_.baseHead = seconds;
        main_.baseReal = audio_detail::Now();
        if (ClipReady(main_)) {
            StartOnDevice(main_);
        }
        return;
    }
    main_.startOffset = seconds;
    main_.baseHead = seconds;
    main_.baseReal = audio_detail::Now();
    if (main_.alSource != 0 && OpenAL()) {
        alSourcef(main_.alSource, AL_SEC_OFFSET, seconds);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        return;
    }
    // Ended one-shots make room first, so a source that plays many keeps few.
    std::erase_if(oneShots_, [this](Voice& v) {
        if (VoicePlaying(v, pitch, false)) {
            return false;
        }
        ReleaseVoice(v);
        return true;
    });
    Voice& v = oneShots_.emplace_back();
    v.clip = oneShot;
    v.active = true;
    v.volumeScale = volumeScale;
    v.baseReal = audio_detail::Now();
    if (!oneShot->streamed() || ClipReady(v)) {
        StartOnDevice(v);
    }
    Service();
}

// Brings the OpenAL side up to date: late stream starts, stream buffers, volume, pitch and position.
void AudioSource::Service() {
    if (!OpenAL() || (!main_.active && oneShots_.empty())) {
        return;
    }
    const glm::vec3 position = spatial ? transform().position() : glm::vec3(0.0f);
    const float farthest = std::max(maxDistance, 0.01f);
    // Kept below farthest, so the fade between the two always has some width: a minDistance of 60
    // with a maxDistance of 50 becomes 49.5.
    const float reference = std::clamp(minDistance, 0.0f, farthest * 0.99f);
    auto service = [&](Voice& v) {
        if (!v.active || !v.clip) {
            return;
        }
        if (!v.started) {
            if (!ClipReady(v)) {
                return;
            }
            StartOnDevice(v);
        }
        if (v.alSource == 0) {
            return;
        }
        alSourcef(v.alSource, AL_GAIN, std::max(volume * v.volumeScale, 0.0f));
        alSourcef(v.alSource, AL_PITCH, std::max(pitch, 0.01f));
        alSourcei(v.alSource, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
        alSource3f(v.alSource, AL_POSITION, position.x, position.y, -position.z);
        alSourcef(v.alSource, AL_REFERENCE_DISTANCE, reference);
        alSourcef(v.alSource, AL_MAX_DISTANCE, farthest);
        if (!v.stream) {
            alSourcei(v.alSource, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
            return;
        }
        v.stream->loop(v.loop);
        ALint processed = 0;
        alGetSourcei(v.alSource, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(v.alSource, 1, &buffer);
            ALint bytes = 0;
            alGetBufferi(buffer, AL_SIZE, &bytes);
            // The size must be read before the buffer is refilled below. For 16-bit stereo, 32768
            // bytes are 32768 / 4 = 8192 frames.
            v.framesDone += bytes / static_cast<ALint>(sizeof(int16_t) * std::max(v.stream->channels(), 1));
            v.freeList[v.freeBuffers++] = buffer;
        }
        // Room is tested first, so a chunk is taken only when a buffer can carry it. alBufferData
        // copies the samples, which lets scratch go back to the stream on the next take.
        while (v.freeBuffers > 0 && v.stream->TakeChunk(v.scratch)) {
            const ALuint buffer = v.freeList[--v.freeBuffers];
            const ALenum format = v.stream->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
            alBufferData(buffer, format, v.scratch.data(), static_cast<ALsizei>(v.scratch.size() * sizeof(int16_t)),
                         v.stream->frequency());
            alSourceQueueBuffers(v.alSource, 1, &buffer);
        }
        ALint state = AL_STOPPED;
        alGetSourcei(v.alSource, AL_SOURCE_STATE, &state);
        // Fewer than 4 free buffers means that something is queued. Playing a stopped source
        // starts at the head of its queue, so the played buffers had to be unqueued above or they
        // would be heard again.
        if (!v.paused && state != AL_PLAYING && v.freeBuffers < 4) {
            alSourcePlay(v.alSource); // first start, or again after the decoder fell behind
        }
    };
    // Lets a change of loop act on a sound already playing; one-shots keep loop false.
    main_.loop = loop;
    service(main_);
    for (Voice& v : oneShots_) {
        service(v);
    }
    // An ended one-shot gives its OpenAL source back: the device has few.
    std::erase_if(oneShots_, [this](Voice& v) {
        if (VoicePlaying(v, pitch, false)) {
            return false;
        }
        ReleaseVoice(v);
        return true;
    });
}

} // namespace engine
