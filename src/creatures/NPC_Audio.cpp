/*
 * Turns a creature's events into one-shot clips on its audio sources. The Play methods pick a
 * source and a clip number and pass both to playSound or playTestSound, which look the number up
 * in the music controller's lists and stay silent without a controller. Both end in PlayFrom,
 * which checks source, number and the sound-effects switch. CanSpeak is shared by all creatures
 * and gates the barks alone.
 */
#include "creatures/NPC_Audio.h"

#include "creatures/NPC.h"

#include "cutscenes/MusicController.h"
#include "objects/ObjectInteraction.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"

#include <memory>
#include <vector>

namespace Hollowmark {

bool NPC_Audio::CanSpeak = false;

namespace {
// The constant exists so that the registration runs during static initialisation; its function
// sets CanSpeak back to false.
const bool registered = engine::Statics::Register([] { NPC_Audio::CanSpeak = false; });

// Creature categories (the critter table's Category column).
constexpr int CATEGORY_ETHEREAL = 0;
constexpr int CATEGORY_FLYING = 2;
constexpr int CATEGORY_SWIMMING = 3;
constexpr int CATEGORY_CREEPING = 4;
constexpr int CATEGORY_CRAWLING = 5;
constexpr int CATEGORY_GOLEM = 6;
constexpr int CATEGORY_HUMAN = 81;

void PlayFrom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, engine::AudioSource* source, int clip) {
    // A field left at -1, such as SoundWalk, stops here, so callers pass their numbers untested.
    if (!source || clip < 0 || !ObjectInteraction::PlaySoundEffects || clip >= static_cast<int>(clips.size())) {
        return;
    }
    if (const auto& c = clips[static_cast<size_t>(clip)]) {
        source->PlayOneShot(c);
    }
}
} // namespace

NPC_Audio::NPC_Audio(engine::Ref<engine::AudioSource> movement, engine::Ref<engine::AudioSource> combat,
                     engine::Ref<engine::AudioSource> voice, engine::Ref<engine::AudioSource> physical, int category,
                     bool undead, const std::string& debugname)
    : audMovement(movement), audCombat(combat), audVoice(voice), audPhysical(physical), npcCategory(category) {
    // Decided once, at construction. The name search is case-sensitive, so only the lower-case
    // spellings silence a creature.
    playIdleSound = category == CATEGORY_HUMAN && !undead && debugname.find("skeleton") == std::string::npos &&
                    debugname.find("golem") == std::string::npos;
}

NPC_Audio::NPC_Audio(NPC& creature, engine::Ref<engine::AudioSource> movement, engine::Ref<engine::AudioSource> combat,
                     engine::Ref<engine::AudioSource> voice, engine::Ref<engine::AudioSource> physical)
    : NPC_Audio(movement, combat, voice, physical, static_cast<int>(creature.NpcCategory()), creature.isUndead(),
                creature.debugname) {
    // Category, undead flag and debugname were already read by the delegated constructor, so the
    // creature's name must be set before this object is made.
    npc = &creature;
}

void NPC_Audio::PlayWalkingSound_1() {
    playSound(audMovement.get(), SoundWalk);
}
void NPC_Audio::PlayWalkingSound_2() {
    playSound(audMovement.get(), SoundWalk);
}

void NPC_Audio::PlayIdleSound() {
    if (playIdleSound && CanSpeak) {
        playTestSound(audVoice.get(), engine::Random::Range(0, 6));
    }
}

void NPC_Audio::PlayAngeredSound() {
    playSound(audVoice.get(), SoundAngered);
}
void NPC_Audio::PlayDeathSound() {
    playSound(audVoice.get(), SoundDeath());
}
void NPC_Audio::PlaySpellCastSound() {
    playSound(audCombat.get(), SoundSpellCast);
}
void NPC_Audio::PlayCombatMissed() {
    playSound(audPhysical.get(), SoundNPCMissed());
}
void NPC_Audio::PlayCombatHit(int sound) {
    playSound(audPhysical.get(), sound);
}

int NPC_Audio::SoundDeath() const {
    switch (npcCategory) {
    case CATEGORY_ETHEREAL:
    case CATEGORY_FLYING:
        return MusicController::SOUND_EFFECT_NPC_DEATH_3;
    case CATEGORY_SWIMMING:
        return MusicController::SOUND_EFFECT_SPLASH_1;
    case CATEGORY_CREEPING:
    case CATEGORY_CRAWLING:
        return MusicController::SOUND_EFFECT_NPC_DEATH_2;
    case CATEGORY_GOLEM:
        return MusicController::SOUND_EFFECT_RUMBLE;
    // Humanoids (1) and humans (81) share this cry with every number not listed above.
    default:
        return MusicController::SOUND_EFFECT_NPC_DEATH_1;
    }
}

int NPC_Audio::SoundNPCMissed() {
    return engine::Random::Range(0, 2) == 0 ? MusicController::SOUND_EFFECT_MELEE_MISS_2
                                            : MusicController::SOUND_EFFECT_MELEE_MISS_1;
}

void NPC_Audio::playSound(engine::AudioSource* source, int clip) {
    if (const MusicController* music = MusicController::instance) {
        PlayFrom(music->SoundEffects, source, clip);
    }
}

void NPC_Audio::playTestSound(engine::AudioSource* source, int clip) {
    if (const MusicController* music = MusicController::instance) {
        PlayFrom(music->TestAudioClips, source, clip);
    }
}

} // namespace Hollowmark
