/*
 * Checks how music is loaded, chosen, interrupted and resumed, and how generated sound effects
 * reach an object's own source. Several tests fill the track list with short silent clips named by
 * track number, set situation flags, advance frames and read which number is on the music source.
 * The random pick is replaced by a function, which makes each choice predictable. The ready flag,
 * track folder, attack counter and play switch are static members of the controller, and tracks
 * are chosen by the frame update only once ready is set.
 */
#include "cutscenes/MusicController.h"
#include "cutscenes/SoundEffectClips.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectServices.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"

#include "AudioTestSupport.h"
#include "EngineTest.h"
#include "TestSupport.h"
#include "fixtures/GameFolder.h"
#include "fixtures/OggWriter.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using Hollowmark::GKCharacter;
using Hollowmark::MusicController;
using T = MusicController::GKMusicTracks;
using engine::AudioClip;

class MusicControllerTest : public EngineTest {
protected:
    MusicControllerTest() {
        music = &Scene().CreateObject("MusicController").AddComponent<MusicController>();
        Frames(1); // Start takes the output source
    }
    // The title test points this static at a world on its own stack, which is gone when the test
    // body ends. Clearing it keeps a dangling pointer from reaching later tests.
    ~MusicControllerTest() override { Hollowmark::GameWorldController::instance = nullptr; }

    // Every track a silent clip of its own length in tenths of a second plus one, so a test can tell them apart
    // and run them out; the state machine then runs as after loading.
    void LoadSilentTracks(float seconds = 0.5f) {
        // Counting starts at 1 because slot 0 holds no track. TrackOnAud relies on this and
        // returns 0 for "no clip".
        for (int n = 1; n < 32; ++n) {
            // The second argument is a number of samples: 0.25 s at 1000 Hz gives 250. The length
            // is the same for each clip; the name, which is the track number, tells them apart.
            music->MainTrackList[static_cast<size_t>(n)] =
                AudioClip::Create(std::to_string(n), static_cast<int>(seconds * 1000), 1, 1000);
        }
        MusicController::ready = true;
    }
    // Turns the clip's name back into its track number. It works only with the clips of
    // LoadSilentTracks; a name that is not a number would make stoi throw.
    int TrackOnAud() const {
        const auto& clip = music->Aud->clip;
        return clip ? std::stoi(clip->name()) : 0;
    }
    // A healthy player with 30 of 30 points. Tests that need one call this themselves; the others
    // run the controller with no player in the scene.
    GKCharacter& Player() {
        auto& player = Scene().CreateObject("player").AddComponent<GKCharacter>();
        player.MaxVIT(30);
        player.CurVIT(30);
        return player;
    }

    MusicController* music;
};

TEST_F(MusicControllerTest, beginStreamsTheTracksThatOpenAndLeavesMissingAndDamagedOnesEmpty) {
    testing_support::TempDir temp;
    fixtures::GameFolder tracks(temp.Path());
    static constexpr float kNotes[] = {440.0f, 550.0f};
    // One mono file at 8000 Hz is reused for each good track, and that rate is checked again after
    // loading.
    const auto ogg = fixtures::WriteOggVorbis(fixtures::SynthTune(8000, kNotes, 0.1f), 1, 8000);
    tracks.Write("01.ogg", ogg);
    tracks.Write("15.ogg", ogg);
    tracks.Write("16.ogg", ogg); // beyond GK1's fifteen
    // Starts with the signature of an Ogg page but breaks off after six bytes, so the file exists
    // and opens, and only decoding it can fail.
    const std::string damaged = tracks.Write("03.ogg", std::vector<uint8_t>{'O', 'g', 'g', 'S', 1, 2});
    // The last character of the path is cut off, so the controller has to add the separator
    // itself. The full path checked below shows that it does.
    MusicController::GK1Path = temp.Path().substr(0, temp.Path().size() - 1); // no trailing separator

    testing_support::LogCapture log;
    // Loading is a routine spread over frames: ready is still false right after the start, and the
    // wait below has to keep running frames until it turns true.
    music->StartRoutine(music->Begin());
    EXPECT_FALSE(MusicController::ready);
    ASSERT_TRUE(testing_support::WaitForLoader([] { return MusicController::ready; }, [this] { Frames(1); }));
    ASSERT_NE(music->MainTrackList[1], nullptr);
    EXPECT_TRUE(music->MainTrackList[1]->streamed());
    EXPECT_EQ(music->MainTrackList[1]->path(), temp.Path() + "01.ogg");
    EXPECT_EQ(music->MainTrackList[1]->frequency(), 8000);
    EXPECT_NE(music->MainTrackList[15], nullptr);
    // Three different reasons for an empty slot: track 2 has no file, track 3 is damaged, and
    // track 16 exists but lies outside the range loaded for this game.
    EXPECT_EQ(music->MainTrackList[2], nullptr);
    EXPECT_EQ(music->MainTrackList[3], nullptr);
    EXPECT_EQ(music->MainTrackList[16], nullptr);
    EXPECT_TRUE(log.Contains(damaged)) << log.Joined();
    EXPECT_TRUE(log.Contains("Music track not found " + temp.Path() + "02.ogg")) << log.Joined();
    EXPECT_EQ(music->IdleTracks, (MusicController::TrackList{T::GK1darkabyss, T::GK1descent, T::GK1wanderer}));

    // The title track streams; the missing track 2 is picked again every frame and plays nothing.
    music->InIntro = true;
    Frames(1);
    EXPECT_EQ(music->Aud->clip, music->MainTrackList[1]);
    EXPECT_TRUE(music->Aud->isPlaying());
    music->InIntro = false;
    music->RandomIndex = [](int) { return 0; };
    // The pick of 0 chooses the first idle track, number 2, whose slot is empty. The situation
    // still becomes idle, while the title clip is taken off the source and stopped.
    Frames(2);
    EXPECT_EQ(music->playing, MusicController::MUS_IDLE);
    EXPECT_EQ(music->Aud->clip, nullptr);
    EXPECT_FALSE(music->Aud->isPlaying());
}

TEST_F(MusicControllerTest, theSituationFollowsTheFirstMatchingPriority) {
    GKCharacter& player = Player();
    Frames(1);
    struct Case {
        const char* what;
        bool death, endGame, inMap, injured, weapon, combat, intro;
        int priority;
    };
    // Rows go from the highest priority down. Most leave lower flags switched on to prove that
    // these are outranked. Injury counts only together with combat, so out of combat it gives the
    // idle music.
    const Case cases[] = {
        {"dead outranks all", true, true, true, true, true, true, true, MusicController::MUS_DEATH},
        {"end game", false, true, true, true, true, true, true, MusicController::MUS_ENDGAME},
        {"map or conversation", false, false, true, true, true, true, true, MusicController::MUS_MAP},
        {"injured in combat", false, false, false, true, true, true, true, MusicController::MUS_INJURED},
        {"injured out of combat", false, false, false, true, false, false, false, MusicController::MUS_IDLE},
        {"armed in combat", false, false, false, false, true, true, true, MusicController::MUS_COMBAT},
        {"armed", false, false, false, false, true, false, true, MusicController::MUS_WEAPON},
        {"unarmed in combat: fleeing", false, false, false, false, false, true, true, MusicController::MUS_FLEEING},
        {"title", false, false, false, false, false, false, true, MusicController::MUS_INTRO},
        {"wandering", false, false, false, false, false, false, false, MusicController::MUS_IDLE},
    };
    for (const Case& c : cases) {
        player.Death = c.death;
        music->EndGame = c.endGame;
        music->InMap = c.inMap;
        // Tests the edge of being injured: with a maximum of 30, 10 points count as injured and 11
        // do not.
        player.CurVIT(c.injured ? 10 : 11);
        player.WeaponDrawn = c.weapon;
        music->Combat = c.combat;
        music->InIntro = c.intro;
        // Asked directly, without running a frame, so the Combat flag set by hand is not worked
        // out again from the attack counter first.
        EXPECT_EQ(music->GetMaxPriority(), c.priority) << c.what;
    }
}

TEST_F(MusicControllerTest, eachSituationPlaysAPickFromItsListAndAnEndedTrackIsReplaced) {
    LoadSilentTracks(0.25f);
    // The picks are handed out in order, and counts records the list length passed with each call.
    // The steps below use exactly three picks; a step that causes another choice needs another
    // entry.
    std::vector<int> picks{2, 0, 1};
    std::vector<int> counts;
    music->RandomIndex = [&](int count) {
        counts.push_back(count);
        const int pick = picks.front();
        picks.erase(picks.begin());
        return pick;
    };
    Frames(1);
    EXPECT_EQ(TrackOnAud(), 4) << "third of the idle list";
    EXPECT_EQ(music->playing, 1);
    Frames(1);
    EXPECT_EQ(TrackOnAud(), 4) << "the same situation keeps its track";
    Frames(2); // the track has ended
    EXPECT_EQ(TrackOnAud(), 2);
    // Two choices in four frames, each from the three idle tracks. The frame in which the track
    // was kept asked for no pick.
    EXPECT_EQ(counts, (std::vector<int>{3, 3}));

    music->InMap = true; // a change of situation replaces the track at once
    Frames(1);
    EXPECT_EQ(TrackOnAud(), 15);
    EXPECT_EQ(music->playing, MusicController::MUS_MAP);
    EXPECT_EQ(counts.size(), 3u);
}

TEST_F(MusicControllerTest, aVictoryInterruptsCombatUntilItEndsThenTheSituationResumes) {
    LoadSilentTracks(0.35f);
    music->RandomIndex = [](int count) { return count - 1; };
    // The flag Combat is not set by hand here; the next frame derives it from this counter. Being
    // in combat with no weapon drawn gives the fleeing music.
    MusicController::LastAttackCounter = 10.0f; // a creature hit the unarmed player
    Frames(1);
    EXPECT_TRUE(music->Combat);
    EXPECT_EQ(TrackOnAud(), 13) << "fleeing";

    // A creature dies.
    MusicController::LastAttackCounter = 0.0f;
    music->PlaySpecialClip(music->VictoryTracks);
    // Checked before a frame runs: the victory track replaces the fleeing one inside the call
    // itself.
    EXPECT_EQ(TrackOnAud(), 11);
    EXPECT_TRUE(music->SpecialClip);
    Frames(3);
    EXPECT_EQ(TrackOnAud(), 11) << "nothing replaces the victory track while it plays";
    // The situation is still followed during the special clip. Combat has dropped with the
    // counter, although the track on the source has not changed.
    EXPECT_FALSE(music->Combat);
    // Ending takes two steps. This frame only notices that the clip is over and clears
    // SpecialClip; a new track is chosen in the next one.
    Frames(1); // it has ended: the special clip is over; the next frame picks the situation
    EXPECT_FALSE(music->SpecialClip);
    Frames(1);
    EXPECT_EQ(TrackOnAud(), 4) << "no longer in combat: the last of the idle list";
    EXPECT_EQ(music->playing, MusicController::MUS_IDLE);
}

TEST_F(MusicControllerTest, instrumentsAndTheOptionsMenuStopAndResumeTheMusic) {
    LoadSilentTracks(0.25f);
    music->RandomIndex = [](int) { return 0; };
    Frames(1);
    ASSERT_TRUE(music->Aud->isPlaying());

    // An instrument: the music stops and is not replaced while it is played...
    music->Stop();
    EXPECT_FALSE(music->Aud->isPlaying());
    // Five frames last longer than the 0.25 s track, which would normally be replaced by now. The
    // silence shows that Stop also holds back the replacement.
    Frames(5);
    EXPECT_FALSE(music->Aud->isPlaying());
    // ...but a change of situation still starts a track.
    music->InMap = true;
    Frames(1);
    EXPECT_EQ(TrackOnAud(), 15);
    EXPECT_TRUE(music->Aud->isPlaying());
    music->InMap = false;
    music->Resume();
    // No frame has run since Resume, so the call itself has put an idle track on and started it.
    EXPECT_EQ(TrackOnAud(), 2);
    EXPECT_TRUE(music->Aud->isPlaying());
    Frames(1);

    // The options menu's switch: tracks are still chosen, none starts, until it is switched back on.
    music->StopAll();
    EXPECT_TRUE(music->Stopped);
    music->InMap = true;
    // Choosing and playing are separate while Stopped is set: the map's track 15 is placed on the
    // source but does not start.
    Frames(3);
    EXPECT_EQ(TrackOnAud(), 15);
    EXPECT_FALSE(music->Aud->isPlaying());
    music->ResumeAll();
    EXPECT_FALSE(music->Stopped);
    EXPECT_FALSE(music->StopProcessing);
    // InMap is still set, yet the track is idle number 2 and not the map's 15. Resuming starts an
    // idle track at once, before a frame looks at the situation.
    EXPECT_EQ(TrackOnAud(), 2);
    EXPECT_TRUE(music->Aud->isPlaying());

    // Music off: every pick just stops the source.
    MusicController::PlayMusic = false;
    music->InMap = false;
    // Brings about a change of situation, so that the next frame has to make a pick with the music
    // switched off.
    music->EndGame = true;
    Frames(1);
    EXPECT_FALSE(music->Aud->isPlaying());
}

TEST_F(MusicControllerTest, theTitleTrackPlaysOnceMoreAfterTheGameStartsThenTheSituationTakesOver) {
    Hollowmark::GameWorldController world;
    world.AtMainMenu = true;
    Hollowmark::GameWorldController::instance = &world;
    LoadSilentTracks(0.25f);
    music->RandomIndex = [](int) { return 0; };
    music->InIntro = true;
    Frames(1);
    EXPECT_EQ(TrackOnAud(), 1);
    EXPECT_EQ(music->playing, 10);

    world.AtMainMenu = false; // a game begins while the title track plays
    // Leaving the main menu does not cut the title track short. InIntro stays set until the track
    // has ended and the title list is used once more.
    Frames(1);
    EXPECT_TRUE(music->InIntro);
    EXPECT_EQ(TrackOnAud(), 1);
    Frames(2); // it ends: the title list again, which clears InIntro...
    EXPECT_EQ(TrackOnAud(), 1);
    EXPECT_FALSE(music->InIntro);
    Frames(1); // ...and the next frame the idle list
    EXPECT_EQ(TrackOnAud(), 2);

    // Death and the end game share mode 10 with the title: moving between them keeps the track.
    music->EndGame = true;
    // Coming from the idle music the mode does change, so the end-game track replaces the current
    // one at once.
    Frames(1);
    EXPECT_EQ(TrackOnAud(), 4);
    GKCharacter& player = Player();
    player.Death = true;
    Frames(1);
    EXPECT_EQ(TrackOnAud(), 4);
}

TEST_F(MusicControllerTest, theHalcyMapLoopsItsClipOnTheMusicSourceUntouched) {
    // Play for HALCY loads no music, so the state machine never runs.
    music->Aud->clip = AudioClip::Create("halcy", 100, 1, 1000);
    // The clip lasts only 0.1 s (100 samples at 1000 Hz), so after ten frames it can be playing
    // only because it loops.
    music->Aud->loop = true;
    music->Aud->Play();
    Frames(10);
    EXPECT_TRUE(music->Aud->isPlaying());
    EXPECT_EQ(music->Aud->clip->name(), "halcy");
}

TEST_F(MusicControllerTest, gk2LevelsChooseTheirIdleTracks) {
    struct Case {
        int level;
        MusicController::TrackList idle;
    };
    const Case cases[] = {
        {2, {T::GK2sewers, T::GK2theme}},
        {15, {T::GK2prisontower, T::GK2theme}},
        {57, {T::GK2vazarir, T::GK2theme}},
        {24, {T::GK2icecaverns, T::GK2theme}},
        {72, {T::GK2vizuvov}},
        {40, {T::GK2scintillus, T::GK2theme}},
        {48, {T::GK2castle, T::GK2icecaverns}},
        {0, {T::GK2castle, T::GK2theme}},
    };
    for (const auto& c : cases) {
        // Each call replaces the whole idle list, so one controller serves all rows. The lists are
        // compared in order; level 72 has a single track and level 48 goes without the theme.
        music->ChangeTrackListForGK2(c.level);
        EXPECT_EQ(music->IdleTracks, c.idle) << "level " << c.level;
    }
}

TEST(SoundEffectClips, everyIndexHasAShortSoundOfItsOwn) {
    const auto clips = Hollowmark::SoundEffectClips::MakeSoundEffects();
    // Effects are looked up by index, so the list must reach exactly to the last constant. A new
    // constant at the end needs a sound of its own.
    ASSERT_EQ(clips.size(), static_cast<size_t>(MusicController::SOUND_EFFECT_GUARDIAN_LAUGH_2 + 1));
    // A set of whole sample arrays: two identical sounds would collapse into one entry and make
    // the final count too small.
    std::set<std::vector<int16_t>> distinct;
    for (const auto& clip : clips) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.05f) << clip->name();
        EXPECT_LE(clip->length(), 1.5f) << clip->name();
        // Only the highest positive sample is looked at. A peak above 3000, about a tenth of the
        // 16-bit range, is enough to count as audible.
        const auto loudest = std::max_element(clip->pcm().begin(), clip->pcm().end());
        EXPECT_GT(*loudest, 3000) << clip->name() << " is silent";
        distinct.emplace(clip->pcm().begin(), clip->pcm().end());
    }
    EXPECT_EQ(distinct.size(), clips.size());
    EXPECT_EQ(Hollowmark::SoundEffectClips::MakeVoiceClips().size(), 6u);
}

TEST_F(MusicControllerTest, objectsGetAPositionalSourceAndPlayTheEffectsByIndexOnIt) {
    // PlaySoundEffect receives just an object and an index, so the clips have to be on the
    // controller before an effect is asked for.
    music->SoundEffects = Hollowmark::SoundEffectClips::MakeSoundEffects();
    engine::SceneObject& barrel = Scene().CreateObject("barrel");
    auto& obj = barrel.AddComponent<Hollowmark::ObjectInteraction>();
    engine::Component* added = Hollowmark::ObjectServices::AddSoundSource(barrel, 1.0f);
    // The service returns the general component type, which is also what the object's aud field
    // takes. The cast is needed to look at the audio settings.
    auto* source = dynamic_cast<engine::AudioSource*>(added);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->spatial);
    EXPECT_EQ(source->maxDistance, 1.0f);
    obj.aud = added;

    // An index past the end of the list must be ignored and leave the source silent.
    Hollowmark::ObjectServices::PlaySoundEffect(obj, 99); // no such effect
    EXPECT_FALSE(source->isPlaying());
    Hollowmark::ObjectServices::PlaySoundEffect(obj, MusicController::SOUND_EFFECT_DOOR_MOVE);
    EXPECT_TRUE(source->isPlaying());
    Frames(8); // the creak is 0.7 s long
    EXPECT_FALSE(source->isPlaying());
}
