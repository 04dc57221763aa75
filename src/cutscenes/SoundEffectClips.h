#pragma once

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

namespace Hollowmark {

// The scene's sound content, synthesised at start-up since the game data holds none: one short clip for every
// sound-effect index up to the highest the game uses, a plucked note for instruments and six murmured voice
// clips for creature barks.
class SoundEffectClips {
public:
    static constexpr int kSampleRate = 22050;
    static std::vector<std::shared_ptr<engine::AudioClip>> MakeSoundEffects();
    static std::shared_ptr<engine::AudioClip> MakeInstrumentNote();
    static std::vector<std::shared_ptr<engine::AudioClip>> MakeVoiceClips();
};

} // namespace Hollowmark
