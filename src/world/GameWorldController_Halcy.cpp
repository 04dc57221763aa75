// Play for Halcy: one of the sibling game's outdoor maps shown as the terrain, with its speech looping.

#include "world/GameWorldController.h"

#include "core/DataLoader.h"
#include "core/GameModel.h"
#include "core/Loader.h"
#include "core/VocLoader.h"
#include "cutscenes/MusicController.h"
#include "geometry/TileMapRenderer.h"
#include "player/GKCharacter.h"
#include "tools/HalcyLevelSelect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

// Swaps the terrain for the map chunk of a level file, then hands the speech chunk of a second
// file to a replaceable callback. SwitchHalcyMap does both in that order; an unreadable level file
// skips just the map half, while a readable one without the map chunk ends the call before the
// speech. The callback is static and starts with the handler that ResetSpeech installs, which
// decodes the clip and loops it on the music controller's source.
std::function<void(std::vector<uint8_t>)> GameWorldController::PlayHalcySpeech;

namespace {
void ResetSpeech() {
    GameWorldController::PlayHalcySpeech = [](std::vector<uint8_t> vocData) {
        MusicController* music = MusicController::instance;
        engine::AudioSource* source = music ? music->Aud.get() : nullptr;
        if (!source) {
            engine::Log("Halcy speech: the music controller has no audio source; the clip is not played");
            return;
        }
        VocLoader voc(vocData, "halcy");
        // Without decoded audio the source keeps the clip it had.
        if (!voc.Audio) {
            return;
        }
        source->clip = voc.Audio;
        source->loop = true;
        source->Play();
    };
}
const bool registered = [] {
    // PlayHalcySpeech is defined earlier in this source, so it is already constructed here; a
    // definition further down would be initialised later and lose the handler.
    ResetSpeech();
    return engine::Statics::Register(&ResetSpeech);
}();
} // namespace

void GameWorldController::SwitchHalcyMap(std::string levelFileName) {
    if (levelFileName.empty()) {
        levelFileName = HalcyLevelSelect::MapSelected;
    }
    std::vector<uint8_t> file;
    if (Loader::ReadStreamFile(levelFileName, file)) {
        DataLoader::Chunk map;
        if (!DataLoader::LoadChunk(file, HALCY_MAP_CHUNK, map)) {
            engine::LogErrorf("SwitchHalcyMap : {} has no map chunk {}", levelFileName, HALCY_MAP_CHUNK);
            return;
        }
        if (GKCharacter* player = Character.get()) {
            if (engine::Camera* camera = player->playerCam.get()) {
                if (auto* light = camera->sceneObject().GetComponent<engine::PointLight>()) {
                    light->range = 2000.0f;
                }
                camera->farClipPlane = 30000.0f;
            }
        }
        if (engine::SceneObject* terrain = HalcyTerrain.get()) {
            terrain->SetActive(true);
        }
        TileMapRenderer::RenderHalcyMapTerrain(HalcyLevelModel.get(), map.data);
    }

    std::vector<uint8_t> speech;
    DataLoader::Chunk clip;
    // The order matters: clip is filled from the bytes just read, and calling an empty
    // std::function would throw.
    if (Loader::ReadStreamFile(GameModel::CurrentModel().BasePath + HALCY_SPEECH_FILE, speech) &&
        DataLoader::LoadChunk(speech, HALCY_SPEECH_CHUNK, clip) && PlayHalcySpeech) {
        PlayHalcySpeech(std::move(clip.data));
    }
}

} // namespace Hollowmark
