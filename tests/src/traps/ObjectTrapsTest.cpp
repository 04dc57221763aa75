// The door and create-object traps that the sample's levers and graves lean on.
#include "TrapTestSupport.h"

#include "TestSupport.h"

#include "core/ObjectDatLoader.h"
#include "creatures/NPC.h"
#include "creatures/SpellProp.h"
#include "objects/DoorControl.h"
#include "objects/a_lock.h"
#include "traps/a_create_object_trap.h"
#include "traps/a_arrow_trap.h"
#include "traps/a_damage_trap.h"
#include "traps/a_door_trap.h"
#include "traps/a_teleport_trap.h"
#include "traps/a_ward_trap.h"
#include "traps/an_experience_trap.h"
#include "traps/an_inventory_trap.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "player/ProjectileDamage.h"
#include "world/GameWorldController.h"
#include "world/TileMap.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

using namespace Hollowmark;
using namespace traps_test;
using OI = ObjectInteraction;

namespace {

// The tile does two jobs: it goes into the name of the door object and is the target given to
// Activate. The two must agree, or the trap logs that no door was found.
constexpr int kDoorX = 5, kDoorY = 6;

// The fixture supplies one tile map and the type rows for doors and locks, and its helpers put a
// door, a lock and a door trap into fixed records. A door reaches its lock through the link in its
// record, so a test that names a lock for the door also has to create it. Traps are fired through
// Activate or ExecuteTrap, and doors, player and records are then compared with the expected
// state.
class ObjectTraps : public TrapTest {
protected:
    ObjectTraps() {
        world->Tilemaps.resize(1);
        world->Tilemaps[0] = std::make_unique<TileMap>(0);
        Row(320, OI::DOOR, true);
        Row(328, OI::DOOR, true);
        Row(271, OI::LOCK);
    }
    // Builds the door in record 400 with its lock's record number as link; 0 means no lock. The
    // object is named for its tile before any trap looks for it, and one frame runs so that the
    // door has started up before a test uses it.
    DoorControl& Door(int lockIndex = 0) {
        Record(400, 320).link = lockIndex;
        ObjectInteraction& o = ObjectTest::Make<DoorControl>(400);
        o.sceneObject().name(DoorControl::DoorName(kDoorX, kDoorY));
        DoorControl::CreateDoor(o.sceneObject(), o);
        Frames(1);
        return *o.sceneObject().GetComponent<DoorControl>();
    }
    // Bit 0 of the flags is the locked state, in the record as well as in the object made from it.
    ObjectInteraction& Lock(int index, bool locked) {
        Record(index, 271).flags = locked ? 1 : 0;
        return ObjectTest::Make<a_lock>(index);
    }
    // Quality comes first here, unlike in Make, because it selects what the trap does. Flags stay
    // 0, the value that uses up other traps, so a door trap that survives does so by its own rule.
    a_door_trap& DoorTrap(int quality, int link = 0) {
        return Make<a_door_trap>(300, 392, 0, link, quality);
    }
};

} // namespace

TEST_F(ObjectTraps, doorTrapsOpenCloseAndToggleTheDoorOfTheTargetTileAndAlwaysStay) {
    DoorControl& door = Door(401);
    Lock(401, true);
    a_door_trap& trap = DoorTrap(1);
    trap.Activate(nullptr, kDoorX, kDoorY, 0);
    // The door swings over several frames, so its state is read after enough of them for the
    // movement to end.
    Frames(20);
    EXPECT_FALSE(door.locked()) << "quality 1 unlocks";
    EXPECT_TRUE(door.state()) << "and opens";
    EXPECT_FALSE(trap.sceneObject().pendingDestroy()) << "a door trap always stays";

    // The trap is changed in place and fired again, which works because it reads its quality on
    // each firing. The door stands open from the step before, so toggling must close it.
    trap.objInt()->quality = 3;
    trap.Activate(nullptr, kDoorX, kDoorY, 0);
    Frames(20);
    EXPECT_FALSE(door.state()) << "quality 3 toggles";

    // The door is already shut, so what quality 2 adds here is the lock that quality 1 had opened.
    trap.objInt()->quality = 2;
    trap.Activate(nullptr, kDoorX, kDoorY, 0);
    EXPECT_TRUE(door.locked()) << "quality 2 closes and locks";

    testing_support::LogCapture log;
    // One tile further on there is no door. The trap reports this in the log and doesn't act on
    // the nearest one.
    trap.Activate(nullptr, kDoorX + 1, kDoorY, 0);
    EXPECT_TRUE(log.Contains("Door not found!"));
}

TEST_F(ObjectTraps, aDoorTrapFiredByAPlateMovesTheDoorAtOnce) {
    DoorControl& door = Door();
    a_door_trap& trap = DoorTrap(1);
    // With this set the door skips its swing. A single frame of 0.02 seconds is too short for an
    // ordinary one, so an open and idle door after it shows the jump.
    trap.TriggerInstantly = true;
    trap.Activate(nullptr, kDoorX, kDoorY, 0);
    Frames(1, 0.02f);
    EXPECT_FALSE(door.DoorBusy) << "no swing under way";
    EXPECT_TRUE(door.state());
}

TEST_F(ObjectTraps, qualityZeroTakesTheLockAwayOrGivesTheDoorACopyOfTheLockAtLink) {
    DoorControl& door = Door(401);
    Lock(401, true).next = 0;
    // Quality 0 with link 0 removes the lock: the door's link becomes 0 and the lock's record 401
    // is released for reuse.
    DoorTrap(0).Activate(nullptr, kDoorX, kDoorY, 0);
    EXPECT_EQ(door.link(), 0);
    EXPECT_EQ(records[401].InUseFlag, 0);

    // With a link, quality 0 treats lock 402 as a model. The door gets a new record with the same
    // item id and flags, so the model stays separate and the door is locked as the model is.
    ObjectInteraction& model = Lock(402, true);
    DoorTrap(0, 402).Activate(nullptr, kDoorX, kDoorY, 0);
    ASSERT_NE(door.link(), 0);
    const ObjectLoaderInfo& copy = records[static_cast<size_t>(door.link())];
    EXPECT_NE(copy.index, 402);
    EXPECT_EQ(copy.item_id, 271);
    EXPECT_EQ(copy.flags, model.flags);
    EXPECT_TRUE(door.locked());

    // With every static record taken nothing is made and the door keeps what it had.
    const int held = door.link();
    // Static records start at NO_OF_MOBILE. Marking them all as in use leaves the trap nowhere to
    // put a copy.
    for (size_t i = ObjectLoader::NO_OF_MOBILE; i < records.size(); ++i) {
        records[i].InUseFlag = 1;
    }
    testing_support::LogCapture log;
    DoorTrap(0, 402).Activate(nullptr, kDoorX, kDoorY, 0);
    EXPECT_EQ(door.link(), held);
    EXPECT_TRUE(log.Contains("a door trap has no free record for a lock"));
}

TEST_F(ObjectTraps, aCreateObjectTrapCopiesItsModelOntoTheTargetTileAndNamesIt) {
    Row(176, OI::FOOD, true, true, 0, 1, "an_apple");
    Record(310, 176).quality = 9;
    ObjectInteraction& model = ObjectTest::Make<object_base>(310);
    a_create_object_trap& trap = Make<a_create_object_trap>(300, 391, 0, 310);
    // The copy must land on tile 3, 4, the target given to Activate. With the trap itself placed
    // off the map, a copy set down at the trap's position would fail the tile checks.
    trap.transform().position({200.0f, 0.0f, 0.0f}); // stored off the map
    EXPECT_TRUE(trap.Activate(nullptr, 3, 4, 0));

    ASSERT_FALSE(a_create_object_trap::LastObjectCreated.empty());
    // The trap leaves the name of its copy in a static member, and the scene is searched by that
    // name to reach the new object.
    engine::SceneObject* copy = Scene().Find(a_create_object_trap::LastObjectCreated);
    ASSERT_NE(copy, nullptr);
    ObjectInteraction* made = copy->GetComponent<ObjectInteraction>();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, &model);
    EXPECT_EQ(made->item_id, 176);
    EXPECT_EQ(made->quality, 9);
    EXPECT_EQ(made->ObjectTileX, 3);
    EXPECT_EQ(made->ObjectTileY, 4);
    // The copy takes a record of its own from the static range, since an apple is no mobile
    // object. Its quality of 9 shows that the model's values were carried over.
    EXPECT_GE(made->objectloaderinfo->index, ObjectLoader::NO_OF_MOBILE);
    EXPECT_EQ(model.objectloaderinfo, &records[310]) << "the model keeps its own record";
    EXPECT_TRUE(trap.sceneObject().pendingDestroy()) << "spent: flags bit 0 clear";
    EXPECT_FALSE(model.sceneObject().pendingDestroy()) << "its link names the model, which is no next link";
}

TEST_F(ObjectTraps, aSameLevelTeleportPutsThePlayerOnTheTileAtItsFloorHeightAndFacingItsHeading) {
    world->Tilemaps[0]->Tiles[10][20].floorHeight = 8;
    // The last two arguments, quality 10 and owner 20, are the target tile. Tiles are 1.2 wide and
    // the player lands in the middle: 10 * 1.2 + 0.6 = 12.6 and 20 * 1.2 + 0.6 = 24.6.
    a_teleport_trap& trap = Make<a_teleport_trap>(300, 388, 0, 0, 10, 20);
    // Heading 2 comes out as a turn of 90 degrees.
    trap.heading(2);
    trap.Activate(&trap, 0, 0, 0);
    const glm::vec3 at = player->transform().position();
    EXPECT_NEAR(at.x, 12.6f, 1e-4f);
    EXPECT_NEAR(at.y, 1.7f, 1e-4f);
    EXPECT_NEAR(at.z, 24.6f, 1e-4f);
    EXPECT_EQ(player->TeleportPosition, at);
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(player->JustTeleported);
    EXPECT_FALSE(trap.sceneObject().pendingDestroy()) << "a teleport stays";
    // A level past the game's levels is refused before anything moves.
    a_teleport_trap& away = Make<a_teleport_trap>(301, 388, 0, 0, 3, 3);
    // A height of 60 on the trap stands for level 59, as the stored value counts from one. The
    // player's position is compared with the earlier one to show that nothing moved.
    away.zpos(60);
    testing_support::LogCapture log;
    away.ExecuteTrap(&away, 0, 0, 0);
    EXPECT_TRUE(log.Contains("leads to level 59")) << log.Joined();
    EXPECT_EQ(player->transform().position(), at);
}

TEST_F(ObjectTraps, anInventoryTrapPassesOnOnlyWhileTheObjectIsCarried) {
    RecordingTrap& next = Trap(310, 1);
    // Flags 1 lets the trap be fired twice. The first firing finds nothing carried and stops the
    // chain; the second, with the object in a slot, passes it on to record 310.
    an_inventory_trap& trap = Make<an_inventory_trap>(300, 389, 1, 310, 7, 3);
    trap.Activate(&trap, 0, 0, 0);
    EXPECT_FALSE(trap.ObjectFound);
    EXPECT_TRUE(fired.empty());
    Record(320, 227);
    ObjectInteraction& carried = ObjectTest::Make(320, inventoryMarker);
    inventory->SetObjectAtSlot(5, &carried); // on a shoulder
    trap.Activate(&trap, 0, 0, 0);
    EXPECT_TRUE(trap.ObjectFound) << "item id (7 << 5) | 3 = 227";
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].name, next.sceneObject().name());
    // An item id past the type table is refused.
    an_inventory_trap& beyond = Make<an_inventory_trap>(301, 389, 1, 310, 20, 0);
    testing_support::LogCapture log;
    // Quality 20 and owner 0 give (20 << 5) | 0 = 640, which lies past the type table, so the trap
    // logs the id instead of looking it up.
    beyond.ExecuteTrap(&beyond, 0, 0, 0);
    EXPECT_TRUE(log.Contains("names item id 640")) << log.Joined();
}

TEST_F(ObjectTraps, damageExperienceAndArrowTraps) {
    player->CurVIT(50);
    a_damage_trap& hurt = Make<a_damage_trap>(300, 387, 1, 0, 5, 0);
    int fell = 0;
    // The damage is left to chance, so the test counts hits: 220 * 4 / 11 = 80 expected. The
    // spread is about 7, which makes a margin of 25 wide enough for ordinary luck.
    for (int i = 0; i < 220; ++i) {
        const int before = player->CurVIT();
        hurt.ExecuteTrap(&hurt, 0, 0, 0);
        fell += before != player->CurVIT() ? 1 : 0;
        EXPECT_TRUE(before == player->CurVIT() || before - player->CurVIT() == 5);
        // Vitality is filled up again after each try, so that it can't run out and each hit takes
        // the full 5.
        player->CurVIT(50);
    }
    EXPECT_NEAR(fell, 80, 25) << "4 times in 11";
    // An owner of 1 turns the same trap from damage into poison.
    a_damage_trap& poison = Make<a_damage_trap>(301, 387, 1, 0, 0, 1);
    poison.ExecuteTrap(&poison, 0, 0, 0);
    EXPECT_GE(player->play_poison(), 1);
    EXPECT_LE(player->play_poison(), 5);

    player->EXP = 3;
    // The owner is the amount gained: 3 + 12 = 15.
    an_experience_trap& xp = Make<an_experience_trap>(302, 395, 0, 0, 0, 12);
    xp.Activate(&xp, 0, 0, 0);
    EXPECT_EQ(player->EXP, 15);

    Row(16, OI::AMMO, false, true);
    a_arrow_trap& arrows = Make<a_arrow_trap>(303, 390, 0, 0, 0, 16); // item id 16, pushed with 20 x 16
    arrows.ObjectTileX(3);
    arrows.Activate(&arrows, 0, 0, 0);
    ObjectInteraction* shot = nullptr;
    // The projectile has no name the test could know, so it is found by its item id among the
    // children of the dynamic object marker.
    for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
        if (auto* o = child->sceneObject().GetComponent<ObjectInteraction>(); o && o->item_id == 16) {
            shot = o;
        }
    }
    ASSERT_NE(shot, nullptr);
    ProjectileDamage* harm = nullptr;
    // The damage component sits on a child of the projectile and not on the projectile itself.
    for (engine::Transform* child : shot->transform().children()) {
        harm = harm ? harm : child->sceneObject().GetComponent<ProjectileDamage>();
    }
    ASSERT_NE(harm, nullptr);
    EXPECT_EQ(harm->Damage, 10);
    EXPECT_EQ(harm->AttackScore, 15);
    EXPECT_FLOAT_EQ(harm->AttackCharge, 100.0f);
    EXPECT_FALSE(arrows.sceneObject().pendingDestroy()) << "an arrow trap stays";
}

TEST_F(ObjectTraps, aGK1WardSparesThePlayerAndStrikesACreatureAndAGK2TymRuneHoldsThePlayer) {
    Row(70, OI::NPC_TYPE, true);
    world->objDat = std::make_unique<ObjectDatLoader>();
    auto& playerBox = player->sceneObject().AddComponent<engine::BoxCollider>();
    a_ward_trap& ward = Make<a_ward_trap>(300, 393, 0, 0);
    // The ward gets its spell properties by the end of its first frame, so this has to run before
    // they are read.
    Frames(1);
    ASSERT_NE(ward.spellprop, nullptr);
    EXPECT_FALSE(ward.CanHitPlayer);
    player->CurVIT(30);
    // The contact is reported by a direct call, so no physics step is needed. The ward must
    // survive it, as the same one is used on the creature below.
    ward.OnTriggerEnter(playerBox);
    EXPECT_EQ(player->CurVIT(), 30);
    EXPECT_FALSE(ward.sceneObject().pendingDestroy()) << "a GK1 ward never harms the player";
    Record(20, 70);
    ObjectInteraction& creature = ObjectTest::Make<NPC>(20);
    creature.npc_hp = 40;
    auto& creatureBox = creature.sceneObject().AddComponent<engine::BoxCollider>();
    ward.OnTriggerEnter(creatureBox);
    EXPECT_EQ(creature.npc_hp, 40 - ward.spellprop->BaseDamage);
    // Without this, a base damage of 0 would meet the check above even though the creature was not
    // hurt.
    EXPECT_GT(ward.spellprop->BaseDamage, 0);
    EXPECT_TRUE(ward.sceneObject().pendingDestroy()) << "spent on the creature";

    // The game is switched before the rune is made, and the rune can then hit the player, unlike
    // the GK1 ward.
    GKEBase::_RES = GKEBase::GAME_GK2;
    a_ward_trap& tym = Make<a_ward_trap>(301, 415, 0, 0);
    Frames(1);
    ASSERT_NE(tym.spellprop, nullptr);
    EXPECT_TRUE(tym.CanHitPlayer);
    tym.OnTriggerEnter(playerBox);
    EXPECT_TRUE(tym.sceneObject().pendingDestroy()) << "spent on the player";
    testing_support::LogCapture log;
    // The log capture is already running when this ward is made, so the message is caught whether
    // it comes on creation or in the first frame. The unknown type leaves the ward without spell
    // properties.
    a_ward_trap& odd = Make<a_ward_trap>(302, 416, 0, 0);
    Frames(1);
    EXPECT_EQ(odd.spellprop, nullptr);
    EXPECT_TRUE(log.Contains("unimplemented ward trap type 416")) << log.Joined();
}
