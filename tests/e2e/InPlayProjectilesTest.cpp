// Magic projectiles in the sample game, played as a player plays it: Quick start, then the mouse to look round. A
// fireball that was in the air when level 0 was last left flies east along the start room's south wall behind the
// start, bursts on the room's east wall and is gone, its record free again.
#include "InPlay.h"

#include "creatures/MagicProjectile.h"
#include "creatures/SpellProp_Fireball.h"
#include "fixtures/SampleLevels.h"
#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr float kTile = 1.2f;
constexpr int kImpactItem = 459;

class InPlayProjectiles : public InPlay {
protected:
    static MagicProjectile* Flying() {
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            auto* mp = child->sceneObject().GetComponent<MagicProjectile>();
            if (mp && !child->sceneObject().pendingDestroy()) {
                return mp;
            }
        }
        return nullptr;
    }

    // Hit effects in the level's list within `range` of `at`.
    static int BurstsNear(glm::vec3 at, float range) {
        int n = 0;
        for (const ObjectLoaderInfo& r : GKEBase::CurrentObjectList()->objInfo) {
            const ObjectInteraction* obj = r.instance.get();
            if (r.InUseFlag == 1 && r.item_id == kImpactItem && obj &&
                glm::distance(obj->transform().position(), at) < range) {
                ++n;
            }
        }
        return n;
    }
};

} // namespace

TEST_F(InPlayProjectiles, aFireballInFlightCrossesTheStartRoomAndBurstsOnItsEastWall) {
    QuickStart();
    MagicProjectile* fireball = Flying();
    ASSERT_NE(fireball, nullptr) << "still in the air when play begins";
    ASSERT_NE(dynamic_cast<SpellProp_Fireball*>(fireball->spellprop.get()), nullptr) << "its set, by item id";
    EXPECT_EQ(fireball->ProjectileHeadingMajor(), MagicProjectile::EAST);
    const int layer = engine::Layers::NameToLayer("MagicProjectile");
    EXPECT_EQ(fireball->sceneObject().layer(), layer);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(layer, layer)) << "a volley does not burst on itself";
    const int slot = fireball->objInt()->objectloaderinfo->index;
    engine::Ref<engine::SceneObject> flying = &fireball->sceneObject();
    const glm::vec3 start = fireball->transform().position();
    EXPECT_LT(start.x, (sample::kFireballTileX + 1) * kTile);
    // The player turns round to watch it pass behind the start.
    for (int i = 0; i < 10; ++i) {
        MoveMouseBy({60.0f, 0.0f});
    }
    Step(40);
    ASSERT_TRUE(flying);
    EXPECT_NEAR(flying->transform().position().x, start.x + 1.0f * 3.5f, 0.1f) << "east, at 3.5 units a second";
    EXPECT_NEAR(flying->transform().position().z, start.z, 0.01f);
    const glm::vec2 passing = ScreenPointOf(flying->transform().position());
    EXPECT_TRUE(passing.x > 0.0f && passing.x < kWidth && passing.y > 0.0f && passing.y < kHeight)
        << "in view: " << passing.x << ", " << passing.y;
    EXPECT_TRUE(Picture("InPlayProjectiles_fireball_in_flight"));

    // And to the left, to see it reach the east wall.
    for (int i = 0; i < 3; ++i) {
        MoveMouseBy({-60.0f, 0.0f});
    }
    glm::vec3 last = flying->transform().position();
    for (int i = 0; i < 300 && flying; ++i) {
        last = flying->transform().position();
        Step();
    }
    ASSERT_FALSE(flying) << "burst";
    const float eastWall = (sample::kStartRoomX1 + 1) * kTile;
    EXPECT_NEAR(last.x, eastWall, 0.3f) << "at the east wall";
    EXPECT_EQ(GKEBase::CurrentObjectList()->objInfo[static_cast<size_t>(slot)].InUseFlag, 0) << "its record is free";
    EXPECT_GE(BurstsNear(last, 1.5f), 3) << "the fireball's bursts and the hit on the wall";
    const glm::vec2 onScreen = ScreenPointOf(last);
    EXPECT_TRUE(onScreen.x > 0.0f && onScreen.x < kWidth && onScreen.y > 0.0f && onScreen.y < kHeight)
        << "in view: " << onScreen.x << ", " << onScreen.y;
    EXPECT_TRUE(Picture("InPlayProjectiles_fireball_burst"));
    EXPECT_EQ(GKCharacter::Instance->CurVIT(), GKCharacter::Instance->MaxVIT()) << "it passed the player by";
}
