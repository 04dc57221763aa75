#pragma once

#include "core/GKEBase.h"

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace Hollowmark {

// Plays the user's soundtrack files (streamed Ogg Vorbis "NN.ogg") by game situation, chosen afresh each frame by
// priority, and holds the sound-effect clips that the rest of the game plays by index.
class MusicController : public GKEBase {
public:
    enum class GKMusicTracks : int32_t {
        GK1introduction = 1,
        GK1darkabyss = 2,
        GK1descent = 3,
        GK1wanderer = 4,
        GK1battlefield = 5,
        GK1combat = 6,
        GK1injured = 7,
        GK1armed = 10,
        GK1victory = 11,
        GK1death = 12,
        GK1fleeing = 13,
        GK1mapslegends = 15,
        GK2theme = 1,
        GK2enemywounded = 2,
        GK2combat = 3,
        GK2dangeroussituation = 4,
        GK2armed = 5,
        GK2victory = 6,
        GK2sewers = 7,
        GK2vizuvov = 10,
        GK2prisontower = 11,
        GK2death = 12,
        GK2vazarir = 13,
        GK2icecaverns = 14,
        GK2scintillus = 15,
        GK2castle = 16,
        GK2themeagain = 17,
        GK2introduction = 30,
        GK2trap = 31,
    };
    using TrackList = std::vector<GKMusicTracks>;

    static constexpr int MUS_INTRO = 0;
    static constexpr int MUS_IDLE = 1;
    static constexpr int MUS_WEAPON = 4;
    static constexpr int MUS_VICTORY = 5;
    static constexpr int MUS_COMBAT = 6;
    static constexpr int MUS_FLEEING = 7;
    static constexpr int MUS_INJURED = 8;
    static constexpr int MUS_MAP = 9;
    static constexpr int MUS_DEATH = 10;
    static constexpr int MUS_ENDGAME = 11;

    static constexpr int SOUND_EFFECT_FOOT_1 = 1;
    static constexpr int SOUND_EFFECT_FOOT_2 = 2;
    static constexpr int SOUND_EFFECT_PUNCH_1 = 3;
    static constexpr int SOUND_EFFECT_PUNCH_2 = 4;
    static constexpr int SOUND_EFFECT_WATER_LAND_1 = 5;
    static constexpr int SOUND_EFFECT_NPC_DEATH_1 = 6;
    static constexpr int SOUND_EFFECT_MELEE_HIT_1 = 7;
    static constexpr int SOUND_EFFECT_MELEE_HIT_2 = 8;
    static constexpr int SOUND_EFFECT_RANGED_STRIKE = 9;
    static constexpr int SOUND_EFFECT_MELEE_MISS_1 = 10;
    static constexpr int SOUND_EFFECT_DOOR_MOVE = 11;
    static constexpr int SOUND_EFFECT_DOOR_FINISH = 12;
    static constexpr int SOUND_EFFECT_RUMBLE = 18;
    static constexpr int SOUND_EFFECT_PORTCULLIS = 20;
    static constexpr int SOUND_EFFECT_SPLASH_1 = 24;
    static constexpr int SOUND_EFFECT_SPLASH_2 = 25;
    static constexpr int SOUND_EFFECT_MELEE_MISS_2 = 28;
    static constexpr int SOUND_EFFECT_ICE_SLIDE = 29;
    static constexpr int SOUND_EFFECT_DRINK = 30;
    static constexpr int SOUND_EFFECT_EAT_1 = 31;
    static constexpr int SOUND_EFFECT_EAT_2 = 33;
    static constexpr int SOUND_EFFECT_NPC_DEATH_2 = 34;
    static constexpr int SOUND_EFFECT_NPC_DEATH_3 = 35;
    static constexpr int SOUND_EFFECT_ZAP = 36;
    static constexpr int SOUND_EFFECT_EAT_3 = 37;
    static constexpr int SOUND_EFFECT_BANG = 40;
    static constexpr int SOUND_EFFECT_FOOT_GRAVELLY = 47;
    static constexpr int SOUND_EFFECT_FOOT_ICE = 48;
    static constexpr int SOUND_EFFECT_GUARDIAN_LAUGH_1 = 49;
    static constexpr int SOUND_EFFECT_GUARDIAN_LAUGH_2 = 50;

    static std::string GK1Path; // music folder of every game id but GK2
    static std::string GK2Path; // nothing sets it yet: no setting holds a GK2 music folder
    static bool PlayMusic;
    static float LastAttackCounter; // seconds of combat music left
    static bool ready;              // the tracks are loaded; the per-frame state machine runs
    static MusicController* instance;

    bool Stopped = false;     // tracks are still chosen but not started
    bool InIntro = false;     // title-screen music wanted
    bool Combat = false;      // LastAttackCounter was above 0 this frame
    bool InMap = false;       // the map or a conversation is open
    bool EndGame = false;     // never cleared
    int playing = -1;         // mode of the list in play; -1: pick again
    bool SpecialClip = false; // a one-off clip is playing
    // The loaded tracks by file number; entry 0 is never filled, a missing or broken file leaves its entry null.
    std::array<std::shared_ptr<engine::AudioClip>, 32> MainTrackList{};
    TrackList IntroTracks, IdleTracks, CombatTracks, InjuredTracks, WeaponTracks, VictoryTracks, DeathTracks,
        FleeingTracks, MapTracks, EndGameTracks;
    bool StopProcessing = false;                         // an ended track is not replaced
    engine::Ref<engine::AudioSource> Aud;                // the music output, on the controller's own object
    engine::Ref<engine::AudioSource> MusicalInstruments; // instruments play their notes on it; from the scene
    // Sound effects by the SOUND_EFFECT_ indexes; the scene supplies them (a one-entry placeholder until then).
    std::vector<std::shared_ptr<engine::AudioClip>> SoundEffects;
    // Voice clips that creatures bark (at least six); from the scene.
    std::vector<std::shared_ptr<engine::AudioClip>> TestAudioClips;
    // The pick within a list: an index below count. Empty: the engine's random source.
    std::function<int(int count)> RandomIndex;

    MusicController();

    // Loads the tracks of the current game id, then marks the music ready. Started, not awaited, by the world
    // controller.
    engine::Routine Begin();
    engine::Routine LoadGameSoundTracks(std::string GAME);
    // Opens one track as a streamed clip and waits for its header; a missing or damaged file leaves it empty.
    engine::Routine LoadAudioFileFromWWW(std::string AudioBank, int FileTrackNumber);
    void SetTrackListsGK1();
    void SetTrackListsGK2();
    // The idle list of a GK2 level; the track in play goes on.
    void ChangeTrackListForGK2(int levelNo);

    void UpdateMusicState();
    int GetMaxPriority() const;
    void ChangeTracklist(const TrackList& list, int mode);
    void PlayRandom(const TrackList& list);
    void PlaySpecialClip(const TrackList& list);

    // Instruments: the music stops, and an idle track starts when the instrument is put down.
    void Stop();
    void Resume();
    // The options menu's music switch.
    void StopAll();
    void ResumeAll();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::AudioSource* Output();
};

} // namespace Hollowmark
