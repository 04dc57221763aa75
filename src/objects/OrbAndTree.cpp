// The orb of level index 6 and its rock, the silver seed and the silver tree.
#include "objects/Orb.h"
#include "objects/OrbRock.h"
#include "objects/SilverSeed.h"
#include "objects/SilverTree.h"

#include "core/StringController.h"
#include "creatures/Magic.h"
#include "geometry/Impact.h"
#include "objects/ObjectVerbs.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

namespace {

using OI = ObjectInteraction;

constexpr int kOrbLevel = 6;
constexpr int kSilverSeed = 290, kSilverTree = 458;

// Null when there is no player or the player has no magic attached, so Orb::Start and
// OrbRock::DestroyOrb both test the result before touching the mana.
Magic* PlayerMana() {
    GKCharacter* player = ObjectVerbs::Player();
    return player ? player->PlayerMagic.get() : nullptr;
}

} // namespace

// ---- Orb

void Orb::Start() {
    object_base::Start();
    // A missing quest state counts as an orb still whole, so the mana is drained. Once DestroyOrb
    // has set the flag, coming back to the level leaves the mana alone.
    if (OrbRock::OnOrbLevel() && !(Quest::instance && Quest::instance->isOrbDestroyed)) {
        if (Magic* mana = PlayerMana()) {
            // TrueMaxMana is not written here, because DestroyOrb takes the player's real maximum
            // back from it.
            mana->CurMana(0);
            mana->MaxMana(0);
        }
    }
}

bool Orb::LookAt() {
    // An empty optional means that no linked trigger settled the matter, and the plain description
    // follows. A value ends the call even when it is false.
    if (const std::optional<bool> fired = ObjectVerbs::FireLinked(*this, OI::A_LOOK_TRIGGER, OI::A_LOOK_TRIGGER)) {
        return *fired;
    }
    return object_base::LookAt();
}

bool Orb::use() {
    if (ObjectInteraction* hand = CurrentObjectInHand()) {
        return ActivateByObject(hand);
    }
    if (const std::optional<bool> fired = ObjectVerbs::FireLinked(*this, OI::A_USE_TRIGGER, OI::A_USE_TRIGGER)) {
        return *fired;
    }
    return LookAt();
}

bool Orb::ActivateByObject(ObjectInteraction* ObjectUsed) {
    ObjectInteraction* o = objInt();
    // The rock works only on the orb level. Anywhere else, or with any other object, the base
    // behaviour answers.
    if (o && ObjectUsed && ObjectUsed->GetItemType() == OI::AN_ORB_ROCK && OrbRock::OnOrbLevel()) {
        // The cursor is emptied before DestroyOrb, which consumes the very orb this method runs
        // on. Nothing of the orb is touched after that call.
        CurrentObjectInHand(nullptr);
        OrbRock::DestroyOrb(*o);
        return true;
    }
    return object_base::ActivateByObject(ObjectUsed);
}

// ---- Orb rock

bool OrbRock::OnOrbLevel() {
    const GameWorldController* world = GameWorldController::instance;
    return _RES == GAME_GK1 && world && world->LevelNo == kOrbLevel;
}

void OrbRock::OnCollisionEnter(engine::Collision& collision) {
    object_base::OnCollisionEnter(collision);
    ObjectInteraction* o = objInt();
    engine::SceneObject* hit = collision.sceneObject;
    // The name test only narrows the hits, since other names can contain the same three letters.
    // The item type below decides. A rock that is still carried breaks nothing.
    if (!o || o->PickedUp() || !hit || !OnOrbLevel() || hit->name().find("orb") == std::string::npos) {
        return;
    }
    if (ObjectInteraction* orb = hit->GetComponent<ObjectInteraction>(); orb && orb->GetItemType() == OI::ORB) {
        DestroyOrb(*orb);
    }
}

// Both ways of breaking the orb end here: the rock used on it and the rock thrown at it. The
// impact point is read first and the orb is consumed last, because the reference is needed up to
// then.
void OrbRock::DestroyOrb(ObjectInteraction& orbToDestroy) {
    object_base* orb = orbToDestroy.behaviour();
    const glm::vec3 at = orb ? orb->GetImpactPoint() : orbToDestroy.transform().position();
    Impact::SpawnHitImpact(Impact::ImpactDamage(), at, 46, 50);
    if (Quest::instance) {
        Quest::instance->isOrbDestroyed = true;
    }
    if (Magic* mana = PlayerMana()) {
        // The maximum goes up before the current mana, which is then filled to it. In the other
        // order the mana would be filled to the zero that Orb::Start had set.
        mana->MaxMana(mana->TrueMaxMana);
        mana->CurMana(mana->MaxMana());
    }
    ObjectVerbs::Say(1, 133);
    orbToDestroy.consumeObject();
}

// ---- Silver seed

bool SilverSeed::use() {
    if (ObjectInteraction* hand = CurrentObjectInHand()) {
        return ActivateByObject(hand);
    }
    ObjectInteraction* o = objInt();
    // Only a carried seed can be planted; one lying in the world reports the use as not handled.
    if (!o || !o->PickedUp()) {
        return false;
    }
    const TileMap* map = CurrentTileMap();
    const glm::vec3 tile = map ? map->getTileVector(TileMap::visitTileX, TileMap::visitTileY) : glm::vec3(0.0f);
    // A full object list grows no tree, and the seed stays.
    ObjectInteraction* tree =
        ObjectVerbs::NewObject(kSilverTree, 40, 16, 1, 256, GameWorldController::DynamicObjectMarker(), tile);
    if (!tree) {
        return false;
    }
    tree->isquant = 1;
    GameWorldController::MoveToWorld(*tree);
    ObjectVerbs::Say(1, 12);
    if (GKCharacter* player = ObjectVerbs::Player()) {
        player->ResurrectPosition = player->transform().position();
        const GameWorldController* world = GameWorldController::instance;
        // The level is stored plus one, so that 0 can stand for no resurrection point, as
        // PickUpSeed sets it. Level index 6 is stored as 7.
        player->ResurrectLevel = static_cast<int16_t>((world ? world->LevelNo : 0) + 1);
    }
    // The seed goes last, when the tree surely exists, so a failed planting costs nothing.
    o->consumeObject();
    return true;
}

std::string SilverSeed::UseVerb() {
    return "plant";
}

bool SilverSeed::CanBePickedUp() {
    return true;
}

// ---- Silver tree

bool SilverTree::PickupEvent() {
    // The result of PickUpSeed is dropped here and in use(): the event counts as handled even when
    // no seed could be made.
    object_base::PickupEvent();
    PickUpSeed();
    return true;
}

bool SilverTree::use() {
    PickUpSeed();
    return true;
}

// The seed is made before anything is cleared. When that fails, the tree and the resurrection
// point both stay as they were.
bool SilverTree::PickUpSeed() {
    // A full object list gives no seed back, and the tree stays.
    ObjectInteraction* seed = ObjectVerbs::NewObjectInHand(kSilverSeed, 40, 16, 1);
    if (!seed) {
        return false;
    }
    seed->isquant = 1;
    if (GKCharacter* player = ObjectVerbs::Player()) {
        player->ResurrectPosition = glm::vec3(0.0f);
        player->ResurrectLevel = 0;
    }
    ObjectVerbs::Say(1, 9);
    if (ObjectInteraction* o = objInt()) {
        o->consumeObject();
    }
    return true;
}

} // namespace Hollowmark
