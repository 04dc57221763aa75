/*
 * Owns the process-wide OpenAL device and context and the clips' sample buffers on it. kind_
 * decides each path: the AL calls are made only while it says OpenAL, and otherwise buffers are 0
 * and the listener is ignored. Open sets it last, once a context is current, and Update then runs
 * each frame until Close takes everything down.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDeviceState.h"
#include "engine/audio/AudioLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
AudioDevice::Kind kind_ = AudioDevice::Kind::Null;
// Both are non-null between calls only while kind_ is OpenAL; a failed Open puts them back to
// null.
ALCdevice* device_ = nullptr;
ALCcontext* context_ = nullptr;
} // namespace

namespace audio_detail {

AudioDevice::Kind CurrentKind() {
    return kind_;
}

std::vector<AudioSource*>& LiveSources() {
    // Plain pointers that own nothing, so a source must leave the list before it dies.
    static std::vector<AudioSource*> sources;
    return sources;
}

unsigned BufferOf(AudioClip& clip) {
    if (kind_ != AudioDevice::Kind::OpenAL || clip.streamed()) {
        return 0;
    }
    // Uploaded on first use and shared by later plays. The size is in bytes: one second of 44100
    // Hz stereo is 176400. alBufferData copies the samples, so the clip may change its own
    // afterwards.
    if (clip.deviceBuffer_ == 0) {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, clip.pcm().data(), static_cast<ALsizei>(clip.pcm().size() * sizeof(int16_t)),
                     clip.frequency());
        clip.deviceBuffer_ = buffer;
    }
    return clip.deviceBuffer_;
}

// Takes the caller's handle by reference and zeroes it even without a device, so a second release
// does nothing and BufferOf knows to upload again.
void ReleaseBuffer(unsigned& buffer) {
    if (buffer != 0 && kind_ == AudioDevice::Kind::OpenAL) {
        ALuint b = buffer;
        alDeleteBuffers(1, &b);
    }
    buffer = 0;
}

double Now() {
    return Time::realtimeAsDouble;
}

} // namespace audio_detail

AudioDevice::Kind AudioDevice::Open() {
    if (kind_ == Kind::OpenAL) {
        return kind_;
    }
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) {
        Log("Audio: SDL_AUDIODRIVER is dummy, sound goes to the null device");
        // kind_ is still Null here, as an open device returned above.
        return kind_;
    }
    device_ = alcOpenDevice(nullptr);
    if (device_) {
        context_ = alcCreateContext(device_, nullptr);
        if (context_ && alcMakeContextCurrent(context_)) {
            alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED); // silent from a source's maxDistance on
            kind_ = Kind::OpenAL;
            Logf("Audio: OpenAL output on {}", alcGetString(device_, ALC_DEVICE_SPECIFIER));
            return kind_;
        }
        if (context_) {
            alcDestroyContext(context_);
            context_ = nullptr;
        }
        // The context goes before its device, and both pointers are cleared so that Open can be
        // tried again.
        alcCloseDevice(device_);
        device_ = nullptr;
    }
    LogWarning("Audio: no output device opened, sound goes to the null device");
    return kind_;
}

void AudioDevice::Close() {
    if (kind_ != Kind::OpenAL) {
        return;
    }
    const std::vector<AudioSource*> sources = audio_detail::LiveSources(); // Release unregisters each
    // Sources are released while the context is still current and kind_ still says OpenAL, as
    // deleting AL objects needs both.
    for (AudioSource* source : sources) {
        source->Release();
    }
    // Clips that outlive the device keep stale buffer names; they are never used again.
    kind_ = Kind::Null;
    // A context must not be current when it is destroyed, and the device closes only once its
    // context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
    context_ = nullptr;
    device_ = nullptr;
}

AudioDevice::Kind AudioDevice::kind() {
    return kind_;
}

void AudioDevice::Update() {
    // Runs before the device check, so streamed clips finish loading on the null device too.
    AudioLoader::instance().Deliver();
    if (kind_ != Kind::OpenAL) {
        return;
    }
    // Without a main camera the listener stays where it was last put.
    if (Camera* camera = Camera::main()) {
        const Transform& t = camera->transform();
        SetListener(t.position(), t.forward(), t.up());
    }
    for (AudioSource* source : audio_detail::LiveSources()) {
        source->Service();
    }
}

void AudioDevice::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
    if (kind_ != Kind::OpenAL) {
        return;
    }
    // OpenAL is right-handed: the world's z (map north) runs the other way.
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    // Forward comes first, then up. Facing north, (0, 0, 1) becomes (0, 0, -1), OpenAL's default
    // view direction.
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

} // namespace engine
