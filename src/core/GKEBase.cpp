/*
 * Gives scene components their own copy of the game id and editor flag, and forwards level lookups
 * to GKClass. The object in hand lives in the player's inventory, so reading and setting it both
 * go through the player instance.
 */
#include "core/GKEBase.h"

#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

std::string GKEBase::_RES = GKClass::GAME_GK1;
bool GKEBase::EditorMode = false;

namespace {
// Both _RES copies are put back together; resetting one alone could leave components and plain
// classes disagreeing on the game.
const bool registered = engine::Statics::Register([] {
    GKEBase::_RES = GKClass::GAME_GK1;
    GKClass::_RES = GKClass::GAME_GK1;
    GKEBase::EditorMode = false;
    GKClass::sep = '/';
});
} // namespace

TileMap* GKEBase::CurrentTileMap() { return GKClass::CurrentTileMap(); }
ObjectLoader* GKEBase::CurrentObjectList() { return GKClass::CurrentObjectList(); }
AutoMap* GKEBase::CurrentAutoMap() { return GKClass::CurrentAutoMap(); }

ObjectInteraction* GKEBase::CurrentObjectInHand() {
    GKCharacter* player = GKCharacter::Instance;
    if (!player || !player->playerInventory) {
        return nullptr;
    }
    return player->playerInventory->ObjectInHand();
}

void GKEBase::CurrentObjectInHand(ObjectInteraction* value) {
    GKCharacter* player = GKCharacter::Instance;
    if (!player || !player->playerInventory) {
        engine::LogError("CurrentObjectInHand: no player inventory to hold the object");
        return;
    }
    player->playerInventory->ObjectInHand(value);
}

// The default is the component's own position; being virtual, it can be overridden.
glm::vec3 GKEBase::GetImpactPoint() { return transform().position(); }

void GKEBase::FreezeMovement(engine::SceneObject& object) {
    if (auto* body = object.GetComponent<engine::Rigidbody>()) {
        body->useGravity = false;
        body->constraints = engine::RigidbodyConstraints::FreezeAll;
    }
}

// Sets fixed values and restores nothing: a body that had no gravity before FreezeMovement has it
// afterwards.
void GKEBase::UnFreezeMovement(engine::SceneObject& object) {
    if (auto* body = object.GetComponent<engine::Rigidbody>()) {
        body->useGravity = true;
        body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    }
}

// The ObjectInteraction forms act on the scene object that carries the component.
void GKEBase::FreezeMovement(ObjectInteraction& object) { FreezeMovement(object.sceneObject()); }
void GKEBase::UnFreezeMovement(ObjectInteraction& object) { UnFreezeMovement(object.sceneObject()); }

} // namespace Hollowmark
