/*
 * Keeps the folder state of the current run and passes picked folders on as events. Awake lends
 * the run's folders to the settings model and notes that in the two Using flags; SaveSettings
 * reads the flags to keep those folders out of the saved settings.
 */
#include "shell/GravonKelldeepApplication.h"

#include "core/GameModel.h"
#include "shell/AndroidUtils.h"

#include "engine/core/Engine.h"
#include "engine/core/Statics.h"
#include "engine/scene/Scene.h"

namespace Hollowmark::Game {

PathMode GravonKelldeepApplication::PathMode = Game::PathMode::BasePath;
engine::Event<const std::string&> GravonKelldeepApplication::OnGamePathSet;
engine::Event<const std::string&> GravonKelldeepApplication::OnMusicPathSet;
std::string GravonKelldeepApplication::RunGameFolder;
std::string GravonKelldeepApplication::RunMusicFolder;
bool GravonKelldeepApplication::UsingRunGameFolder = false;
bool GravonKelldeepApplication::UsingRunMusicFolder = false;

namespace {
// Puts each static above back to its initial value, subscribers included; a new static needs its
// line here too.
const bool registered = engine::Statics::Register([] {
    GravonKelldeepApplication::PathMode = Game::PathMode::BasePath;
    GravonKelldeepApplication::OnGamePathSet.Clear();
    GravonKelldeepApplication::OnMusicPathSet.Clear();
    GravonKelldeepApplication::RunGameFolder.clear();
    GravonKelldeepApplication::RunMusicFolder.clear();
    GravonKelldeepApplication::UsingRunGameFolder = false;
    GravonKelldeepApplication::UsingRunMusicFolder = false;
});
} // namespace

void GravonKelldeepApplication::SetGamePath(const std::string& path) {
    if (PathMode == Game::PathMode::Music) {
        OnMusicPathSet.Invoke(path);
    } else {
        OnGamePathSet.Invoke(path);
    }
}

GravonKelldeepApplication* GravonKelldeepApplication::Find() {
    engine::Engine* engine = engine::Engine::instance();
    return engine ? engine->scene().FindObjectOfType<GravonKelldeepApplication>() : nullptr;
}

void GravonKelldeepApplication::Awake() {
    GameModel& model = GameModel::CurrentModel();
    // The music folder is considered only along with the game folder: a model that already has a
    // BasePath keeps an empty GK1SoundBank.
    if (model.BasePath.empty() && !RunGameFolder.empty()) {
        model.BasePath = RunGameFolder;
        UsingRunGameFolder = true;
        if (model.GK1SoundBank.empty() && !RunMusicFolder.empty()) {
            model.GK1SoundBank = RunMusicFolder;
            UsingRunMusicFolder = true;
        }
    }
}

bool GravonKelldeepApplication::SaveSettings() {
    // A copy, so that the running model keeps the folders it is playing from.
    GameModel saved = GameModel::CurrentModel();
    // The flag alone is not enough: if another folder was picked since Awake, BasePath differs
    // from RunGameFolder and has to be saved.
    if (UsingRunGameFolder && saved.BasePath == RunGameFolder) {
        saved.BasePath.clear();
    }
    if (UsingRunMusicFolder && saved.GK1SoundBank == RunMusicFolder) {
        saved.GK1SoundBank.clear();
    }
    return saved.Save();
}

void GravonKelldeepApplication::Start() {
    AndroidUtils::RequestManageAllFilesAccess();
}

} // namespace Hollowmark::Game
