// The start room's wall button, played as a player plays it: Quick start, walk north to the button, E to free the
// pointer, F6 for the use mode and a click on it; its change-terrain trap lays tiles over the flagstones in front of
// it, which the level rebuilds after the frame.
#include "InPlay.h"

#include "fixtures/SampleLevels.h"
#include "objects/ButtonHandler.h"
#include "objects/ObjectInteraction.h"
#include "player/Character.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"
#include "world/TileMap.h"

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr float kTile = 1.2f;
constexpr int kUseModeKey = 287; // F6

class InPlayWallButtons : public InPlay {
protected:
    glm::vec3 Body() const { return GKCharacter::Instance->transform().position(); }
    static float Centre(int tile) { return static_cast<float>(tile) * kTile + 0.6f; }

    static ObjectInteraction* Button() {
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            auto* obj = child->sceneObject().GetComponent<ObjectInteraction>();
            if (obj && obj->GetComponent<ButtonHandler>() && obj->ObjectTileX == sample::kWallButtonX &&
                obj->ObjectTileY == sample::kWallButtonY) {
                return obj;
            }
        }
        return nullptr;
    }
    static TileInfo& Tile(int x, int y) { return GKClass::CurrentTileMap()->Tiles[x][y]; }
};

} // namespace

TEST_F(InPlayWallButtons, theStartRoomsButtonLaysTilesOverTheFlagstonesInFrontOfIt) {
    QuickStart();
    ObjectInteraction* button = Button();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->item_id, 368) << "off at the start";
    std::vector<engine::Ref<engine::SceneObject>> oldPieces;
    for (int i = 0; i < sample::kTerrainAreaWidth; ++i) {
        const int x = sample::kTerrainAreaX + i;
        ASSERT_NE(Tile(x, sample::kTerrainAreaY).floorTexture(), sample::kTerrainAreaFloor);
        oldPieces.emplace_back(GameWorldController::FindTile(x, sample::kTerrainAreaY, TileMap::SURFACE_FLOOR));
        ASSERT_TRUE(oldPieces.back());
    }

    // East to the button's tile and north up to the wall it hangs on.
    ASSERT_TRUE(HoldKeyUntil('d', 3.0f, [&] { return Body().x > Centre(sample::kWallButtonX) - 0.05f; }));
    ASSERT_TRUE(HoldKeyUntil('w', 4.0f, [&] { return Body().z > Centre(sample::kWallButtonY - 1); }))
        << "stopped at x " << Body().x << " z " << Body().z;
    Key('e');
    Key(kUseModeKey);
    ASSERT_EQ(Character::InteractionMode, Character::InteractionModeUse);
    ClickAt(ScreenPointOf(button->transform().position() + glm::vec3(0.0f, 0.08f, 0.0f)));
    EXPECT_EQ(button->item_id, 376) << "pressed: on";
    Step(5);

    for (int i = 0; i < sample::kTerrainAreaWidth; ++i) {
        const int x = sample::kTerrainAreaX + i;
        SCOPED_TRACE(x);
        EXPECT_EQ(Tile(x, sample::kTerrainAreaY).floorTexture(), sample::kTerrainAreaFloor);
        EXPECT_FALSE(oldPieces[static_cast<size_t>(i)]) << "the old floor piece went";
        EXPECT_NE(GameWorldController::FindTile(x, sample::kTerrainAreaY, TileMap::SURFACE_FLOOR), nullptr)
            << "rebuilt after the frame";
    }
    EXPECT_FALSE(GameWorldController::WorldReRenderPending);

    // A step back south and a look down at the new floor.
    const glm::vec3 atButton = Body();
    ASSERT_TRUE(HoldKeyUntil('s', 3.0f, [&] { return Body().z < Centre(sample::kTerrainAreaY - 1); }))
        << "from " << atButton.x << " " << atButton.y << " " << atButton.z << " to " << Body().x << " " << Body().y
        << " " << Body().z;
    Key('e');
    for (int i = 0; i < 3; ++i) {
        MoveMouseBy({0.0f, -40.0f});
    }
    Step(2);
    EXPECT_TRUE(Picture("inplay_wall_button_tiles_laid"));
}
