// The scripted traps of the sample game, played as a player plays it: Quick start and keys to walk. In the start
// room's south-west corner a move trigger sets off a camera trap: the view looks over the great hall for five
// seconds, and then comes back to the player's eyes. A jump trap (GK2's, which no sample level holds: the case lays
// one on the start room's floor as a GK2 level would hold it) throws the player who walks onto it up and forward.
#include "InPlay.h"

#include "core/GKEBase.h"
#include "fixtures/SampleLevels.h"
#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "traps/a_jump_trap.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"
#include "world/TileMap.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr float kTile = 1.2f;

class InPlayDoTraps : public InPlay {
protected:
    glm::vec3 Body() const { return GKCharacter::Instance->transform().position(); }
    static float Centre(int tile) { return static_cast<float>(tile) * kTile + 0.6f; }
};

} // namespace

TEST_F(InPlayDoTraps, theCornerOfTheStartRoomShowsTheHallThroughTheCameraTrapForFiveSeconds) {
    QuickStart();
    GKCharacter& player = *GKCharacter::Instance;
    engine::Camera* eyes = player.playerCam.get();
    ASSERT_NE(eyes, nullptr);
    ASSERT_EQ(engine::Camera::main(), eyes);

    // West along the room's south wall, then north into the corner.
    ASSERT_TRUE(HoldKeyUntil('a', 4.0f, [&] { return Body().x < Centre(sample::kCameraTriggerX) + 0.2f; }))
        << "stopped at x " << Body().x;
    ASSERT_TRUE(HoldKeyUntil('w', 6.0f, [&] { return engine::Camera::main() != eyes; }))
        << "no view at x " << Body().x << " z " << Body().z;
    Step(5);
    engine::Camera* view = engine::Camera::main();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(player.isRoaming);
    EXPECT_FALSE(eyes->enabled());
    EXPECT_NEAR(view->transform().position().z, Centre(sample::kCameraTrapY), kTile);
    EXPECT_TRUE(Picture("inplay_camera_trap_hall"));

    ASSERT_TRUE(HoldKeyUntil('s', 7.0f, [&] { return !player.isRoaming; })) << "the view never ended";
    Step(2);
    EXPECT_EQ(engine::Camera::main(), eyes);
    EXPECT_TRUE(eyes->enabled());
    bool trapLeft = false;
    for (const ObjectLoaderInfo& rec : GKEBase::CurrentObjectList()->objInfo) {
        trapLeft = trapLeft || (rec.isInUse() && rec.item_id == 387 && rec.quality == 2);
    }
    EXPECT_FALSE(trapLeft) << "a camera trap that fires once goes when its view ends";
}

TEST_F(InPlayDoTraps, aJumpTrapOnTheFloorThrowsThePlayerWhoWalksOntoItUpAndForward) {
    QuickStart();
    constexpr int kTrapX = sample::kStartTileX, kTrapY = sample::kStartTileY + 1;
    ObjectLoaderInfo* rec = ObjectLoader::newObject(402, 30, 0, 0, ObjectLoader::NO_OF_MOBILE);
    ASSERT_NE(rec, nullptr);
    rec->InUseFlag = 1;
    engine::SceneObject& object =
        GameWorldController::instance->sceneObject().scene().CreateObject(ObjectLoader::UniqueObjectName(*rec));
    object.transform().SetParent(&GameWorldController::DynamicObjectMarker()->transform(), false);
    object.transform().position(GKEBase::CurrentTileMap()->getTileVector(kTrapX, kTrapY) - glm::vec3(0.6f, 0, 0.6f));
    ObjectInteraction& obj = object.AddComponent<ObjectInteraction>();
    obj.item_id = 402;
    obj.quality = 30;
    obj.flags = 1;
    obj.objectloaderinfo = rec;
    rec->instance = &obj;
    object.AddComponent<engine::BoxCollider>();
    a_jump_trap& trap = object.AddComponent<a_jump_trap>();
    Step(2);

    const float floor = Body().y;
    float highest = floor;
    ASSERT_TRUE(HoldKeyUntil('w', 3.0f, [&] { return trap.Throwing(); })) << "never thrown at z " << Body().z;
    const float thrownAtZ = Body().z;
    for (int i = 0; i < 90; ++i) {
        Step(1);
        highest = std::max(highest, Body().y);
        if (i == 8) {
            EXPECT_TRUE(Picture("inplay_jump_trap_thrown"));
        }
    }
    EXPECT_GT(highest, floor + 0.3f) << "the throw lifts the player (the start room's ceiling stops him)";
    EXPECT_GT(Body().z, thrownAtZ) << "and carries him forward";
    EXPECT_FALSE(trap.Throwing()) << "the throw has faded";
}
