#pragma once

#include "core/GKClass.h"

#include "engine/scene/Ref.h"

#include <string>

namespace engine {
class AudioSource;
}

namespace Hollowmark {

class NPC;

// A creature's sounds: barks, footsteps, its death cry and the miss sound, played from the music controller's
// clips on the creature's sources. The creature's routines ask for barks and footsteps; its category, undead flag
// and name decide which it makes.
class NPC_Audio : public GKClass {
public:
    static bool CanSpeak; // creatures bark; from the settings

    engine::Ref<engine::AudioSource> audMovement, audCombat, audVoice;
    engine::Ref<engine::AudioSource> audPhysical; // the creature object's own source
    // Sound-effect numbers; -1 is none, and none is ever set.
    int SoundWalk = -1, SoundIdle = -1, SoundAngered = -1, SoundSpellCast = -1;
    bool playIdleSound = false;
    int npcCategory = 1;

    NPC* npc = nullptr;

    NPC_Audio() = default;
    NPC_Audio(NPC& creature, engine::Ref<engine::AudioSource> movement, engine::Ref<engine::AudioSource> combat,
              engine::Ref<engine::AudioSource> voice, engine::Ref<engine::AudioSource> physical);
    NPC_Audio(engine::Ref<engine::AudioSource> movement, engine::Ref<engine::AudioSource> combat,
              engine::Ref<engine::AudioSource> voice, engine::Ref<engine::AudioSource> physical, int category,
              bool undead, const std::string& debugname);
    virtual ~NPC_Audio() = default;

    virtual void PlayWalkingSound_1();
    virtual void PlayWalkingSound_2();
    virtual void PlayIdleSound();
    virtual void PlayAngeredSound();
    virtual void PlayDeathSound();
    virtual void PlaySpellCastSound();
    virtual void PlayCombatMissed();
    virtual void PlayCombatHit(int sound);

    // The death cry by the creature's category.
    int SoundDeath() const;
    // One of the two miss sounds, at even odds.
    static int SoundNPCMissed();

    // Clip number clip of the music controller's sound effects (or of its voice clips), once on source, while
    // object sounds are on. A negative or unknown number plays nothing.
    static void playSound(engine::AudioSource* source, int clip);
    static void playTestSound(engine::AudioSource* source, int clip);
};

} // namespace Hollowmark
