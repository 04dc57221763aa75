/*
 * Checks which clip number an NPC_Audio picks from its category, undead flag and name, and whether
 * an AudioSource really starts to play. The fixture supplies a MusicController filled with clips,
 * and one source that stands for both sources a creature is given, so isPlaying answers for
 * either. CanSpeak and PlaySoundEffects are static switches that outlive a test, so a test that
 * turns one off turns it on again before it ends.
 */
#include "creatures/NPC_Audio.h"
#include "cutscenes/MusicController.h"
#include "cutscenes/SoundEffectClips.h"
#include "objects/ObjectInteraction.h"

#include "EngineTest.h"

#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

using Hollowmark::MusicController;
using Hollowmark::NPC_Audio;

class NPC_AudioTest : public EngineTest {
protected:
    NPC_AudioTest() {
        auto& music = Scene().CreateObject("MusicController").AddComponent<MusicController>();
        music.SoundEffects = Hollowmark::SoundEffectClips::MakeSoundEffects();
        music.TestAudioClips = Hollowmark::SoundEffectClips::MakeVoiceClips();
        voice = &Scene().CreateObject("voice").AddComponent<engine::AudioSource>();
        // Set for each test, since the switch is static and would otherwise keep whatever value
        // the test before it left.
        Hollowmark::ObjectInteraction::PlaySoundEffects = true;
    }
    NPC_Audio Creature(int category, bool undead = false, const std::string& name = "a_fighter") {
        return NPC_Audio(nullptr, nullptr, voice, voice, category, undead, name);
    }
    engine::AudioSource* voice;
};

TEST_F(NPC_AudioTest, theDeathCryFollowsTheCreaturesCategory) {
    // Categories share cries: 0 and 2 give one, 4 and 5 another, 1 and 81 a third.
    const std::pair<int, int> cases[] = {
        {0, MusicController::SOUND_EFFECT_NPC_DEATH_3}, {2, MusicController::SOUND_EFFECT_NPC_DEATH_3},
        {3, MusicController::SOUND_EFFECT_SPLASH_1},    {4, MusicController::SOUND_EFFECT_NPC_DEATH_2},
        {5, MusicController::SOUND_EFFECT_NPC_DEATH_2}, {6, MusicController::SOUND_EFFECT_RUMBLE},
        {1, MusicController::SOUND_EFFECT_NPC_DEATH_1}, {81, MusicController::SOUND_EFFECT_NPC_DEATH_1},
    };
    for (const auto& [category, sound] : cases) {
        EXPECT_EQ(Creature(category).SoundDeath(), sound) << category;
    }
    // The loop compares numbers only; this shows that a chosen number also reaches the source.
    Creature(6).PlayDeathSound();
    EXPECT_TRUE(voice->isPlaying());
}

TEST_F(NPC_AudioTest, onlyLivingHumansBarkAndOnlyWhileCreaturesMaySpeak) {
    NPC_Audio::CanSpeak = true;
    EXPECT_TRUE(Creature(81).playIdleSound);
    EXPECT_FALSE(Creature(1).playIdleSound);
    EXPECT_FALSE(Creature(81, true).playIdleSound);
    EXPECT_FALSE(Creature(81, false, "skeleton_warrior").playIdleSound);
    EXPECT_FALSE(Creature(81, false, "stone_golem").playIdleSound);

    // The silent case must come first: once the source is playing, the check for silence could no
    // longer hold.
    NPC_Audio::CanSpeak = false;
    Creature(81).PlayIdleSound();
    EXPECT_FALSE(voice->isPlaying());
    NPC_Audio::CanSpeak = true;
    Creature(81).PlayIdleSound();
    EXPECT_TRUE(voice->isPlaying());
}

TEST_F(NPC_AudioTest, soundsStayQuietWhenObjectSoundsAreOffOrTheNumberIsNone) {
    // Both numbers are tried while object sounds are still on, so the silence comes from the
    // number alone.
    NPC_Audio::playSound(voice, -1);
    NPC_Audio::playSound(voice, 51);
    EXPECT_FALSE(voice->isPlaying());
    Hollowmark::ObjectInteraction::PlaySoundEffects = false;
    Creature(1).PlayCombatMissed();
    EXPECT_FALSE(voice->isPlaying());
    Hollowmark::ObjectInteraction::PlaySoundEffects = true;
    // Either of the two miss sounds is a valid answer, so the test accepts both.
    const int missed = NPC_Audio::SoundNPCMissed();
    EXPECT_TRUE(missed == MusicController::SOUND_EFFECT_MELEE_MISS_1 ||
                missed == MusicController::SOUND_EFFECT_MELEE_MISS_2);
    Creature(1).PlayCombatMissed();
    EXPECT_TRUE(voice->isPlaying());
}
