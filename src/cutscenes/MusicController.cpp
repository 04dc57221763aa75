/*
 * Chooses and plays background music from the state of the game. Begin loads the numbered files
 * into MainTrackList and then sets `ready`; from then on each Update finds the most pressing
 * situation, takes its track list and starts a random track from it when the mode differs from
 * `playing`. The lists hold file numbers, not clips, so they must belong to the game whose folder
 * was loaded. Setting `playing` to -1 is how the rest of the class asks for a new pick. Awake also
 * installs the functions through which objects get a sound source and play effects.
 */
#include "cutscenes/MusicController.h"

#include "objects/ObjectInteraction.h"
#include "objects/ObjectServices.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>

namespace Hollowmark {

using T = MusicController::GKMusicTracks;

std::string MusicController::GK1Path = "";
std::string MusicController::GK2Path = "";
bool MusicController::PlayMusic = true;
float MusicController::LastAttackCounter = 0.0f;
bool MusicController::ready = false;
MusicController* MusicController::instance = nullptr;

namespace {
// Hands over a function that puts the statics back to the values they are defined with above. A
// new static needs a line in both places, or it would keep its old value after a reset. The
// constant exists only so that the registration runs at start-up.
const bool registered = engine::Statics::Register([] {
    MusicController::GK1Path = "";
    MusicController::GK2Path = "";
    MusicController::PlayMusic = true;
    MusicController::LastAttackCounter = 0.0f;
    MusicController::ready = false;
    MusicController::instance = nullptr;
});
} // namespace

MusicController::MusicController() {
    // One empty entry makes index 0 valid before the real effects arrive; PlaySoundEffect finds a
    // null clip there and stays silent.
    SoundEffects.resize(1);
    // The two SetTrackLists methods leave the intro and end-game lists alone, so these assignments
    // hold for either game.
    IntroTracks = {T::GK1introduction};
    EndGameTracks = {T::GK1wanderer};
    SetTrackListsGK1();
}

void MusicController::Awake() {
    instance = this;
    // Objects' sounds: a positional source on each object, and the effects played on it by index.
    ObjectServices::AddSoundSource = [](engine::SceneObject& object, float maxDistance) -> engine::Component* {
        auto& source = object.AddComponent<engine::AudioSource>();
        source.spatial = true;
        source.maxDistance = maxDistance;
        // Keeps the near distance at no more than half the far one: a maxDistance of 4 caps it at
        // 2, while a smaller existing value stays.
        source.minDistance = std::min(source.minDistance, maxDistance * 0.5f);
        return &source;
    };
    ObjectServices::PlaySoundEffect = [](ObjectInteraction& obj, int effect) {
        auto* source = dynamic_cast<engine::AudioSource*>(obj.SoundSource());
        // The controller is looked up at each call and not captured, so the function does nothing
        // once OnDestroy has cleared `instance`.
        const MusicController* music = instance;
        if (!source || !music || effect < 0 || effect >= static_cast<int>(music->SoundEffects.size())) {
            return;
        }
        if (const auto& clip = music->SoundEffects[static_cast<size_t>(effect)]) {
            source->PlayOneShot(clip);
        }
    };
}

void MusicController::Start() {
    // Creates the output before the first music update, because UpdateMusicState reads Aud
    // directly and does not create it.
    Output();
}

void MusicController::Update() {
    if (ready) {
        UpdateMusicState();
    }
}

engine::AudioSource* MusicController::Output() {
    if (!Aud) {
        engine::AudioSource* own = GetComponent<engine::AudioSource>();
        Aud = own ? own : &sceneObject().AddComponent<engine::AudioSource>();
    }
    return Aud.get();
}

void MusicController::OnDestroy() {
    // If a newer controller has already taken over `instance`, destroying the older one must not
    // clear it.
    if (instance == this) {
        instance = nullptr;
    }
}

// Enum values repeat between the games: 3 is both GK1descent and GK2combat. A list is therefore
// meaningful only with the files of its own game.
void MusicController::SetTrackListsGK1() {
    IdleTracks = {T::GK1darkabyss, T::GK1descent, T::GK1wanderer};
    CombatTracks = {T::GK1battlefield, T::GK1combat};
    InjuredTracks = {T::GK1injured};
    WeaponTracks = {T::GK1armed};
    VictoryTracks = {T::GK1victory};
    DeathTracks = {T::GK1death};
    FleeingTracks = {T::GK1fleeing};
    MapTracks = {T::GK1mapslegends};
}

void MusicController::SetTrackListsGK2() {
    IdleTracks = {T::GK2castle};
    CombatTracks = {T::GK2combat};
    InjuredTracks = {T::GK2dangeroussituation};
    WeaponTracks = {T::GK2armed};
    VictoryTracks = {T::GK2victory};
    DeathTracks = {T::GK2death};
    FleeingTracks = {T::GK2trap};
    MapTracks = {T::GK2castle};
}

engine::Routine MusicController::Begin() {
    co_await LoadGameSoundTracks(_RES);
    // Set only after the loading routine has finished, so no situation is judged while tracks are
    // still arriving.
    ready = true;
    co_await engine::NextFrame{};
}

engine::Routine MusicController::LoadGameSoundTracks(std::string GAME) {
    if (GAME == GAME_GK2) {
        SetTrackListsGK2();
        for (int n = 1; n <= 32; ++n) {
            co_await LoadAudioFileFromWWW(GK2Path, n);
        }
    } else {
        SetTrackListsGK1();
        for (int n = 1; n <= 15; ++n) {
            co_await LoadAudioFileFromWWW(GK1Path, n);
        }
    }
    co_await engine::NextFrame{};
}

// The folder name is taken by value because the routine is suspended while the file loads, and a
// reference could outlive the caller's string. Folder "music" and number 7 give "music/07.ogg".
engine::Routine MusicController::LoadAudioFileFromWWW(std::string AudioBank, int FileTrackNumber) {
    std::string path = AudioBank;
    if (!path.empty() && path.back() != '/' && path.back() != '\\') {
        path += '/';
    }
    path += fmt::format("{:02}.ogg", FileTrackNumber);
    if (!engine::files::IsFile(path)) {
        // Without a folder a missing file is expected and is passed over without a log line.
        if (!AudioBank.empty()) {
            engine::Log("Music track not found " + path);
        }
        co_return;
    }
    // The header is read on the audio loader thread; the sequence waits for it, one file at a time.
    std::shared_ptr<engine::AudioClip> clip =
        engine::AudioClip::OpenStream(path, fmt::format("{:02}", FileTrackNumber));
    // The routine holds the clip across the wait; a raw pointer keeps the awaited temporary trivial.
    const engine::AudioClip* loading = clip.get();
    co_await engine::WaitUntil{[loading] { return loading->loadState() != engine::AudioClip::LoadState::Loading; }};
    if (clip->loadState() != engine::AudioClip::LoadState::Loaded) {
        co_return; // the loader's log line names the file
    }
    if (FileTrackNumber >= 0 && FileTrackNumber < static_cast<int>(MainTrackList.size())) {
        MainTrackList[static_cast<size_t>(FileTrackNumber)] = std::move(clip);
    }
}

// Only the idle list changes. Since `playing` is left alone, the new list is first used when idle
// music is next picked, after the current track ends or another mode has been in between.
void MusicController::ChangeTrackListForGK2(int levelNo) {
    if (levelNo == 2 || levelNo == 3) {
        IdleTracks = {T::GK2sewers, T::GK2theme};
    } else if (levelNo >= 8 && levelNo <= 15) {
        IdleTracks = {T::GK2prisontower, T::GK2theme};
    } else if (levelNo == 16 || levelNo == 17 || levelNo == 56 || levelNo == 57) {
        IdleTracks = {T::GK2vazarir, T::GK2theme};
    } else if (levelNo == 24 || levelNo == 25) {
        IdleTracks = {T::GK2icecaverns, T::GK2theme};
    } else if (levelNo == 32 || levelNo == 33 || (levelNo >= 64 && levelNo <= 72)) {
        IdleTracks = {T::GK2vizuvov};
    } else if (levelNo >= 40 && levelNo <= 47) {
        IdleTracks = {T::GK2scintillus, T::GK2theme};
    } else if (levelNo >= 48 && levelNo <= 51) {
        IdleTracks = {T::GK2castle, T::GK2icecaverns};
    } else {
        IdleTracks = {T::GK2castle, T::GK2theme};
    }
}

void MusicController::UpdateMusicState() {
    // Combat is decided before the time is taken off, so the last frame still counts: with 0.01 s
    // left and a frame of 0.016 s the counter drops below 0, Combat stays true, and the next frame
    // clears it.
    if (LastAttackCounter > 0.0f) {
        LastAttackCounter -= engine::Time::deltaTime;
        InIntro = false;
        Combat = true;
    } else {
        Combat = false;
    }
    engine::AudioSource* aud = Aud.get();
    const bool audPlaying = aud && aud->isPlaying();
    // A one-off clip blocks the normal choice until it ends. The frame that notices the end only
    // lowers the flag; the frame after it picks, as PlaySpecialClip left `playing` at -1.
    if (SpecialClip) {
        if (!audPlaying) {
            SpecialClip = false;
        }
        return;
    }
    // A finished track asks for another one, even from the same list. After Stop this is held
    // back, otherwise the silence would be filled at once.
    if (!audPlaying && !StopProcessing) {
        playing = -1;
    }
    switch (GetMaxPriority()) {
    case MUS_DEATH:
        ChangeTracklist(DeathTracks, 10);
        break;
    case MUS_ENDGAME:
        ChangeTracklist(EndGameTracks, 10);
        break;
    case MUS_MAP:
        ChangeTracklist(MapTracks, 9);
        break;
    case MUS_INJURED:
        ChangeTracklist(InjuredTracks, 8);
        break;
    case MUS_FLEEING:
        ChangeTracklist(FleeingTracks, 7);
        break;
    case MUS_COMBAT:
        ChangeTracklist(CombatTracks, 6);
        break;
    case MUS_WEAPON:
        ChangeTracklist(WeaponTracks, 4);
        break;
    case MUS_INTRO:
        ChangeTracklist(IntroTracks, 10);
        break;
    default:
        ChangeTracklist(IdleTracks, 1);
        break;
    }
}

// The order of the tests sets the priority, not the size of the constants: death is 10 and the end
// game 11, yet death wins. With combat time left, a sheathed weapon gives fleeing, a drawn one
// combat, and an injured player the injured list in either case. Without a player the checks on it
// are skipped.
int MusicController::GetMaxPriority() const {
    const GKCharacter* player = GKCharacter::Instance;
    if (player && player->Death) {
        return MUS_DEATH;
    }
    if (EndGame) {
        return MUS_ENDGAME;
    }
    if (InMap) {
        return MUS_MAP;
    }
    if (player && player->Injured() && Combat) {
        return MUS_INJURED;
    }
    if (player && player->WeaponDrawn) {
        return Combat ? MUS_COMBAT : MUS_WEAPON;
    }
    if (Combat) {
        return MUS_FLEEING;
    }
    return InIntro ? MUS_INTRO : MUS_IDLE;
}

void MusicController::ChangeTracklist(const TrackList& list, int mode) {
    // Called each frame, so this test is what keeps the current track from starting over.
    if (mode == playing) {
        return;
    }
    const GameWorldController* world = GameWorldController::instance;
    if (!world || !world->AtMainMenu) {
        InIntro = false;
    }
    PlayRandom(list);
    playing = mode;
}

void MusicController::PlayRandom(const TrackList& list) {
    engine::AudioSource* aud = Output();
    if (!PlayMusic || list.empty()) {
        aud->Stop();
        return;
    }
    const int count = static_cast<int>(list.size());
    int index = RandomIndex ? RandomIndex(count) : engine::Random::Range(0, count);
    // A supplied RandomIndex may return a number outside the list; the clamp turns it into the
    // first or last entry.
    index = std::clamp(index, 0, count - 1);
    const int track = static_cast<int>(list[static_cast<size_t>(index)]);
    aud->Stop();
    // A track whose file was missing or broken has a null entry, and the source is then given no
    // clip.
    aud->clip = track >= 0 && track < static_cast<int>(MainTrackList.size()) ? MainTrackList[static_cast<size_t>(track)]
                                                                             : nullptr;
    if (!Stopped) {
        aud->Play();
    }
}

void MusicController::PlaySpecialClip(const TrackList& list) {
    PlayRandom(list);
    SpecialClip = true;
    playing = -1;
}

void MusicController::Stop() {
    StopProcessing = true;
    Output()->Stop();
}

// `playing` still names the mode from before Stop, so the idle track sounds until it ends or the
// situation changes.
void MusicController::Resume() {
    StopProcessing = false;
    PlayRandom(IdleTracks);
}

void MusicController::StopAll() {
    Stop();
    Stopped = true;
}

void MusicController::ResumeAll() {
    // Both flags are cleared before the pick; with Stopped still set, PlayRandom would choose a
    // track and not start it.
    Stopped = false;
    StopProcessing = false;
    PlayRandom(IdleTracks);
}

} // namespace Hollowmark
