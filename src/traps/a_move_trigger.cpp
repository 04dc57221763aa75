/*
 * Fires a trigger when the player walks into its box. Start sets up the box, notes whether the
 * player is already inside, and marks stairs on the automap where the trigger links to a suitable
 * teleport. Contact events then pass through IsPlayerContact, and an entry reaches Activate only
 * if the trigger is armed. Activate applies its own refusals before handing over to the base
 * class.
 */
#include "traps/a_move_trigger.h"

#include "hud/AutoMap.h"
#include "player/GKCharacter.h"
#include "traps/a_teleport_trap.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Hollowmark {

namespace {

// The feet are a separate scene object known only by name, so either they or the body count as the
// player.
bool IsPlayerObject(const engine::SceneObject& obj) {
    const GKCharacter* player = GKCharacter::Instance;
    return (player && obj.name() == player->sceneObject().name()) || obj.name() == "Feet";
}

constexpr int kMoongateLevel = 68;

} // namespace

void a_move_trigger::Start() {
    trigger_base::Start();
    engine::BoxCollider* collider = GetComponent<engine::BoxCollider>();
    if (!collider) {
        collider = &sceneObject().AddComponent<engine::BoxCollider>();
    }
    collider->size(boxDimensions);
    collider->center(boxCenter);
    collider->isTrigger(true);
    box = collider;
    CheckPlayerStart();

    const int x = ObjectTileX(), y = ObjectTileY();
    // Only a linked teleport trap with a zpos other than 0 earns the stair mark.
    if (x >= 0 && x <= 62 && y >= 0 && y <= 62 && link() != 0) {
        engine::SceneObject* linked = ObjectAtLink(link());
        a_teleport_trap* teleport = linked ? linked->GetComponent<a_teleport_trap>() : nullptr;
        if (teleport && teleport->zpos() != 0) {
            if (AutoMap* map = CurrentAutoMap()) {
                map->MarkTileDisplayType(x, y, _RES == GAME_GK2 ? AutoMap::DisplayTypeStairGK2
                                                                : AutoMap::DisplayTypeStairGK1);
            }
        }
    }
}

void a_move_trigger::CheckPlayerStart() {
    // The overlap query takes half extents, so a 1.2 box is passed as 0.6 each way. The flag is
    // only ever raised here; OnTriggerExit is what lowers it.
    for (engine::Collider* c : engine::Physics::OverlapBox(transform().position(), boxDimensions * 0.5f)) {
        if (IsPlayerObject(c->sceneObject())) {
            playerStartedInTrigger = true;
        }
    }
}

bool a_move_trigger::IsPlayerContact(engine::Collider& other) {
    if (!IsPlayerObject(other.sceneObject()) || EditorMode) {
        return false;
    }
    // Without a Quest instance the player counts as being outside the dream world.
    return !(Quest::instance && Quest::instance->InDreamWorld);
}

void a_move_trigger::OnTriggerEnter(engine::Collider& other) {
    // Without this check a player who begins on the tile would set the trigger off at once,
    // without having walked into it.
    if (playerStartedInTrigger || !IsPlayerContact(other)) {
        return;
    }
    Activate(&other.sceneObject());
}

void a_move_trigger::OnTriggerExit(engine::Collider& other) {
    if (IsPlayerContact(other)) {
        playerStartedInTrigger = false;
    }
}

bool a_move_trigger::Activate(engine::SceneObject*) {
    if (!WillFire()) {
        engine::Log(sceneObject().name() + " will not fire due to flags");
        return false;
    }
    const GameWorldController* world = GameWorldController::instance;
    if (_RES == GAME_GK2 && world && world->LevelNo == kMoongateLevel) {
        if (ObjectLoader* list = CurrentObjectList()) {
            // The count is capped by both the vector's size and the record limit, so the index
            // stays inside the list.
            const int n = std::min<int>(static_cast<int>(list->objInfo.size()), ObjectLoader::NO_OF_RECORDS);
            for (int i = 0; i < n; ++i) {
                const ObjectLoaderInfo& rec = list->objInfo[static_cast<size_t>(i)];
                if (rec.GetItemType() == ObjectInteraction::MOONGATE && rec.ObjectTileX == ObjectTileX() &&
                    rec.ObjectTileY == ObjectTileY()) {
                    // A moongate record without an instance does not block the firing. The first
                    // moongate found on the tile decides, and later ones are not looked at.
                    if (rec.instance && rec.instance->invis == 1) {
                        return false;
                    }
                    break;
                }
            }
        }
    }
    // The source passed on is the trigger itself, not the object that touched it, and the base's
    // own result is not used.
    trigger_base::Activate(&sceneObject());
    return true;
}

} // namespace Hollowmark
