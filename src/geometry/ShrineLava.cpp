/*
 * Consumes talismans that enter the trigger, counting them down in the shared Quest, and runs the
 * closing sequence when none remain. OnTriggerEnter filters the collider, updates the count and
 * starts SuckItWanderer, with pulling_ keeping a second run from starting beside the first. The
 * routine places a moongate half a unit above the pool, slides the player and the object at
 * SlasherIndex towards it, then switches level. A missing gate, player or slasher is skipped and
 * the sequence carries on.
 */
#include "geometry/ShrineLava.h"

#include "geometry/Impact.h"
#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"
#include "world/Quest.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Hollowmark {

namespace {

constexpr int kLastLevel = 8, kArrivalX = 26, kArrivalY = 24;

// The moongate over the pool, handed to the world; none without a free slot.
engine::SceneObject* MakeMoongate() {
    ObjectLoader* list = GKEBase::CurrentObjectList();
    GameWorldController* world = GameWorldController::instance;
    ObjectLoaderInfo* record = list ? ObjectLoader::newObject(ShrineLava::MoongateItem, 0, 0, 0, 256) : nullptr;
    if (!record || !world) {
        return nullptr;
    }
    // The gate starts at the inventory marker, or at the origin without one; SuckItWanderer moves
    // it over the pool afterwards.
    const glm::vec3 at = world->InventoryMarker ? world->InventoryMarker->transform().position() : glm::vec3(0.0f);
    ObjectInteraction* gate = ObjectInteraction::CreateNewObject(GKEBase::CurrentTileMap(), *record, list->objInfo,
                                                                 GameWorldController::DynamicObjectMarker(), at);
    if (!gate) {
        // Clears the record's in-use mark when no object was made for it, so the slot isn't left
        // taken.
        record->InUseFlag = 0;
        return nullptr;
    }
    GameWorldController::MoveToWorld(*gate);
    return &gate->sceneObject();
}

} // namespace

void ShrineLava::OnTriggerEnter(engine::Collider& other) {
    ObjectInteraction* obj = other.sceneObject().GetComponent<ObjectInteraction>();
    Quest* quest = Quest::instance;
    if (!obj || !quest || !quest->isVirudarBuried) {
        return;
    }
    if (std::find(Talismans.begin(), Talismans.end(), obj->item_id) == Talismans.end()) {
        return;
    }
    quest->TalismansRemaining -= 1;
    // The impact needs the talisman's position, so it is spawned before consumeObject.
    Impact::SpawnHitImpact(Impact::ImpactMagic(), obj->GetImpactPoint(), 40, 44);
    obj->consumeObject();
    // One pull: a talisman that lands while it runs is taken all the same.
    if (quest->TalismansRemaining <= 0 && !pulling_) {
        pulling_ = true;
        StartRoutine(SuckItWanderer());
    }
}

engine::Routine ShrineLava::SuckItWanderer() {
    const ObjectInteraction* slasherObj = ObjectLoader::getObjectIntAt(SlasherIndex);
    // Slasher and player are held as Refs and tested on each pass, because the routine sleeps
    // between steps and either may be gone on waking.
    engine::Ref<engine::SceneObject> slasher = slasherObj ? &slasherObj->sceneObject() : nullptr;
    const glm::vec3 slasherPos = slasher ? slasher->transform().position() : glm::vec3(0.0f);

    const glm::vec3 gatePos = transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
    if (engine::SceneObject* gate = MakeMoongate()) {
        gate->transform().localPosition(gatePos);
    }

    engine::Ref<engine::SceneObject> player = GKCharacter::Instance ? &GKCharacter::Instance->sceneObject() : nullptr;
    const glm::quat playerRot = player ? player->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::quat EndRot = playerRot;
    EndRot.z += 1.2f; // the view tilts on the way
    const glm::vec3 StartPos = player ? player->transform().position() : glm::vec3(0.0f);
    const glm::vec3 EndPos = gatePos;
    // Progress per second: index goes from 0 to 1 in 2 seconds of summed frame time.
    const float rate = 0.5f;
    float index = 0.0f;

    while (index < 1.0f) {
        const float t = std::clamp(index, 0.0f, 1.0f);
        if (player) {
            player->transform().position(StartPos + (EndPos - StartPos) * t);
            // A component-wise blend is not of unit length, since EndRot has 1.2 added to its z;
            // halfway, z is 0.6 above the start. Normalizing makes it a rotation again.
            const glm::quat blend(
                playerRot.w + (EndRot.w - playerRot.w) * index, playerRot.x + (EndRot.x - playerRot.x) * index,
                playerRot.y + (EndRot.y - playerRot.y) * index, playerRot.z + (EndRot.z - playerRot.z) * index);
            player->transform().rotation(glm::normalize(blend));
        }
        if (slasher) {
            slasher->transform().position(slasherPos + (EndPos - slasherPos) * t);
        }
        index += rate * engine::Time::deltaTime;
        co_await engine::WaitForSeconds{0.01f};
    }
    if (player) {
        // The tilt is undone before the level switch, back to the rotation read at the start.
        player->transform().rotation(playerRot);
    }
    pulling_ = false;
    if (GameWorldController::instance) {
        GameWorldController::instance->SwitchLevel(kLastLevel, kArrivalX, kArrivalY);
    }
}

} // namespace Hollowmark
