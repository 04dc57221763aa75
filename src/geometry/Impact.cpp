/*
 * Spawns short-lived effect objects in the current level's object list. Spawning claims a list
 * record and builds the scene object from it, then either sets the frame range on the object's
 * AnimationOverlay or, where it has none, attaches a timer that frees the record and destroys the
 * object. If a step before that fails, the caller gets null and no record stays claimed.
 */
#include "geometry/Impact.h"

#include "geometry/AnimationOverlay.h"
#include "objects/ObjectInteraction.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"

#include "engine/core/Routine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Hollowmark {

namespace {

constexpr int kFirstStaticSlot = 256;

// Removes an effect that has no animation of its own once its frames would have played.
class EffectLifetime : public engine::Component {
public:
    void Begin(int frames) {
        // Waits at least one step, so an empty or reversed frame range still shows briefly.
        StartRoutine(Expire(static_cast<float>(std::max(frames, 1)) * AnimationOverlay::StepSeconds));
    }

private:
    engine::Routine Expire(float seconds) {
        co_await engine::WaitForSeconds{seconds};
        // The record is released first, while the object that leads to it still exists.
        if (ObjectInteraction* obj = sceneObject().GetComponent<ObjectInteraction>(); obj && obj->objectloaderinfo) {
            obj->objectloaderinfo->InUseFlag = 0;
        }
        engine::Destroy(sceneObject());
    }
};

} // namespace

engine::SceneObject* Impact::SpawnHitImpact(int Item_ID, glm::vec3 ImpactPosition, int StartFrame, int EndFrame) {
    ObjectLoader* list = CurrentObjectList();
    ObjectLoaderInfo* record = list ? ObjectLoader::newObject(Item_ID, 40, StartFrame, 1, kFirstStaticSlot) : nullptr;
    if (!record) {
        return nullptr;
    }
    ObjectInteraction* obj = ObjectInteraction::CreateNewObject(
        CurrentTileMap(), *record, list->objInfo, GameWorldController::DynamicObjectMarker(), ImpactPosition);
    if (!obj) {
        // No object was made that could free this record later, so it is given back here.
        record->InUseFlag = 0;
        return nullptr;
    }
    // EndFrame is exclusive: 46 to 50 gives 4 frames, images 46 to 49.
    const int frames = EndFrame - StartFrame;
    if (AnimationOverlay* overlay = obj->sceneObject().GetComponent<AnimationOverlay>()) {
        overlay->StartFrame = StartFrame;
        overlay->NoOfFrames = frames;
        overlay->StartingDuration = frames;
    } else {
        // An effect whose item type has no animation (GK1's item 462) still goes after its frames.
        obj->sceneObject().AddComponent<EffectLifetime>().Begin(frames);
    }
    // Without an "Animation" layer the object keeps the layer it was created with.
    if (const int layer = engine::Layers::NameToLayer("Animation"); layer >= 0) {
        obj->sceneObject().layer(layer);
    }
    return &obj->sceneObject();
}

} // namespace Hollowmark
