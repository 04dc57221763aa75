// The door and create-object traps that the sample's levers and graves lean on.
#include "TrapTestSupport.h"

#include "TestSupport.h"

#include "objects/DoorControl.h"
#include "objects/a_lock.h"
#include "traps/a_create_object_trap.h"
#include "traps/a_door_trap.h"
#include "world/TileMap.h"

#include "engine/scene/SceneObject.h"

using namespace Hollowmark;
using namespace traps_test;
using OI = ObjectInteraction;

namespace {

constexpr int kDoorX = 5, kDoorY = 6;

class ObjectTraps : public TrapTest {
protected:
    ObjectTraps() {
        world->Tilemaps.resize(1);
        world->Tilemaps[0] = std::make_unique<TileMap>(0);
        Row(320, OI::DOOR, true);
        Row(328, OI::DOOR, true);
        Row(271, OI::LOCK);
    }
    DoorControl& Door(int lockIndex = 0) {
        Record(400, 320).link = lockIndex;
        ObjectInteraction& o = ObjectTest::Make<DoorControl>(400);
        o.sceneObject().name(DoorControl::DoorName(kDoorX, kDoorY));
        DoorControl::CreateDoor(o.sceneObject(), o);
        Frames(1);
        return *o.sceneObject().GetComponent<DoorControl>();
    }
    ObjectInteraction& Lock(int index, bool locked) {
        Record(index, 271).flags = locked ? 1 : 0;
        return ObjectTest::Make<a_lock>(index);
    }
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
    Frames(20);
    EXPECT_FALSE(door.locked()) << "quality 1 unlocks";
    EXPECT_TRUE(door.state()) << "and opens";
    EXPECT_FALSE(trap.sceneObject().pendingDestroy()) << "a door trap always stays";

    trap.objInt()->quality = 3;
    trap.Activate(nullptr, kDoorX, kDoorY, 0);
    Frames(20);
    EXPECT_FALSE(door.state()) << "quality 3 toggles";

    trap.objInt()->quality = 2;
    trap.Activate(nullptr, kDoorX, kDoorY, 0);
    EXPECT_TRUE(door.locked()) << "quality 2 closes and locks";

    testing_support::LogCapture log;
    trap.Activate(nullptr, kDoorX + 1, kDoorY, 0);
    EXPECT_TRUE(log.Contains("Door not found!"));
}

TEST_F(ObjectTraps, aDoorTrapFiredByAPlateMovesTheDoorAtOnce) {
    DoorControl& door = Door();
    a_door_trap& trap = DoorTrap(1);
    trap.TriggerInstantly = true;
    trap.Activate(nullptr, kDoorX, kDoorY, 0);
    Frames(1, 0.02f);
    EXPECT_FALSE(door.DoorBusy) << "no swing under way";
    EXPECT_TRUE(door.state());
}

TEST_F(ObjectTraps, qualityZeroTakesTheLockAwayOrGivesTheDoorACopyOfTheLockAtLink) {
    DoorControl& door = Door(401);
    Lock(401, true).next = 0;
    DoorTrap(0).Activate(nullptr, kDoorX, kDoorY, 0);
    EXPECT_EQ(door.link(), 0);
    EXPECT_EQ(records[401].InUseFlag, 0);

    ObjectInteraction& model = Lock(402, true);
    DoorTrap(0, 402).Activate(nullptr, kDoorX, kDoorY, 0);
    ASSERT_NE(door.link(), 0);
    const ObjectLoaderInfo& copy = records[static_cast<size_t>(door.link())];
    EXPECT_NE(copy.index, 402);
    EXPECT_EQ(copy.item_id, 271);
    EXPECT_EQ(copy.flags, model.flags);
    EXPECT_TRUE(door.locked());
}

TEST_F(ObjectTraps, aCreateObjectTrapCopiesItsModelOntoTheTargetTileAndNamesIt) {
    Row(176, OI::FOOD, true, true, 0, 1, "an_apple");
    Record(310, 176).quality = 9;
    ObjectInteraction& model = ObjectTest::Make<object_base>(310);
    a_create_object_trap& trap = Make<a_create_object_trap>(300, 391, 0, 310);
    trap.transform().position({200.0f, 0.0f, 0.0f}); // stored off the map
    EXPECT_TRUE(trap.Activate(nullptr, 3, 4, 0));

    ASSERT_FALSE(a_create_object_trap::LastObjectCreated.empty());
    engine::SceneObject* copy = Scene().Find(a_create_object_trap::LastObjectCreated);
    ASSERT_NE(copy, nullptr);
    ObjectInteraction* made = copy->GetComponent<ObjectInteraction>();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, &model);
    EXPECT_EQ(made->item_id, 176);
    EXPECT_EQ(made->quality, 9);
    EXPECT_EQ(made->ObjectTileX, 3);
    EXPECT_EQ(made->ObjectTileY, 4);
    EXPECT_GE(made->objectloaderinfo->index, ObjectLoader::NO_OF_MOBILE);
    EXPECT_EQ(model.objectloaderinfo, &records[310]) << "the model keeps its own record";
    EXPECT_TRUE(trap.sceneObject().pendingDestroy()) << "spent: flags bit 0 clear";
    EXPECT_FALSE(model.sceneObject().pendingDestroy()) << "its link names the model, which is no next link";
}
