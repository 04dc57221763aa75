// The scripted traps of the sample game, played as a player plays it: Quick start and keys to walk. In the start
// room's south-west corner a move trigger sets off a camera trap: the view looks over the great hall for five
// seconds, and then comes back to the player's eyes.
#include "InPlay.h"

#include "fixtures/SampleLevels.h"
#include "core/GKEBase.h"
#include "player/GKCharacter.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"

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
