#include "cutscenes/MusicController.h"

#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"

#include <fmt/format.h>

namespace Hollowmark {

using T = MusicController::GKMusicTracks;

std::string MusicController::GK1Path = "";
std::string MusicController::GK2Path = "";
bool MusicController::PlayMusic = true;
float MusicController::LastAttackCounter = 0.0f;
bool MusicController::ready = false;
MusicController* MusicController::instance = nullptr;

namespace {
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
    IntroTracks = {T::GK1introduction};
    EndGameTracks = {T::GK1wanderer};
    SetTrackListsGK1();
}

void MusicController::Awake() {
    instance = this;
}

void MusicController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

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
    ready = true;
    co_await engine::NextFrame{};
}

engine::Routine MusicController::LoadGameSoundTracks(std::string GAME) {
    if (GAME == GAME_GK2) {
        SetTrackListsGK2();
        for (int n = 1; n <= 32; ++n) {
            LoadAudioFileFromWWW(GK2Path, n);
        }
    } else {
        SetTrackListsGK1();
        for (int n = 1; n <= 15; ++n) {
            LoadAudioFileFromWWW(GK1Path, n);
        }
    }
    co_await engine::NextFrame{};
}

// Only the track's path is kept here; the clip is not streamed yet. A missing file leaves its entry empty.
void MusicController::LoadAudioFileFromWWW(const std::string& AudioBank, int FileTrackNumber) {
    std::string path = AudioBank;
    if (!path.empty() && path.back() != '/' && path.back() != '\\') {
        path += '/';
    }
    path += fmt::format("{:02}.ogg", FileTrackNumber);
    if (!engine::files::IsFile(path)) {
        return;
    }
    if (FileTrackNumber >= 0 && FileTrackNumber < static_cast<int>(MainTrackList.size())) {
        MainTrackList[static_cast<size_t>(FileTrackNumber)] = path;
    }
}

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

void MusicController::Stop() {
    StopProcessing = true;
    trackOnAud = 0;
}

void MusicController::Resume() {
    StopProcessing = false;
    PlayRandom(IdleTracks);
}

void MusicController::PlayRandom(const TrackList& list) {
    if (!PlayMusic || list.empty()) {
        trackOnAud = 0;
        return;
    }
    const T pick = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    trackOnAud = static_cast<int>(pick);
}

} // namespace Hollowmark
