/*
 * Runs two kinds of trigger volume in a live scene: the lava pool that takes talismans on level 7,
 * and the lift that raises the player. The pool tests switch between levels of a small archive and
 * hand colliders straight to OnTriggerEnter, so no physics overlap is needed there. The lift tests
 * go the other way and let frames run until the overlap itself sets PlayerInside. Time passes in
 * frames of fixed length, so the expected heights and distances follow from frame count times
 * step.
 */
#include "geometry/Repulsor.h"
#include "geometry/ShrineLava.h"

#include "TestSupport.h"
#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "src/world/LevelWorld.h"
#include "world/GameWorldController.h"
#include "world/LevelSwitchServices.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/scene/SceneObject.h"

#include "EngineTest.h"

#include <glm/gtc/quaternion.hpp>

using namespace Hollowmark;
using fixtures::LevelArchiveWriter;
using fixtures::LevelBlockBuilder;

namespace {

// Live scene objects named "ShrineLava" under the scenery anchor.
int ShrineLavas(const GameWorldController& world) {
    int found = 0;
    for (engine::Transform* child : world.SceneryModel->transform().children()) {
        // A destroyed object can stay among the children until the destroy queue is flushed, so
        // pending ones are left out of the count.
        found += child->sceneObject().name() == "ShrineLava" && !child->sceneObject().pendingDestroy();
    }
    return found;
}

// GK1 with rooms on levels 6, 7 and 8 (level 8's around its arrival tile), the quest state and play on level 7.
class ShrineLavaTest : public EngineTest {
protected:
    ShrineLavaTest() {
        LevelArchiveWriter ark(LevelBlockBuilder::Game::GK1);
        for (int level : {6, 7, 8}) {
            LevelBlockBuilder b;
            for (int x = 20; x <= 30; ++x) {
                for (int y = 20; y <= 30; ++y) {
                    b.SetTile(x, y, {.type = TileMap::TILE_OPEN, .floorHeight = 4, .wallTexture = 1});
                }
            }
            // No objects: every record is free.
            std::vector<uint16_t> mobile, statics;
            // Records 2 to 255 go to the mobile list, 254 in all, and 256 to 1023 to the static
            // one, 768 in all; newObject needs free records to hand out.
            for (uint16_t i = 2; i < 1024; ++i) {
                (i < 256 ? mobile : statics).push_back(i);
            }
            b.SetFreeLists(mobile, statics);
            ark.SetLevel(level, b);
        }
        w.WriteArchive(ark);
        w.world.bGenNavMeshes = false;
        quest = &Scene().CreateObject("Quest").AddComponent<Quest>();
        Quest::instance = quest;
    }
    ShrineLava& Lava() {
        // Looked up afresh on each call, because leaving level 7 removes the pool. Level 7 must be
        // current, as neither the volume nor its component is checked for null.
        engine::Transform* volume = w.world.SceneryModel->transform().Find("ShrineLava");
        return *volume->sceneObject().GetComponent<ShrineLava>();
    }
    // A new listed object of the current level under the object anchor.
    ObjectInteraction& Thrown(int item_id) {
        ObjectLoaderInfo* record = ObjectLoader::newObject(item_id, 0, 0, 0, 256);
        return *ObjectInteraction::CreateNewObject(GKEBase::CurrentTileMap(), *record,
                                                   GKEBase::CurrentObjectList()->objInfo,
                                                   GameWorldController::DynamicObjectMarker(), {39.0f, 1.0f, 39.6f});
    }
    engine::Collider& ColliderOf(ObjectInteraction& obj) { return *obj.sceneObject().GetComponent<engine::Collider>(); }

    world_test::LevelWorld w{Scene(), GKClass::GAME_GK1};
    Quest* quest = nullptr;
};

TEST_F(ShrineLavaTest, level7HasOneTriggerPoolAfterEveryVisit) {
    ASSERT_TRUE(w.world.SwitchLevel(7));
    ASSERT_EQ(ShrineLavas(w.world), 1);
    auto* box = w.world.SceneryModel->transform().Find("ShrineLava")->sceneObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    ASSERT_TRUE(w.world.SwitchLevel(6));
    EXPECT_EQ(ShrineLavas(w.world), 0);
    ASSERT_TRUE(w.world.SwitchLevel(7));
    EXPECT_EQ(ShrineLavas(w.world), 1);
    ASSERT_TRUE(w.world.SwitchLevel(7, 25, 25)) << "a move within the level";
    EXPECT_EQ(ShrineLavas(w.world), 1);
    Scene().FlushDestroys();
    EXPECT_EQ(ShrineLavas(w.world), 1);
    // A switch whose geometry pass leaves the scenery standing keeps the one pool too.
    LevelSwitchServices::GenerateLevelFromTileMap = [](GameWorldController&, TileMap&, ObjectLoader*) {};
    // With the geometry pass replaced by a no-op, nothing there clears the scenery, so entering
    // level 7 again must not add a second pool to one left behind.
    ASSERT_TRUE(w.world.SwitchLevel(6));
    ASSERT_TRUE(w.world.SwitchLevel(7));
    EXPECT_EQ(ShrineLavas(w.world), 1);
    int volumes = 0;
    // Searches the whole scene rather than the scenery anchor's children, so a pool attached
    // elsewhere would be counted too.
    for (ShrineLava* o : Scene().FindObjectsOfType<ShrineLava>()) {
        volumes += !o->sceneObject().pendingDestroy();
    }
    EXPECT_EQ(volumes, 1);
}

TEST_F(ShrineLavaTest, talismansAreTakenOnlyOnceVirudarIsBuriedAndTheLastOneDrawsThePlayerToLevel8) {
    ASSERT_TRUE(w.world.SwitchLevel(7));
    w.world.enabled(false); // play is not begun: the pool's routine alone runs
    ShrineLava& lava = Lava();
    // With two left, the first accepted talisman brings the count to 1 and the second to 0, which
    // starts the pull to the gate.
    quest->TalismansRemaining = 2;

    ObjectInteraction& early = Thrown(ShrineLava::Talismans[0]);
    lava.OnTriggerEnter(ColliderOf(early));
    EXPECT_FALSE(early.sceneObject().pendingDestroy()) << "Virudar is not buried yet";
    EXPECT_EQ(quest->TalismansRemaining, 2);

    quest->isVirudarBuried = true;
    ObjectInteraction& stone = Thrown(200);
    lava.OnTriggerEnter(ColliderOf(stone));
    EXPECT_FALSE(stone.sceneObject().pendingDestroy()) << "not a talisman";

    lava.OnTriggerEnter(ColliderOf(early));
    EXPECT_TRUE(early.sceneObject().pendingDestroy());
    EXPECT_EQ(quest->TalismansRemaining, 1);
    ObjectLoaderInfo* flash = nullptr;
    for (ObjectLoaderInfo& r : GKEBase::CurrentObjectList()->objInfo) {
        if (r.InUseFlag && r.item_id == 459) {
            flash = &r;
        }
    }
    ASSERT_NE(flash, nullptr) << "a magic flash";
    EXPECT_EQ(flash->owner, 40);

    // The slasher at list entry 129 is drawn in with the player.
    ObjectLoaderInfo& slasherRecord = GKEBase::CurrentObjectList()->objInfo[129];
    // The record is filled by hand and linked to a scene object, and this has to happen before the
    // last talisman goes in, since the pull begins there.
    slasherRecord.item_id = 200;
    slasherRecord.InUseFlag = 1;
    engine::SceneObject& slasher = Scene().CreateObject("slasher");
    slasherRecord.instance = &slasher.AddComponent<ObjectInteraction>();
    slasher.transform().position({30.0f, 1.0f, 30.0f});
    const glm::quat facing = w.player.transform().rotation();
    const glm::vec3 start = w.player.transform().position();

    lava.OnTriggerEnter(ColliderOf(Thrown(ShrineLava::Talismans[8])));
    EXPECT_EQ(quest->TalismansRemaining, 0);
    const glm::vec3 gate = lava.transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
    engine::SceneObject* moongate = nullptr;
    for (engine::Transform* child : w.world._ObjectMarker->transform().children()) {
        auto* obj = child->sceneObject().GetComponent<ObjectInteraction>();
        if (obj && obj->item_id == ShrineLava::MoongateItem) {
            moongate = &child->sceneObject();
        }
    }
    ASSERT_NE(moongate, nullptr);
    EXPECT_EQ(moongate->transform().localPosition(), gate);

    Frames(10, 0.1f); // halfway
    EXPECT_EQ(w.world.LevelNo, 7);
    const glm::vec3 half = w.player.transform().position();
    // 1 s of game time at a rate of 0.5: about half of the way left (the last step is written before it counts).
    EXPECT_NEAR(glm::distance(half, gate) / glm::distance(start, gate), 0.5f, 0.06f);
    EXPECT_GT(std::abs(w.player.transform().rotation().z - facing.z), 0.1f) << "the view tilts";
    // One step covers 0.1 x 0.5 = 0.05 of the way, so the tolerance of 0.06 allows a lag of one
    // step but not of two.
    EXPECT_NEAR(glm::distance(slasher.transform().position(), gate) /
                    glm::distance(glm::vec3(30.0f, 1.0f, 30.0f), gate),
                0.5f, 0.06f);
    // 10 + 12 frames of 0.1 s make 2.2 s, just past the 2 s that a rate of 0.5 needs, so the level
    // switch has happened.
    Frames(12, 0.1f);
    EXPECT_EQ(w.world.LevelNo, 8) << "on to the last level";
    // A quaternion and its negative are the same rotation, so the absolute dot product is 1 when
    // the facing is restored.
    EXPECT_NEAR(std::abs(glm::dot(w.player.transform().rotation(), facing)), 1.0f, 1e-4f) << "upright again";
}

// A floor at height 0, a lift volume from -1 to 7 high at x 3, and the player's capsule.
class RepulsorTest : public EngineTest {
protected:
    RepulsorTest() {
        engine::SceneObject& floor = Scene().CreateObject("Floor");
        floor.transform().position({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider>().size({40.0f, 1.0f, 40.0f});
        engine::SceneObject& volume = Scene().CreateObject("Lift");
        volume.transform().position({3.0f, 1.0f, 0.0f});
        auto& box = volume.AddComponent<engine::BoxCollider>();
        box.size({2.0f, 8.0f, 2.0f});
        // The centre is 1 + 2 = 3 high and half the height is 4, which gives the span from -1 to
        // 7; in x the volume runs from 2 to 4.
        box.center({0.0f, 2.0f, 0.0f});
        box.isTrigger(true);
        lift = &volume.AddComponent<Repulsor>();
        lift->RepulsorOn = true;
        lift->TargetHeight = 2.0f;

        body = &Scene().CreateObject("Gronk");
        body->transform().position({0.0f, 0.55f, 0.0f});
        controller = &body->AddComponent<engine::CharacterController>();
        controller->radius(0.3f);
        controller->height(1.0f);
        body->AddComponent<GKCharacter>().enabled(false);
    }
    float Height() const { return body->transform().position().y; }

    Repulsor* lift = nullptr;
    engine::SceneObject* body = nullptr;
    engine::CharacterController* controller = nullptr;
};

TEST_F(RepulsorTest, thePlayerWalkingInIsRaisedAndHeldThenFallsBackOnLeaving) {
    auto& motor = body->AddComponent<engine::CharacterMotor>();
    Frames(5, 0.02f);
    EXPECT_FALSE(lift->PlayerInside);
    motor.inputMoveDirection = {1.0f, 0.0f, 0.0f};
    // Walks until entry is reported, giving up after 100 frames (2 s) so that a missed entry fails
    // the assertion below instead of looping forever.
    for (int i = 0; i < 100 && !lift->PlayerInside; ++i) {
        Frames(1, 0.02f);
    }
    ASSERT_TRUE(lift->PlayerInside) << "entry reported through the player's capsule";
    motor.inputMoveDirection = {};
    Frames(200, 0.02f);
    EXPECT_NEAR(Height(), 3.4f, 0.02f) << "held 2.4 above the volume";
    EXPECT_TRUE(lift->PlayerInside);

    motor.inputMoveDirection = {1.0f, 0.0f, 0.0f};
    for (int i = 0; i < 200 && lift->PlayerInside; ++i) {
        Frames(1, 0.02f);
    }
    EXPECT_FALSE(lift->PlayerInside) << "exit reported";
    motor.inputMoveDirection = {};
    Frames(100, 0.02f);
    EXPECT_GT(body->transform().position().x, 4.0f);
    EXPECT_LT(Height(), 0.7f) << "back on the floor";
}

TEST_F(RepulsorTest, aLiftRisesInTravelSpeedSecondsPerUnitAndLowersFourTimesSlower) {
    // No CharacterMotor is added here, so the lift alone changes the height and its timing can be
    // worked out from the frames.
    body->transform().position({3.0f, 1.0f, 0.0f}); // at the volume's height, inside it
    testing_support::LogCapture log;
    Frames(2, 0.02f);
    ASSERT_TRUE(lift->PlayerInside);
    // 60 x 0.02 = 1.2 s at one second per unit gives 1 + 1.2 = 2.2; the next 80 frames pass 2.4 s,
    // and the height stops at 3.4.
    Frames(60, 0.02f); // half of the 2.4 s
    EXPECT_NEAR(Height(), 2.2f, 0.1f);
    Frames(80, 0.02f);
    EXPECT_NEAR(Height(), 3.4f, 1e-4f);

    lift->Activate();
    EXPECT_TRUE(log.Contains("Cancelling"));
    EXPECT_FALSE(lift->RepulsorOn);
    // 240 x 0.02 = 4.8 s of the 9.6 s needed going down, so 3.4 - 1.2 = 2.2; 250 more frames make
    // 9.8 s and end at the volume's own height.
    Frames(240, 0.02f); // half of 4 x 2.4 s
    EXPECT_NEAR(Height(), 2.2f, 0.1f);
    Frames(250, 0.02f);
    EXPECT_NEAR(Height(), 1.0f, 1e-4f);
}

} // namespace
