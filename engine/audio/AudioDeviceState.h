#pragma once

// Shared by the audio layer's own files; not for callers.

#include "engine/audio/AudioDevice.h"

#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
namespace audio_detail {

AudioDevice::Kind CurrentKind();
// Sources that the device's Update services.
std::vector<AudioSource*>& LiveSources();
// The OpenAL buffer of a clip's samples, made on first use; 0 on the null device.
unsigned BufferOf(AudioClip& clip);
// Deletes the buffer (when the device is OpenAL) and zeroes the handle.
void ReleaseBuffer(unsigned& buffer);
// The engine's real time, which the null device's play heads follow.
double Now();

} // namespace audio_detail
} // namespace engine
