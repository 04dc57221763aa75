/*
 * Gives object behaviours shared helpers for text, linked triggers, the player and new objects.
 * Text goes from the string archive to the HUD's message scroll. A new object starts as a record
 * in the current level's list, is built into the scene by ObjectInteraction, and for an item in
 * hand then passes through the inventory to the cursor. Most helpers do nothing or return an empty
 * result when the HUD, world or level they need is absent.
 */
#include "objects/ObjectVerbs.h"

#include "core/StringController.h"
#include "hud/GKHUD.h"
#include "hud/InteractionModeControl.h"
#include "hud/ScrollController.h"
#include "objects/ObjectInteraction.h"
#include "objects/object_base.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

// Without an archive, Say(block, number) still adds a line to the scroll, but an empty one.
std::string ObjectVerbs::Str(int block, int number) {
    const StringController* sc = StringController::instance;
    return sc ? sc->GetString(block, number) : std::string();
}

void ObjectVerbs::Say(const std::string& text) {
    if (GKHUD::instance && GKHUD::instance->MessageScroll) {
        GKHUD::instance->MessageScroll->Add(text);
    }
}

void ObjectVerbs::SetScroll(const std::string& text) {
    if (GKHUD::instance && GKHUD::instance->MessageScroll) {
        GKHUD::instance->MessageScroll->Set(text);
    }
}

// The result has three states: no value means no matching trigger was found, while false means one
// was activated and answered false. Callers should test for a value before reading the answer.
std::optional<bool> ObjectVerbs::FireLinked(object_base& from, int typeA, int typeB) {
    if (from.link() == 0) {
        return std::nullopt;
    }
    ObjectInteraction* linked = ObjectLoader::getObjectIntAt(from.link());
    // -1 stands for a missing object, so typeA and typeB must be real item types.
    const int type = linked ? linked->GetItemType() : -1;
    object_base* trigger = type == typeA || type == typeB ? linked->behaviour() : nullptr;
    if (!trigger) {
        return std::nullopt;
    }
    return trigger->Activate(&from.sceneObject());
}

// Falls back on the world controller's character while the static instance is unset; the result
// can still be null.
GKCharacter* ObjectVerbs::Player() {
    if (GKCharacter::Instance) {
        return GKCharacter::Instance;
    }
    const GameWorldController* world = GameWorldController::instance;
    return world ? world->Character.get() : nullptr;
}

ObjectInteraction* ObjectVerbs::NewObject(int item_id, int quality, int owner, int link, int startIndex,
                                          engine::SceneObject* parent, glm::vec3 position) {
    ObjectLoader* list = GKEBase::CurrentObjectList();
    ObjectLoaderInfo* record = list ? ObjectLoader::newObject(item_id, quality, owner, link, startIndex) : nullptr;
    if (!record) {
        engine::LogWarningf("No free record for a new object of item {}", item_id);
        return nullptr;
    }
    // The record is marked before the factory receives it, so the object is built from a record
    // already in use.
    record->InUseFlag = 1;
    return ObjectInteraction::CreateNewObject(GKEBase::CurrentTileMap(), *record, list->objInfo, parent, position);
}

ObjectInteraction* ObjectVerbs::NewObjectInHand(int item_id, int quality, int owner, int link) {
    GameWorldController* world = GameWorldController::instance;
    engine::SceneObject* marker = world ? world->InventoryMarker.get() : nullptr;
    if (!marker) {
        return nullptr;
    }
    ObjectInteraction* obj = NewObject(item_id, quality, owner, link, 256, marker, marker->transform().position());
    // If creation fails, the held object and the interaction mode stay as they were.
    if (obj) {
        GameWorldController::MoveToInventory(*obj);
        PutInHand(*obj);
    }
    return obj;
}

void ObjectVerbs::PutInHand(ObjectInteraction& obj) {
    GKEBase::CurrentObjectInHand(&obj);
    Character::InteractionMode = Character::InteractionModePickup;
    // The mode is assigned directly above, so this flag asks the mode control to catch up.
    InteractionModeControl::UpdateNow = true;
}

} // namespace Hollowmark
