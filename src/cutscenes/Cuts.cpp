/*
 * Fills the time-line tables of a cutscene and clears the level's scene objects when play gives
 * way to the title menu. The table helpers write one slot through at(), so an index outside 0 to
 * 49 throws std::out_of_range. They leave the counts alone, so whoever fills the tables sets those
 * as well.
 */
#include "cutscenes/Cuts.h"

#include "core/GKClass.h"
#include "core/GameModel.h"
#include "core/VocLoader.h"
#include "hud/GKHUD.h"
#include "hud/MainMenuHud.h"
#include "hud/WindowDetectGK.h"
#include "world/GameWorldController.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

namespace {

void DestroyChildren(engine::SceneObject* parent) {
    if (!parent) {
        return;
    }
    for (engine::Transform* child : parent->transform().children()) {
        child->sceneObject().scene().Destroy(child->sceneObject());
    }
}

} // namespace

std::string Cuts::getFillerAnim() {
    return _RES == GAME_GKDEMO ? "CS011.N00" : "cs000_n01";
}

std::string Cuts::SoundPath(const std::string& file) {
    return GameModel::CurrentModel().BasePath + "SOUND" + GKClass::sep + file;
}

void Cuts::Image(int i, float time, const std::string& frame, int loops) {
    const auto at = static_cast<size_t>(i);
    ImageTimes.at(at) = time;
    ImageFrames.at(at) = frame;
    ImageLoops.at(at) = loops;
}

void Cuts::Subtitle(int i, float time, int string, float duration) {
    const auto at = static_cast<size_t>(i);
    SubsTimes.at(at) = time;
    SubsStringIndices.at(at) = string;
    SubsDuration.at(at) = duration;
}

void Cuts::Voice(int i, float time, const std::string& file) {
    const auto at = static_cast<size_t>(i);
    AudioTimes.at(at) = time;
    AudioClipName.at(at) = SoundPath(file);
}

// Pairs entries by index: subtitle 3 takes the start of voice 3. The voices must therefore be
// entered first, and any start given to Subtitle is overwritten. The loop covers all 50 slots, not
// just the counted ones.
void Cuts::SyncSubtitles() {
    for (int i = 0; i < kEntries; ++i) {
        const auto at = static_cast<size_t>(i);
        SubsTimes[at] = AudioTimes[at];
        if (!AudioClipName[at].empty()) {
            VocLoader voice(AudioClipName[at], "VocClip_" + std::to_string(i));
            // A clip that can't be read leaves the duration that Subtitle gave.
            if (voice.Audio) {
                SubsDuration[at] = voice.Audio->length();
            }
        }
    }
}

void Cuts::DestroyLevelObjects() {
    if (GameWorldController* world = GameWorldController::instance) {
        DestroyChildren(world->LevelModel.get());
        DestroyChildren(GameWorldController::DynamicObjectMarker());
        DestroyChildren(world->SceneryModel.get());
    }
}

// Only scene objects are destroyed here; CutsAnimator::GameOver also drops the tile maps and
// object lists.
void Cuts::GotoMainMenu() {
    if (GameWorldController* world = GameWorldController::instance) {
        world->AtMainMenu = true;
    }
    DestroyLevelObjects();
    MainMenuHud::ShowTitleMenu();
    WindowDetectGK::SwitchFromMouseLook();
}

} // namespace Hollowmark
