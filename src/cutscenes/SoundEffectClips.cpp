/*
 * Generates the game's sound clips by calculation instead of loading recordings. RecipeFor
 * describes the sound of an effect index as a Recipe, Synth turns a Recipe into samples, and the
 * three Make functions use Synth to return the effects, one instrument note and the creature
 * voices. The effects come back in index order, matching the SOUND_EFFECT_ constants of
 * MusicController. No state is kept between calls, and the noise depends only on the seed passed
 * in, so the same recipe and seed give the same samples.
 */
#include "cutscenes/SoundEffectClips.h"

#include "cutscenes/MusicController.h"

#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Hollowmark {

namespace {

using M = MusicController;

// Sine has no case of its own in WaveAt but falls to the default there, and so would a new shape
// until it gets one.
enum class Wave { Sine, Square, Saw, Buzz };

// One synthesised sound: a tone that glides from startHz to endHz mixed with filtered noise, shaped by an
// attack and an exponential decay, optionally chopped into pulses (steps, rattles, laughs).
struct Recipe {
    // The recipes name their fields, which C++ accepts only in the order declared here, so moving
    // a field breaks them. Fields a recipe leaves out keep these defaults.
    float seconds = 0.2f;
    // Must be above 0, because Synth divides by it; endHz must be above 0 as well for the glide to
    // work.
    float startHz = 440.0f;
    float endHz = 440.0f;
    Wave wave = Wave::Sine;
    float noise = 0.0f;    // 0 pure tone .. 1 pure noise
    float lowpass = 1.0f;  // noise filter: 1 open, towards 0 darker
    float pulseHz = 0.0f;  // > 0: gated into pulses at this rate
    float attack = 0.005f; // seconds
    float decay = 4.0f;    // per second, exponential
    float vibrato = 0.0f;  // fraction of the pitch, at 6 Hz
    float level = 0.7f;
};

// Phase counts whole cycles and only its fraction matters: 3.25 becomes 0.25, where the sine gives
// 1, the square 0.8 and the saw -0.4.
float WaveAt(Wave wave, double phase) {
    const double x = phase - std::floor(phase);
    switch (wave) {
    case Wave::Square:
        return x < 0.5 ? 0.8f : -0.8f;
    case Wave::Saw:
        return static_cast<float>(2.0 * x - 1.0) * 0.8f;
    case Wave::Buzz: // a voice-like tone: the fundamental and two overtones
        // The divisor is the sum of the three strengths, 1 + 0.6 + 0.3, which keeps the result
        // within -1 to 1.
        return static_cast<float>((std::sin(2 * std::numbers::pi * x) + 0.6 * std::sin(4 * std::numbers::pi * x) +
                                   0.3 * std::sin(6 * std::numbers::pi * x)) /
                                  1.9);
    default:
        return static_cast<float>(std::sin(2 * std::numbers::pi * x));
    }
}

std::shared_ptr<engine::AudioClip> Synth(const std::string& name, const Recipe& r, uint32_t seed) {
    // At least one sample is made, even for a length that rounds down to nothing.
    const int count = std::max(1, static_cast<int>(r.seconds * SoundEffectClips::kSampleRate));
    std::vector<float> out(static_cast<size_t>(count));
    // Unsigned arithmetic wraps by definition, so the noise is the same on each platform.
    // Different small seeds start the sequence far apart.
    uint32_t state = seed * 2654435761u + 1u;
    double phase = 0.0;
    float filtered = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SoundEffectClips::kSampleRate;
        const float along = static_cast<float>(i) / static_cast<float>(count);
        // The pitch moves by equal ratios, which the ear hears as an even glide: halfway from 180
        // to 90 Hz it is about 127 Hz, not 135.
        float hz = r.startHz * std::pow(r.endHz / r.startHz, along);
        hz *= 1.0f + r.vibrato * std::sin(2.0f * std::numbers::pi_v<float> * 6.0f * t);
        // The phase is added up step by step because the pitch changes; computing it as pitch
        // times time would distort the glide.
        phase += hz / SoundEffectClips::kSampleRate;
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits are used, as the low bits of such a generator repeat quickly. They run
        // from 0 to 16777215, which scales to -1 up to just below 1.
        const float white = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        // Each sample moves the filter part of the way to the new noise value. At 1 it follows
        // exactly; at 0.08 it covers 8 percent of the gap, leaving a dull and also quieter noise.
        filtered += r.lowpass * (white - filtered);
        float v = (1.0f - r.noise) * WaveAt(r.wave, phase) + r.noise * filtered;
        // The attack rises in a straight line: with 0.005 s the volume is half at 0.0025 s. The
        // lower bound avoids dividing by zero when the attack is 0. Decay 30 leaves about 5
        // percent after 0.1 s.
        float envelope = std::min(1.0f, t / std::max(r.attack, 1e-4f)) * std::exp(-r.decay * t);
        // Affects only the last twentieth of the clip: full at 0.95 of its length, half at 0.975,
        // near 0 at the end.
        envelope *= std::min(1.0f, (1.0f - along) * 20.0f); // no click at the end
        if (r.pulseHz > 0.0f) {
            // Sound fills the first 45 percent of a pulse as a smooth hump, then comes silence. At
            // 5 pulses a second that is 90 ms of sound in each 200 ms.
            const float inPulse = std::fmod(t * r.pulseHz, 1.0f);
            envelope *= inPulse < 0.45f ? std::sin(std::numbers::pi_v<float> * inPulse / 0.45f) : 0.0f;
        }
        out[static_cast<size_t>(i)] = std::clamp(r.level * envelope * v, -1.0f, 1.0f);
    }
    auto clip = engine::AudioClip::Create(name, count, 1, SoundEffectClips::kSampleRate);
    clip->SetData(out, 0);
    return clip;
}

// What each named index sounds like. Indexes the game does not name get a short tone of their own pitch.
Recipe RecipeFor(int index) {
    // Used by the default branch alone; the named cases return a recipe of their own.
    Recipe r;
    switch (index) {
    case 0: // something touches something: a soft knock
        return {.seconds = 0.1f, .startHz = 180, .endHz = 90, .noise = 0.3f, .lowpass = 0.2f, .decay = 30};
    case M::SOUND_EFFECT_FOOT_1:
        // Mostly dark noise that is nearly gone by the end: decay 40 over 0.08 s leaves about 4
        // percent. The second step is a little higher and brighter, so the two can be told apart.
        return {.seconds = 0.08f, .startHz = 90, .endHz = 70, .noise = 0.8f, .lowpass = 0.08f, .decay = 40};
    case M::SOUND_EFFECT_FOOT_2:
        return {.seconds = 0.08f, .startHz = 110, .endHz = 80, .noise = 0.8f, .lowpass = 0.12f, .decay = 40};
    case M::SOUND_EFFECT_PUNCH_1:
        return {.seconds = 0.12f, .startHz = 120, .endHz = 60, .noise = 0.5f, .lowpass = 0.3f, .decay = 25};
    case M::SOUND_EFFECT_PUNCH_2:
        return {.seconds = 0.12f, .startHz = 150, .endHz = 70, .noise = 0.5f, .lowpass = 0.4f, .decay = 25};
    case M::SOUND_EFFECT_WATER_LAND_1:
        return {
            .seconds = 0.4f, .startHz = 600, .endHz = 200, .noise = 0.6f, .lowpass = 0.5f, .pulseHz = 18, .decay = 6};
    case M::SOUND_EFFECT_NPC_DEATH_1:
        return {.seconds = 0.8f,
                .startHz = 320,
                .endHz = 90,
                .wave = Wave::Buzz,
                .noise = 0.1f,
                .decay = 2,
                .vibrato = 0.03f};
    case M::SOUND_EFFECT_NPC_DEATH_2:
        return {.seconds = 0.6f, .startHz = 900, .endHz = 300, .wave = Wave::Saw, .noise = 0.2f, .decay = 3};
    case M::SOUND_EFFECT_NPC_DEATH_3:
        return {.seconds = 1.0f, .startHz = 700, .endHz = 140, .wave = Wave::Sine, .decay = 2, .vibrato = 0.08f};
    case M::SOUND_EFFECT_MELEE_HIT_1:
        return {.seconds = 0.15f, .startHz = 800, .endHz = 400, .wave = Wave::Square, .noise = 0.6f, .decay = 20};
    case M::SOUND_EFFECT_MELEE_HIT_2:
        return {.seconds = 0.15f, .startHz = 1000, .endHz = 350, .wave = Wave::Square, .noise = 0.6f, .decay = 18};
    case M::SOUND_EFFECT_RANGED_STRIKE:
        // The pitch climbs fivefold, where the melee hits fall.
        return {.seconds = 0.15f, .startHz = 300, .endHz = 1500, .noise = 0.3f, .decay = 10};
    case M::SOUND_EFFECT_MELEE_MISS_1: // a swish
        // The long attack makes the noise swell before it fades, reaching its full rise at 0.08 s
        // of 0.25.
        return {.seconds = 0.25f,
                .startHz = 200,
                .endHz = 200,
                .noise = 0.95f,
                .lowpass = 0.6f,
                .attack = 0.08f,
                .decay = 8};
    case M::SOUND_EFFECT_MELEE_MISS_2:
        return {
            .seconds = 0.3f, .startHz = 200, .endHz = 200, .noise = 0.95f, .lowpass = 0.3f, .attack = 0.1f, .decay = 7};
    case M::SOUND_EFFECT_DOOR_MOVE: // a creak
        // Ten percent of vibrato makes the low tone waver while it slowly rises, and the weak
        // decay keeps it sounding to the end.
        return {.seconds = 0.7f,
                .startHz = 70,
                .endHz = 95,
                .wave = Wave::Saw,
                .noise = 0.15f,
                .attack = 0.05f,
                .decay = 0.5f,
                .vibrato = 0.1f,
                .level = 0.5f};
    case M::SOUND_EFFECT_DOOR_FINISH:
        return {.seconds = 0.25f, .startHz = 80, .endHz = 50, .noise = 0.4f, .lowpass = 0.15f, .decay = 15};
    case M::SOUND_EFFECT_RUMBLE:
        return {.seconds = 1.2f,
                .startHz = 40,
                .endHz = 30,
                .noise = 0.7f,
                .lowpass = 0.03f,
                .attack = 0.2f,
                .decay = 1,
                .level = 0.9f};
    case M::SOUND_EFFECT_PORTCULLIS: // chain rattle
        // At 14 pulses a second, 0.9 s holds thirteen short bursts.
        return {.seconds = 0.9f,
                .startHz = 400,
                .endHz = 300,
                .wave = Wave::Square,
                .noise = 0.6f,
                .pulseHz = 14,
                .decay = 1};
    case M::SOUND_EFFECT_SPLASH_1:
        return {.seconds = 0.5f, .startHz = 300, .endHz = 300, .noise = 0.9f, .lowpass = 0.7f, .decay = 7};
    case M::SOUND_EFFECT_SPLASH_2:
        return {.seconds = 0.6f, .startHz = 300, .endHz = 300, .noise = 0.9f, .lowpass = 0.4f, .decay = 5};
    case M::SOUND_EFFECT_ICE_SLIDE:
        return {.seconds = 0.6f,
                .startHz = 3000,
                .endHz = 2000,
                .noise = 0.85f,
                .lowpass = 0.9f,
                .attack = 0.1f,
                .decay = 2,
                .level = 0.4f};
    case M::SOUND_EFFECT_DRINK: // gulps
        // Five pulses a second over 0.6 s make three gulps.
        return {.seconds = 0.6f, .startHz = 250, .endHz = 180, .noise = 0.1f, .pulseHz = 5, .decay = 1};
    case M::SOUND_EFFECT_EAT_1: // crunches
        return {
            .seconds = 0.4f, .startHz = 200, .endHz = 200, .noise = 0.9f, .lowpass = 0.8f, .pulseHz = 8, .decay = 2};
    case M::SOUND_EFFECT_EAT_2:
        return {
            .seconds = 0.4f, .startHz = 200, .endHz = 200, .noise = 0.9f, .lowpass = 0.5f, .pulseHz = 6, .decay = 2};
    case M::SOUND_EFFECT_EAT_3:
        return {
            .seconds = 0.5f, .startHz = 200, .endHz = 200, .noise = 0.9f, .lowpass = 0.3f, .pulseHz = 10, .decay = 2};
    case M::SOUND_EFFECT_ZAP:
        return {.seconds = 0.3f, .startHz = 2000, .endHz = 150, .wave = Wave::Square, .noise = 0.1f, .decay = 5};
    case M::SOUND_EFFECT_BANG:
        return {.seconds = 0.8f,
                .startHz = 60,
                .endHz = 40,
                .noise = 0.85f,
                .lowpass = 0.5f,
                .attack = 0.001f,
                .decay = 5,
                .level = 0.95f};
    case M::SOUND_EFFECT_FOOT_GRAVELLY:
        // Sixty pulses a second are too fast to hear as separate steps and give the noise a rough
        // grain.
        return {.seconds = 0.12f,
                .startHz = 200,
                .endHz = 200,
                .noise = 0.95f,
                .lowpass = 0.7f,
                .pulseHz = 60,
                .decay = 20};
    case M::SOUND_EFFECT_FOOT_ICE:
        return {.seconds = 0.07f, .startHz = 2500, .endHz = 1800, .noise = 0.7f, .lowpass = 0.95f, .decay = 50};
    case M::SOUND_EFFECT_GUARDIAN_LAUGH_1: // "ha ha ha"
        // Four pulses a second over 1.2 s give five syllables, each lower than the one before as
        // the pitch glides down.
        return {.seconds = 1.2f,
                .startHz = 130,
                .endHz = 100,
                .wave = Wave::Buzz,
                .noise = 0.1f,
                .pulseHz = 4,
                .decay = 0.5f};
    case M::SOUND_EFFECT_GUARDIAN_LAUGH_2:
        return {.seconds = 1.4f,
                .startHz = 110,
                .endHz = 80,
                .wave = Wave::Buzz,
                .noise = 0.1f,
                .pulseHz = 3,
                .decay = 0.4f,
                .vibrato = 0.05f};
    default: {
        // A plain blip a semitone higher per index, so every unnamed index still sounds different.
        const float hz = 220.0f * std::pow(2.0f, static_cast<float>(index) / 12.0f);
        r.seconds = 0.15f;
        // Equal start and end make the glide ratio 1, so the pitch holds steady. Index 13 gives
        // about 466 Hz and index 14 about 494 Hz.
        r.startHz = r.endHz = hz;
        r.decay = 12;
        r.level = 0.5f;
        return r;
    }
    }
}

} // namespace

std::vector<std::shared_ptr<engine::AudioClip>> SoundEffectClips::MakeSoundEffects() {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    // Makes 51 clips, for indexes 0 to 50, because the second laugh has the highest index. An
    // effect numbered above it needs a new bound here, or PlaySoundEffect will ignore it.
    const int count = MusicController::SOUND_EFFECT_GUARDIAN_LAUGH_2 + 1;
    clips.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Seeds start at 1 and differ per index, so two effects with similar recipes still get
        // different noise.
        clips.push_back(Synth(fmt::format("sfx{:02}", i), RecipeFor(i), static_cast<uint32_t>(i + 1)));
    }
    return clips;
}

// The pitch does not glide or waver, so a note shifted from it stays in tune throughout. The
// recipe has no noise, and the seed therefore does not change the sound.
std::shared_ptr<engine::AudioClip> SoundEffectClips::MakeInstrumentNote() {
    // Middle C, plucked: instruments play it at pitch 2^(note/12).
    return Synth(
        "instrument",
        {.seconds = 1.0f, .startHz = 261.63f, .endHz = 261.63f, .wave = Wave::Buzz, .attack = 0.002f, .decay = 3.5f},
        99);
}

// Builds six voices from one formula, with a base pitch of 110 to 235 Hz in steps of 25. Even
// voices rise and odd ones fall: voice 0 goes from 132 to 143 Hz in 0.6 s, voice 1 from 162 to 108
// Hz in 0.7 s. Higher numbers also chatter faster, from 3 to 8 pulses a second. Their seeds start
// at 200, clear of those used for the effects and the instrument.
std::vector<std::shared_ptr<engine::AudioClip>> SoundEffectClips::MakeVoiceClips() {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (int i = 0; i < 6; ++i) {
        const float base = 110.0f + 25.0f * static_cast<float>(i);
        clips.push_back(Synth(fmt::format("voice{}", i),
                              {.seconds = 0.6f + 0.1f * static_cast<float>(i % 3),
                               .startHz = base * 1.2f,
                               .endHz = base * (i % 2 ? 0.8f : 1.3f),
                               .wave = Wave::Buzz,
                               .noise = 0.05f,
                               .pulseHz = 3.0f + static_cast<float>(i),
                               .attack = 0.02f,
                               .decay = 0.5f,
                               .vibrato = 0.04f},
                              static_cast<uint32_t>(200 + i)));
    }
    return clips;
}

} // namespace Hollowmark
