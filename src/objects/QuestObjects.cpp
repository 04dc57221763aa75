// The small darkstone gem, the large gem, the djinn bottle and the moonstone.
#include "objects/DarkstoneGem.h"
#include "objects/DjinnBottle.h"
#include "objects/LargeDarkstoneGem.h"
#include "objects/MoonStone.h"

#include "core/StringController.h"
#include "objects/ObjectServices.h"
#include "objects/ObjectVerbs.h"
#include "player/CameraShake.h"
#include "player/GKCharacter.h"
#include "traps/a_hack_trap_gemrotate.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/render/Renderers.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

// The sentence is put together from the "you see" string, an article, string 357 for owner 1 or
// 356 for any other owner, and the object's name. The same owner value decides in
// LargeDarkstoneGem::ActivateByObject whether the gem is accepted.
bool DarkstoneGem::LookAt() {
    const StringController* sc = StringController::instance;
    ObjectVerbs::Say(ObjectVerbs::Str(1, StringController::str_you_see_) + " a " +
                     ObjectVerbs::Str(1, owner() == 1 ? 357 : 356) + (sc ? sc->GetSimpleObjectNameGK(item_id()) : ""));
    return true;
}

void LargeDarkstoneGem::Awake() {
    Model3D::Awake();
    // The gem trap reaches the large gem through this static pointer. If several wake, the last
    // one holds it.
    a_hack_trap_gemrotate::gem = this;
}

void LargeDarkstoneGem::Start() {
    Model3D::Start();
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer || !Quest::instance) {
        return; // without the quest state no face is lit: the mesh keeps its own tints
    }
    // The quest variable is the index of the lit face. That face is tinted white and the others
    // blue; a value outside the faces leaves them all blue.
    const int lit = Quest::instance->variables[6];
    // Bounded by the face count and by the materials present, so a mesh with fewer materials is
    // not read past its end.
    for (int i = 0; i < kFaces && i < static_cast<int>(renderer->materials.size()); ++i) {
        if (auto& material = renderer->materials[static_cast<size_t>(i)]) {
            material->SetColor("_Color", i == lit ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 1, 1));
        }
    }
}

bool LargeDarkstoneGem::use() {
    if (ObjectInteraction* hand = CurrentObjectInHand()) {
        return ActivateByObject(hand);
    }
    return Model3D::use();
}

// Returns false only for something that is not a small gem. A small gem counts as handled whether
// it is accepted or refused.
bool LargeDarkstoneGem::ActivateByObject(ObjectInteraction* ObjectUsed) {
    if (!ObjectUsed || ObjectUsed->GetItemType() != ObjectInteraction::A_DARKSTONE_GEM) {
        return false;
    }
    if (ObjectUsed->owner == 1 && Quest::instance) {
        Quest& quest = *Quest::instance;
        // The count goes up before the messages, which depend on it. From 0, the first gem makes
        // it 1, so string 339 follows string 338 and the quake strength is 0.2; the second gives
        // string 340 and 0.4.
        quest.x_clocks[2] += 1;
        // One bit for each gem id, taken modulo 32: id 280 gives 288 % 32 = 0, so bit 0. Setting a
        // bit twice changes nothing, while the count above still rises.
        quest.QuestVariables[130] |= 1 << ((ObjectUsed->item_id + 8) % 32);
        ObjectVerbs::Say(1, 338);
        ObjectVerbs::Say(1, 338 + quest.x_clocks[2]);
        if (CameraShake::instance) {
            CameraShake::instance->ShakeEarthQuake(static_cast<float>(quest.x_clocks[2]) * 0.2f);
        }
        ObjectUsed->consumeObject();
    } else {
        ObjectVerbs::Say(1, 347);
    }
    CurrentObjectInHand(nullptr);
    return true;
}

bool DjinnBottle::use() {
    const ObjectInteraction* o = objInt();
    if (!o || !o->PickedUp()) {
        return object_base::use();
    }
    ObjectVerbs::Say(1, 141);
    return true;
}

// The damage is ignored, as any blow breaks the bottle. Stages 0 to 4 kill the player, stage 5
// binds the djinn if the player stands at the sigil, and other stages only log. The bottle is
// consumed in every case. Without quest state the stage counts as 0.
bool DjinnBottle::ApplyAttack(int16_t) {
    const int stage = Quest::instance ? Quest::instance->x_clocks[3] : 0;
    if (stage >= 0 && stage <= 4) {
        DjinnKillsPlayer();
    } else if (stage == 5) {
        if (IsAtSigil()) {
            BindDjinn();
        } else {
            engine::Log("Not at sigil");
        }
    } else {
        engine::Log("You broke another bottle!. I've yet to test this!");
    }
    if (ObjectInteraction* o = objInt()) {
        o->consumeObject();
    }
    return true;
}

void DjinnBottle::DjinnKillsPlayer() {
    ObjectVerbs::Say(1, 369);
    if (GKCharacter* player = ObjectVerbs::Player()) {
        // One point more than the full vitality, so the amount exceeds what a player in full
        // health has: a maximum of 40 gives 41.
        player->ApplyDamage(player->MaxVIT() + 1);
    }
}

bool DjinnBottle::IsAtSigil() {
    const GameWorldController* world = GameWorldController::instance;
    // Both ends of each range count, which makes a square of 8 by 8 tiles on this one level.
    return world && world->LevelNo == 68 && TileMap::visitTileX >= 18 && TileMap::visitTileX <= 25 &&
           TileMap::visitTileY >= 49 && TileMap::visitTileY <= 56;
}

void DjinnBottle::BindDjinn() {
    ObjectVerbs::Say(1, 336);
    if (Quest::instance) {
        // Stage 6 lies past the binding stage, so a bottle broken later neither kills nor binds.
        Quest::instance->x_clocks[3] = 6;
    }
}

void MoonStone::MarkReturnPoint() {
    GKCharacter* player = ObjectVerbs::Player();
    const GameWorldController* world = GameWorldController::instance;
    if (player && world) {
        // Stored plus one, as with the silver seed's resurrection level: level index 4 becomes 5.
        player->MoonGateLevel = static_cast<int16_t>(world->LevelNo + 1);
        player->MoonGatePosition = transform().position();
    }
}

void MoonStone::Start() {
    object_base::Start();
    MarkReturnPoint();
}

void MoonStone::Update() {
    object_base::Update();
    const ObjectInteraction* o = objInt();
    if (o && o->PickedUp()) {
        if (GKCharacter* player = ObjectVerbs::Player()) {
            // While the stone is carried only the position is cleared; the level keeps the value
            // last marked.
            player->MoonGatePosition = glm::vec3(0.0f);
        }
    } else {
        // Marked again on each update, so the return point follows a stone that is moved or
        // dropped elsewhere.
        MarkReturnPoint();
    }
}

} // namespace Hollowmark
