/*
 * Drives DoorControl through opening, closing, locking, picking, spiking and breaking, and checks
 * which triggers go off on the way. The scene is built from object records: a door at 400 may link
 * to a lock at 401, whose link is the key id and whose next starts a chain of triggers. Sounds and
 * lock pick rolls go through static hooks that the fixture replaces with recorders, so a test can
 * script a roll and read back what was asked. Moves take time and a busy door ignores further
 * calls, so the tests run frames of 0.1 s between one move and the next.
 */
#include "objects/DoorControl.h"

#include "ObjectTestSupport.h"
#include "objects/DoorKey.h"
#include "objects/DoorObstacle.h"
#include "objects/LockPick.h"
#include "objects/ObjectServices.h"
#include "objects/Spike.h"
#include "objects/a_lock.h"
#include "traps/trigger_base.h"
#include "player/Character.h"
#include "player/Skills.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "world/TileMap.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <vector>

using namespace Hollowmark;

namespace {

using OI = ObjectInteraction;
using R = Skills::SkillRollResult;

// A trigger that counts what set it off.
class CountingTrigger : public trigger_base {
public:
    int fired = 0;
    bool Activate(engine::SceneObject*) override {
        ++fired;
        return true;
    }
};

class DoorControlTest : public objects_test::ObjectTest {
protected:
    DoorControlTest() {
        Row(320, OI::DOOR, true, false, 0, 1, "a_door");
        Row(325, OI::DOOR, true, false, 0, 1, "a_door");
        Row(326, OI::PORTCULLIS, true, false, 0, 1, "a_portcullis");
        Row(327, OI::HIDDENDOOR, true, false, 0, 1, "a_secret_door");
        // These are the open forms, each 8 above its closed one: 320 and 328, 325 and 333, 326 and
        // 334, 327 and 335. They need rows too, since opening changes the item id.
        for (int id : {328, 333, 334, 335}) {
            Row(id, id == 334 ? OI::PORTCULLIS : id == 335 ? OI::HIDDENDOOR : OI::DOOR, true);
        }
        Row(271, OI::LOCK);
        Row(256, OI::KEY, true, true, 0, 1, "a_key");
        Row(257, OI::LOCKPICK, true, true, 0, 1, "a_lockpick");
        Row(295, OI::SPIKE, true, true, 0, 1, "a_spike");
        Row(421, OI::AN_OPEN_TRIGGER);
        Row(422, OI::AN_UNLOCK_TRIGGER);
        Row(423, OI::A_CLOSE_TRIGGER);
        Row(424, OI::A_USE_TRIGGER);
        // Each text is its own number, so finding "s5" in the messages shows that string 5 was
        // printed.
        for (int n = 2; n <= 8; ++n) {
            String(1, n, "s" + std::to_string(n));
        }
        for (int n : {120, 121, 128, 129, 131}) {
            String(1, n, "s" + std::to_string(n));
        }
        String(4, 320, "a_door");
        skills = &player->sceneObject().AddComponent<Skills>();
        player->PlayerSkills = skills;
        world->Character = player;
        world->Tilemaps.resize(1);
        world->Tilemaps[0] = std::make_unique<TileMap>(0);
        ObjectInteraction::PlaySoundEffects = true;
        ObjectServices::PlaySoundEffect = [this](ObjectInteraction&, int effect) { sounds.push_back(effect); };
        // The roll is replaced by a scripted one: it notes the skill and target it was given and
        // returns nextRoll, so the outcome does not depend on chance.
        DoorControl::LockPickRoll = [this](int skill, int target) {
            rolls.push_back({skill, target});
            return static_cast<int>(nextRoll);
        };
        Character::AutoKeyUse = true;
    }

    // Building the door takes two steps, the component from the record and then CreateDoor for its
    // model and colliders. The frame at the end lets the component start before a test uses it.
    DoorControl& Door(int itemId = 320, int link = 0) {
        Record(400, itemId).link = link;
        ObjectInteraction& o = Make<DoorControl>(400);
        DoorControl::CreateDoor(o.sceneObject(), o);
        Frames(1);
        return *o.sceneObject().GetComponent<DoorControl>();
    }
    // The lock at 401 for key id `key`, locked or not, at difficulty zpos.
    ObjectInteraction& Lock(int key, bool isLocked, int zpos = 0) {
        ObjectLoaderInfo& r = Record(401, 271);
        r.link = key;
        // Bit 0 of flags is the locked state; the tests read it back as lock.flags & 1 after a key
        // has turned.
        r.flags = isLocked ? 1 : 0;
        r.zpos = static_cast<int16_t>(zpos);
        return Make<a_lock>(401);
    }
    // Parenting to inventoryMarker is what makes the object count as carried. For a key, owner is
    // the id compared with the lock's link, so owner 7 fits a lock with link 7. An item id other
    // than 256 or 257 gets the Spike behaviour.
    ObjectInteraction& Carried(int index, int itemId, int owner = 0) {
        Record(index, itemId).owner = static_cast<int16_t>(owner);
        ObjectInteraction& o = MakeComponent(index, inventoryMarker);
        if (itemId == 256) {
            o.sceneObject().AddComponent<DoorKey>();
        } else if (itemId == 257) {
            o.sceneObject().AddComponent<LockPick>();
        } else {
            o.sceneObject().AddComponent<Spike>();
        }
        return o;
    }
    // The next argument is the record index of the following trigger in a chain, with 0 for none.
    // It is set after Record has filled the entry, together with the item id by which a door tells
    // the kinds of trigger apart.
    CountingTrigger& Trigger(int index, int itemId, int next = 0) {
        ObjectInteraction& t = MakeComponent(index, nullptr);
        Record(index, itemId);
        t.item_id = itemId;
        t.next = next;
        return t.sceneObject().AddComponent<CountingTrigger>();
    }

    Skills* skills = nullptr;
    std::vector<int> sounds;
    std::vector<std::pair<int, int>> rolls;
    R nextRoll = R::Success;
};

// The angle is in degrees and may wrap, so callers add 360 to a difference and take it modulo 360;
// a turn of -90 then reads as 270.
float Yaw(const DoorControl& door) {
    return door.transform().eulerAngles().y;
}

} // namespace

// Opening changes the record at once (item id 320 to 328, flags 0 to 5, enchantment 0 to 1), while
// the turn itself runs over the following frames. The use verb therefore already says "close"
// while the door is still moving.
TEST_F(DoorControlTest, aClosedDoorUsedOpensOverItsTravelTimeWithBothSoundsAndStaysBusyUntilTPassesIt) {
    DoorControl& door = Door();
    const float closedYaw = Yaw(door);
    EXPECT_EQ(door.UseVerb(), "open");
    EXPECT_TRUE(door.use());
    ObjectInteraction& o = *door.objInt();
    EXPECT_EQ(o.item_id, 328);
    EXPECT_EQ(o.flags, 5);
    EXPECT_EQ(o.enchantment, 1);
    EXPECT_EQ(o.zpos, 24);
    EXPECT_EQ(sounds, std::vector{DoorControl::SOUND_EFFECT_DOOR_MOVE});
    EXPECT_TRUE(door.DoorBusy);
    EXPECT_EQ(door.UseVerb(), "close");

    door.CloseDoor(1.3f); // busy: ignored
    EXPECT_EQ(o.item_id, 328);
    Frames(13); // 1.3 s: at its end pose, not yet done
    EXPECT_NEAR(std::fmod(Yaw(door) - closedYaw + 360.0f, 360.0f), 270.0f, 0.5f);
    EXPECT_TRUE(door.DoorBusy);
    // Being busy outlasts the movement: the pose is reached after 1.3 s, but the wait is 1.3 * 1.3
    // = 1.69 s. With the 13 frames before, these 4 make 1.7 s, just past it; the finishing sound
    // comes at that point too.
    Frames(4); // t passes 1.3 after 1.69 s
    EXPECT_FALSE(door.DoorBusy);
    EXPECT_EQ(sounds, (std::vector{DoorControl::SOUND_EFFECT_DOOR_MOVE, DoorControl::SOUND_EFFECT_DOOR_FINISH}));

    door.use();
    EXPECT_EQ(o.item_id, 320);
    EXPECT_EQ(o.flags, 0);
    EXPECT_EQ(o.enchantment, 0);
    // 18 frames are 1.8 s, past the 1.69 s that the closing needs, so the door is back at its
    // first angle.
    Frames(18);
    EXPECT_NEAR(std::fmod(Yaw(door) - closedYaw + 360.0f, 360.0f), 0.0f, 0.5f);
}

// A use of a locked door does one thing at a time. Without a fitting key it prints the locked
// message, with one it clears the lock and stays shut, and just the next use opens it.
TEST_F(DoorControlTest, aLockedDoorUnlocksWithACarriedKeyWithoutOpeningAndSaysItIsLockedWithoutOne) {
    ObjectInteraction& lock = Lock(7, true);
    DoorControl& door = Door(320, 401);
    EXPECT_EQ(door.KeyIndex, 7);
    EXPECT_TRUE(door.locked());

    door.use();
    EXPECT_EQ(door.item_id(), 320);
    EXPECT_NE(Messages().find("The door is locked."), std::string::npos) << Messages();

    // Owner 6 does not match the lock's link 7, so the search has to go on past this key to the
    // one at 501.
    Carried(500, 256, 6); // another key
    Carried(501, 256, 7); // the key that fits
    Frames(1);
    door.use();
    EXPECT_FALSE(door.locked());
    EXPECT_EQ(lock.flags & 1, 0);
    EXPECT_EQ(door.item_id(), 320) << "unlocking does not open in the same use";
    EXPECT_NE(Messages().find("s5"), std::string::npos) << Messages();
    door.use();
    EXPECT_EQ(door.item_id(), 328);
}

// A fitting key toggles the lock, so the same key locks it (s4) and then unlocks it again. The
// return value tells whether there was a lock to try: a wrong key still gives true with s2, while
// a door without a lock gives false with s3.
TEST_F(DoorControlTest, keysInHandTurnTheLockOnlyWhenTheyFit) {
    Lock(7, false);
    DoorControl& door = Door(320, 401);
    ObjectInteraction& wrong = Carried(500, 256, 6);
    ObjectInteraction& right = Carried(501, 256, 7);
    Frames(1);
    EXPECT_TRUE(door.ActivateByObject(&wrong));
    EXPECT_NE(Messages().find("s2"), std::string::npos);
    EXPECT_TRUE(door.ActivateByObject(&right));
    EXPECT_TRUE(door.locked());
    EXPECT_NE(Messages().find("s4"), std::string::npos);
    EXPECT_TRUE(door.ActivateByObject(&right));
    EXPECT_FALSE(door.locked());
    door.link(53);
    // The scroll is emptied so that s3 has to come from the call that follows.
    scroll->Clear();
    EXPECT_FALSE(door.ActivateByObject(&wrong)) << "link 53 holds no lock";
    EXPECT_NE(Messages().find("s3"), std::string::npos);
}

// The lock's zpos is its level and the target is three times that: level 4 gives 12, level 14
// gives 42. The level 14 rows show that some locks stay shut even on a critical success, while a
// critical failure breaks the pick at both levels.
TEST_F(DoorControlTest, aLockPickRollsAgainstThriceTheLockLevelAndBreaksOnlyOnACriticalFailure) {
    struct Case {
        int zpos;
        R roll;
        bool unlocked;
        bool broken;
        const char* message;
    };
    const Case cases[] = {
        {4, R::Success, true, false, "s121"},           {4, R::CriticalSuccess, true, false, "s121"},
        {4, R::Failure, false, false, "s120"},          {4, R::CriticalFailure, false, true, "You broke your pick."},
        {14, R::CriticalSuccess, false, false, "s120"}, {14, R::CriticalFailure, false, true, "You broke your pick."},
    };
    // The roll is given the skill plus one, so 5 here appears as 6 in the recorded pair.
    skills->PickLock = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zpos * 10 + static_cast<int>(c.roll));
        Lock(2, true, c.zpos);
        DoorControl& door = Door(320, 401);
        ObjectInteraction& pick = Carried(502, 257);
        scroll->Clear();
        rolls.clear();
        nextRoll = c.roll;
        EXPECT_TRUE(door.ActivateByObject(&pick));
        EXPECT_EQ(rolls, (std::vector<std::pair<int, int>>{{6, c.zpos * 3}}));
        EXPECT_EQ(!door.locked(), c.unlocked);
        EXPECT_NE(Messages().find(c.message), std::string::npos) << Messages();
        // A broken pick leaves its record when the frame ends, so the instance can be checked just
        // after this.
        Frames(1);
        EXPECT_EQ(!records[502].instance, c.broken);
        // The cases share records 400, 401 and 502. Door, lock and a pick that survived are
        // destroyed, and a frame is run, so that the next case starts with free records.
        for (auto* o : {&door.sceneObject(), &records[401].instance->sceneObject()}) {
            Scene().Destroy(*o);
        }
        if (records[502].instance) {
            Scene().Destroy(records[502].instance->sceneObject());
        }
        Frames(1);
    }
}

TEST_F(DoorControlTest, aSpikeHoldsAClosedDoorAgainstCreaturesButThePlayerOpensItAndRemovesIt) {
    DoorControl& door = Door();
    ObjectInteraction& spike = Carried(503, 295);
    EXPECT_TRUE(door.ActivateByObject(&spike));
    EXPECT_TRUE(door.Spiked());
    // The used spike is removed with the frame, so its record is empty just after this.
    Frames(1);
    EXPECT_FALSE(records[503].instance) << "a spike that holds is used up";
    // A door that is already spiked refuses a second spike.
    EXPECT_FALSE(door.Spike());
    EXPECT_NE(Messages().find("s131"), std::string::npos);
    // The player's use both opens the door and clears the spike; no separate step is needed to
    // remove it first.
    door.use();
    EXPECT_TRUE(door.state());
    EXPECT_FALSE(door.Spiked());
}

// A blow's damage is divided by DR and taken from the door's quality. With DR 1 a blow of 6 is
// more than the quality of 5, so the door breaks: it opens, its lock is released, and the unlock
// trigger behind the lock fires once.
TEST_F(DoorControlTest, blowsAreDividedByTheDoorsResistanceAndABrokenDoorOpensAndFiresItsUnlockTrigger) {
    CountingTrigger& unlock = Trigger(410, 422);
    ObjectInteraction& lock = Lock(1, true);
    lock.next = 410;
    Record(400, 321).quality = 5; // kind 1: DR 1
    Row(321, OI::DOOR);
    records[400].link = 401;
    DoorControl& door = *Make<DoorControl>(400).sceneObject().GetComponent<DoorControl>();
    Frames(1);
    EXPECT_EQ(door.DR(), 1);
    door.ApplyAttack(6, nullptr);
    EXPECT_TRUE(door.state());
    EXPECT_FALSE(door.locked());
    EXPECT_EQ(unlock.fired, 1);

    DoorControl& strong = *Make<DoorControl>(Record(402, 325).index).sceneObject().GetComponent<DoorControl>();
    strong.quality(5);
    EXPECT_EQ(strong.DR(), 3);
    // Division alone would give 100 / 3 = 33, well above the quality of 5, yet the quality stays
    // as it was: a door with DR 3 takes no damage from blows.
    strong.ApplyAttack(100);
    EXPECT_EQ(strong.quality(), 5);
}

// The chain runs from the lock through 410 (open), 411 (close), 412 (unlock), 413 (use) and 414.
// Opening fires open and use and skips the other two; closing skips just open, so use reaches 2
// while open stays at 1.
TEST_F(DoorControlTest, theChainBehindALockFiresAllButCloseAndUnlockOnOpeningAndAllButOpenOnClosing) {
    CountingTrigger& open = Trigger(410, 421, 411);
    CountingTrigger& close = Trigger(411, 423, 412);
    CountingTrigger& unlock = Trigger(412, 422, 413);
    CountingTrigger& use = Trigger(413, 424, 414);
    MakeComponent(Record(414, 424).index, nullptr); // no trigger: the walk stops here
    ObjectInteraction& lock = Lock(1, false);
    lock.next = 410;
    DoorControl& door = Door(320, 401);
    door.OpenDoor(0.0f);
    EXPECT_EQ((std::vector{open.fired, close.fired, unlock.fired, use.fired}), (std::vector{1, 0, 0, 1}));
    // Even a move with travel time 0 leaves the door busy until it has been updated, and CloseDoor
    // would be ignored without these frames.
    Frames(2);
    door.CloseDoor(0.0f);
    EXPECT_EQ((std::vector{open.fired, close.fired, unlock.fired, use.fired}), (std::vector{1, 1, 1, 2}));

    // Linked straight to a trigger: only that one, and the use verb fires it too.
    CountingTrigger& direct = Trigger(420, 424);
    Frames(2);
    // The link now leads to a trigger and no longer to a lock, so the chain from 410 is not
    // walked.
    door.link(420);
    door.use();
    EXPECT_EQ(direct.fired, 1) << "opening fires the linked trigger";
}

// A portcullis moves straight up by 1.1 and does not turn, and its open flags are 4, not 5. The
// obstacle is switched off as soon as the opening starts and must be on again once the gate is
// down.
TEST_F(DoorControlTest, aPortcullisRisesOutOfItsObstacleAndAnInstantMoveEndsOnTheNextStep) {
    DoorControl& gate = Door(326);
    const glm::vec3 start = gate.transform().position();
    auto* obstacle = gate.GetComponent<DoorObstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->size, glm::vec3(0.8f, 0.1f, 1.1f));
    ASSERT_NE(Scene().Find("object_400_Model"), nullptr);
    gate.OpenDoor(0.0f);
    EXPECT_EQ(sounds, std::vector{DoorControl::SOUND_EFFECT_PORTCULLIS});
    EXPECT_EQ(gate.flags(), 4);
    EXPECT_FALSE(obstacle->enabled());
    EXPECT_TRUE(gate.DoorBusy);
    Frames(1);
    EXPECT_FALSE(gate.DoorBusy);
    EXPECT_NEAR(gate.transform().position().y - start.y, 1.1f, 1e-4f);
    gate.CloseDoor(0.0f);
    Frames(1);
    EXPECT_TRUE(obstacle->enabled());
    EXPECT_NEAR(gate.transform().position().y, start.y, 1e-4f);
    // One sound for the raise and one for the lowering; a finishing sound would make the count
    // higher.
    EXPECT_EQ(sounds.size(), 2u) << "a raise has no finishing sound";
}

// The box is built from the map tile under the door: the floor height sets where it stands, and
// wallTexture is an index into texture_map, here 3 leading to 9. CreateDoor is called directly,
// not through Door, because the tile has to be set on both the object and the record before the
// model is made.
TEST_F(DoorControlTest, aSecretDoorIsAWallTexturedBoxOfSixQuadsAndSaysNothingWhileClosed) {
    TileMap& map = *GKEBase::CurrentTileMap();
    map.Tiles[5][7].floorHeight = 8;
    map.Tiles[5][7].wallTexture = 3;
    map.texture_map[3] = 9;
    ObjectLoaderInfo& r = Record(400, 327);
    ObjectInteraction& o = Make<DoorControl>(400);
    o.ObjectTileX = 5;
    o.ObjectTileY = 7;
    r.ObjectTileX = 5;
    r.ObjectTileY = 7;
    DoorControl::CreateDoor(o.sceneObject(), o);
    engine::SceneObject* model = Scene().Find("object_400_Model");
    ASSERT_NE(model, nullptr);
    const auto& mesh = *model->GetComponent<engine::MeshFilter>()->mesh;
    // Six faces of four vertices with none shared make 24, and each face is a submesh of its own.
    EXPECT_EQ(mesh.vertexCount(), 24u);
    EXPECT_EQ(mesh.subMeshCount(), 6);
    EXPECT_EQ(mesh.vertices()[0], glm::vec3(0.0f, -0.02f, 15 * 0.15f));
    // A face's vertices start at 4 times its number, so this is the second vertex of the east
    // face.
    EXPECT_EQ(mesh.uvs()[4 * DoorControl::vEAST + 1], glm::vec2(1.0f / 6.0f, 1.0f + 7.0f / 8.0f));
    auto* box = o.sceneObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The floor part is 8 * 4 / 128 * 32 * 0.15 = 1.2, which puts the centre at 1.725.
    EXPECT_NEAR(box->center().z, 8 * 4.0f / 128.0f * 32 * 0.15f + 0.525f, 1e-5f);
    EXPECT_EQ(o.behaviour()->ContextMenuDesc(327), "");
}
