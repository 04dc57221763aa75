// The sample game's sack on level 0: filled from its chain when the level is built, carried into the backpack,
// opened into the backpack view, and handed back to the level with its contents chained behind it.
#include "EngineTest.h"
#include "core/GameModel.h"
#include "fixtures/SampleLevels.h"
#include "objects/ObjectInteraction.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

// Checks that an object's two representations stay in step: the scene object with its slots, and
// the level record with its link fields. The fixture builds the level and finds the sack through
// its record. The single test then moves that sack through hand, backpack slot, open view and
// level, each step relying on the state the previous one left.
constexpr int SackId = 128, AppleId = 179, BreadId = 177, CoinsId = 160;

class SampleContainers : public EngineTest {
protected:
    void SetUp() override {
        GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
        GameScene::Build(Scene());
        Frames(1);
        GameWorldController& world = *GameWorldController::instance;
        world.AtMainMenu = false;
        ASSERT_TRUE(world.SwitchLevel(0, sample::kStartTileX, sample::kStartTileY));
        Frames(2, 0.02f);
        // Only a record in use and with a live scene object qualifies, since the item id may also
        // stand in a free record.
        for (ObjectLoaderInfo& record : GKEBase::CurrentObjectList()->objInfo) {
            if (record.InUseFlag == 1 && record.item_id == SackId && record.instance) {
                sack = record.instance.get();
            }
        }
        ASSERT_NE(sack, nullptr);
        cn = sack->GetComponent<Container>();
        ASSERT_NE(cn, nullptr);
    }

    ObjectInteraction* sack = nullptr;
    Container* cn = nullptr;
};

} // namespace

TEST_F(SampleContainers, theSackGoesIntoTheBackpackOpensAndReturnsToTheLevelWithItsContents) {
    ASSERT_EQ(cn->items.size(), 11u) << "the container table's capacity of 10, plus one";
    ASSERT_EQ(cn->CountItems(), 3);
    EXPECT_EQ(cn->GetItemAt(0)->item_id, AppleId);
    EXPECT_EQ(cn->GetItemAt(1)->item_id, BreadId);
    EXPECT_EQ(cn->GetItemAt(2)->item_id, CoinsId);
    EXPECT_EQ(cn->GetItemAt(2)->GetQty(), 25);

    GKCharacter& player = *GKCharacter::Instance;
    PlayerInventory& inventory = *player.playerInventory;
    GameWorldController& world = *GameWorldController::instance;
    player.Pickup(*sack, inventory);
    EXPECT_EQ(inventory.ObjectInHand(), sack);
    // Picking up the sack must take its contents along: they hang under the inventory marker, and
    // their level records are released.
    for (int i = 0; i < 3; ++i) {
        ObjectInteraction& item = *cn->GetItemAt(i);
        EXPECT_EQ(&item.transform().parent()->sceneObject(), world.InventoryMarker.get());
        EXPECT_EQ(item.objectloaderinfo->InUseFlag, 0);
    }

    inventory.SetObjectAtSlot(11, sack);
    inventory.ObjectInHand(nullptr);
    EXPECT_EQ(inventory.playerContainer->GetItemAt(0), sack);
    cn->OpenContainer();
    EXPECT_EQ(inventory.currentContainer.get(), cn);
    EXPECT_EQ(cn->ContainerParent.get(), inventory.playerContainer.get());
    // With the sack open, slot 11 + i shows its item i, so the coins at index 2 are in slot 13 and
    // slot 14 is empty.
    EXPECT_EQ(inventory.GetObjectAtSlot(11)->item_id, AppleId);
    EXPECT_EQ(inventory.GetObjectAtSlot(13)->item_id, CoinsId);
    EXPECT_EQ(inventory.GetObjectAtSlot(14), nullptr);

    // The view is closed by hand, so that the backpack is the current container again when the
    // sack is removed from it.
    inventory.currentContainer = inventory.playerContainer;
    cn->isOpenOnPanel = false;
    ASSERT_TRUE(inventory.RemoveItem(sack));
    Container::SetItemsParent(*cn, &world._ObjectMarker->transform());
    GameWorldController::MoveToWorld(*sack);
    const std::vector<ObjectLoaderInfo>& records = GKEBase::CurrentObjectList()->objInfo;
    const ObjectLoaderInfo& head = *sack->objectloaderinfo;
    EXPECT_EQ(head.InUseFlag, 1);
    // The head's link names the first content record, and each record's next names the following
    // one; 0 ends the chain.
    int link = head.link;
    for (int id : {AppleId, BreadId, CoinsId}) {
        ASSERT_GT(link, 0);
        const ObjectLoaderInfo& r = records[static_cast<size_t>(link)];
        EXPECT_EQ(r.item_id, id);
        EXPECT_EQ(r.InUseFlag, 1);
        // This compares addresses, so the list must be held by reference; a copy would fail here.
        EXPECT_EQ(r.instance->objectloaderinfo, &r);
        link = r.next;
    }
    EXPECT_EQ(link, 0);
}
