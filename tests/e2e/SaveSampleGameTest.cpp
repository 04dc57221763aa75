// Saving and restoring on a copy of the sample game, headless: the player picks up the shield of the start room
// and puts it in the backpack, moves the door key and walks on, saves into slot 1, changes all three, and the
// restore puts each back where the save found it.
#include "SampleCopyTest.h"
#include "core/GameModel.h"
#include "fixtures/GameFolder.h"
#include "fixtures/SampleLevels.h"
#include "objects/ObjectInteraction.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "player/SaveFolder.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr float kTile = 1.2f;

class SaveSampleGame : public SampleCopyTest {
protected:
    SaveSampleGame() : SampleCopyTest("hm_save_e2e_") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EnterLevel0());
        player = GKCharacter::Instance;
        inventory = player->playerInventory.get();
    }
    // The first object of a tile's chain whose item id is `item`.
    ObjectInteraction* OnTile(int x, int y, int item) const {
        const ObjectLoader& list = *world->objectList[0];
        for (int i = world->Tilemaps[0]->Tiles[x][y].indexObjectList, n = 0; i != 0 && n < 64; ++n) {
            const ObjectLoaderInfo& rec = list.objInfo[static_cast<size_t>(i)];
            if (item < 0 || rec.item_id == item) {
                return rec.instance.get();
            }
            i = rec.next;
        }
        return nullptr;
    }
    static glm::vec3 Centre(int x, int y, float height) { return {x * kTile + 0.6f, height, y * kTile + 0.6f}; }

    GKCharacter* player = nullptr;
    PlayerInventory* inventory = nullptr;
};

} // namespace

TEST_F(SaveSampleGame, aRestoreFindsThePickedUpShieldTheMovedKeyAndThePlayerWhereTheSaveLeftThem) {
    ObjectInteraction* shield = OnTile(sample::kShieldTileX, sample::kShieldTileY, sample::kShieldItem);
    ObjectInteraction* key = OnTile(sample::kDoorKeyTileX, sample::kDoorKeyTileY, -1);
    ASSERT_TRUE(shield && key);
    const int keyItem = key->item_id;
    player->Pickup(*shield, *inventory);
    inventory->ObjectInHand(nullptr);
    inventory->SetObjectAtSlot(PlayerInventory::FirstBackPackSlot, shield);
    const glm::vec3 keyAt = key->transform().localPosition();
    key->transform().localPosition(Centre(30, 3, keyAt.y));
    const glm::vec3 saved = Centre(33, 5, player->transform().position().y);
    player->transform().position(saved);
    Frames(1);

    ASSERT_TRUE(SaveFolder::SaveToSlot(0, ""));
    const std::string name = SaveFolder::ReadDesc(1);
    EXPECT_EQ(name.rfind("Outcast ", 0), 0u) << name;

    // Play goes on: the shield leaves the backpack for the world, the key moves again, the player walks off.
    inventory->RemoveItem(shield);
    GameWorldController::MoveToWorld(*shield);
    key->transform().localPosition(Centre(31, 5, keyAt.y));
    player->transform().position(Centre(30, 2, saved.y));
    Frames(1);

    ASSERT_TRUE(SaveFolder::RestoreFromSlot(0, name));
    Frames(2);
    ObjectInteraction* cell = inventory->playerContainer->GetItemAt(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->item_id, sample::kShieldItem);
    EXPECT_EQ(cell->transform().parent(), &world->InventoryMarker->transform());
    EXPECT_NE(OnTile(30, 3, keyItem), nullptr) << "the key lies where it was saved";
    EXPECT_EQ(OnTile(31, 5, keyItem), nullptr);
    EXPECT_EQ(OnTile(sample::kShieldTileX, sample::kShieldTileY, sample::kShieldItem), nullptr);
    EXPECT_NEAR(player->transform().position().x, saved.x, 0.01f);
    EXPECT_NEAR(player->transform().position().z, saved.z, 0.01f);
    EXPECT_EQ(world->LevelNo, 0);
}
