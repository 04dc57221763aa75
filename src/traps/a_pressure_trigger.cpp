/*
 * Turns the weight on a tile into single firings by comparing each frame's weight with the last
 * one's. Start fixes the tile, the plate's kind and the first weight; Update weighs again and
 * looks for a crossing of the threshold of 1. A crossing in the plate's firing direction changes
 * the floor texture and activates the trigger, while the opposite one changes the texture alone. A
 * linked door trap is switched to instant movement just for the length of the firing.
 */
#include "traps/a_pressure_trigger.h"

#include "player/GKCharacter.h"
#include "traps/a_door_trap.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

namespace {
constexpr float kPlayerWeight = 5000.0f;
constexpr int kRaisedTexture = 7;
constexpr int kPressedTexture = 8;
// Item ids that act as release plates; any other id acts as a pressure plate.
constexpr int kReleasePlates[] = {421, 437};
} // namespace

void a_pressure_trigger::Start() {
    trigger_base::Start();
    IsReleaseTrigger = item_id() == kReleasePlates[0] || item_id() == kReleasePlates[1];
    TileXToWatch = ObjectTileX();
    TileYToWatch = ObjectTileY();
    if (TileMap* map = CurrentTileMap(); map && TileMap::ValidTile(TileXToWatch, TileYToWatch)) {
        TileVector = map->getTileVector(TileXToWatch, TileYToWatch);
        map->Tiles[TileXToWatch][TileYToWatch].PressureTriggerIndex = ObjectIndex();
    }
    // The map supplies the position on the tile, but the height must be the plate's own, as the
    // weighing box is centred here.
    TileVector.y = transform().position().y;
    WeightOnTrigger = Weigh({0.4f, 0.1f, 0.4f});
    // Starting with equal weights keeps things already lying on the plate from counting as a new
    // arrival in the first Update.
    PreviousWeightOnTrigger = WeightOnTrigger;
    if (ObjectLoader::GetItemTypeAt(link()) == ObjectInteraction::A_DOOR_TRAP) {
        engine::SceneObject* linked = ObjectAtLink(link());
        door = linked ? linked->GetComponent<a_door_trap>() : nullptr;
    }
}

float a_pressure_trigger::Weigh(const glm::vec3& halfExtents) {
    colliders.clear();
    float weight = 0.0f;
    const GKCharacter* player = GKCharacter::Instance;
    for (engine::Collider* c : engine::Physics::OverlapBox(TileVector, halfExtents)) {
        colliders.emplace_back(c);
        engine::SceneObject& obj = c->sceneObject();
        if (ObjectInteraction* listed = obj.GetComponent<ObjectInteraction>()) {
            weight += listed->GetWeight();
        }
        if ((player && &obj == &player->sceneObject()) || obj.name() == "Feet") {
            weight += kPlayerWeight;
        }
    }
    return weight;
}

void a_pressure_trigger::Update() {
    trigger_base::Update();
    WeightOnTrigger = Weigh(ContactArea);
    const float W = WeightOnTrigger;
    const float P = PreviousWeightOnTrigger;
    // A pending world rebuild holds back only the changes of texture alone; crossings that fire go
    // ahead.
    const bool rebuilding = GameWorldController::WorldReRenderPending;
    if (IsReleaseTrigger) {
        if (W < 1.0f && P >= 1.0f) {
            ReleaseWeightFrom();
        } else if (W >= 1.0f && P < 1.0f && !rebuilding) {
            UpdateTileTexture(kPressedTexture);
        }
    } else {
        // A player stepping on takes the weight from 0 to 5000 and fires once; in the next frame
        // both values are 5000, so nothing repeats.
        if (W >= 1.0f && P < 1.0f) {
            PutWeightOn();
        } else if (W <= 1.0f && P > 1.0f && !rebuilding) {
            UpdateTileTexture(kRaisedTexture);
        }
    }
    PreviousWeightOnTrigger = W;
}

void a_pressure_trigger::FireWithDoorAtOnce() {
    a_door_trap* linked = door.get();
    if (linked) {
        linked->TriggerInstantly = true;
    }
    Activate(&sceneObject());
    // Firing can remove objects, so the reference is asked again before the raw pointer is used.
    if (linked && door.get()) {
        linked->TriggerInstantly = false;
    }
}

void a_pressure_trigger::PutWeightOn() {
    UpdateTileTexture(kPressedTexture);
    FireWithDoorAtOnce();
}

void a_pressure_trigger::ReleaseWeightFrom() {
    UpdateTileTexture(kRaisedTexture);
    FireWithDoorAtOnce();
}

void a_pressure_trigger::UpdateTileTexture(int newTexture) {
    if (xpos() == 3) {
        return;
    }
    TileMap* map = CurrentTileMap();
    if (!map || !TileMap::ValidTile(TileXToWatch, TileYToWatch)) {
        return;
    }
    TileInfo& tile = map->Tiles[TileXToWatch][TileYToWatch];
    tile.floorTexture(newTexture);
    tile.TileNeedsUpdate();
    // The floor piece in the scene still shows the old texture, so it is destroyed once the tile
    // data is changed and marked for update.
    if (engine::SceneObject* piece = GameWorldController::FindTile(TileXToWatch, TileYToWatch, 1)) {
        piece->scene().Destroy(*piece);
    }
}

} // namespace Hollowmark
