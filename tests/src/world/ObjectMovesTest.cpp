/*
 * Moves objects between a loaded level and the player's inventory and checks what follows for the
 * level record, the parent marker, the layer, the events and the conversation's object list. The
 * fixture writes a two-level archive and wires up a player, but leaves loading to the tests. Each
 * test therefore calls SwitchLevel(0) before it touches a record or moves an object. Control then
 * goes through Pickup, MoveToInventory, MoveToWorld or a second SwitchLevel.
 */
#include "world/GameWorldController.h"

#include "EngineTest.h"
#include "LevelWorld.h"
#include "TestSupport.h"
#include "WorldTestSupport.h"
#include "conversation/ConversationVM.h"
#include "objects/ObjectInteraction.h"
#include "objects/object_base.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/ObjectLoader.h"
#include "world/ObjectLoaderInfo.h"
#include "world/TileMap.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using fixtures::LevelArchiveWriter;
using fixtures::LevelBlockBuilder;
using namespace Hollowmark;
using world_test::LevelWorld;
using LevelGame = LevelBlockBuilder::Game;

namespace {

constexpr int Stone = 215;

// Remembers the hand-over and level events it hears.
class Listener : public object_base {
public:
    void MoveToWorldEvent() override { events.push_back("world"); }
    void MoveToInventoryEvent() override { events.push_back("inventory"); }
    void InventoryEventOnLevelExit() override { events.push_back("exit"); }
    void InventoryEventOnLevelEnter() override { events.push_back("enter"); }
    std::vector<std::string> events;
};

// Replaces the rebuild with a counter, so a test can tell how often hand-overs asked for one.
class CountingConversation : public ConversationVM {
public:
    void BuildObjectList() override { ++rebuilt; }
    int rebuilt = 0;
};

// Two levels with a room from (10, 10) to (20, 20); level 0 holds a stone at record 300 on tile (12, 13).
LevelArchiveWriter Levels() {
    LevelArchiveWriter ark(LevelGame::GK1);
    for (int level : {0, 1}) {
        LevelBlockBuilder b;
        for (int x = 10; x <= 20; ++x) {
            for (int y = 10; y <= 20; ++y) {
                b.SetTile(x, y, {.type = TileMap::TILE_OPEN, .floorHeight = 4, .wallTexture = 1});
            }
        }
        if (level == 0) {
            // Tile (12, 13) is set again with the room's own floor and wall values, so the link to
            // record 300 is its only difference.
            b.SetTile(12, 13, {.type = TileMap::TILE_OPEN, .floorHeight = 4, .wallTexture = 1, .firstObject = 300});
            b.SetRecord(300, {.item_id = Stone, .zpos = 16, .ypos = 3, .xpos = 3, .quality = 40});
        }
        ark.SetLevel(level, b);
    }
    return ark;
}

class ObjectMoves : public EngineTest {
protected:
    ObjectMoves() : w(Scene(), GKClass::GAME_GK1) {
        world_test::UseItemTypes({{Stone, ObjectInteraction::CLUTTER}});
        inventory = &w.player.AddComponent<PlayerInventory>();
        w.player.AddComponent<Container>();
        player = w.player.GetComponent<GKCharacter>();
        player->playerInventory = inventory;
        player->enabled(false);
        w.WriteArchive(Levels());
        w.world.bGenNavMeshes = false;
    }
    // Looks the list up anew on each call, so it follows the level that is loaded; the caller must
    // pass an index inside the list.
    ObjectLoaderInfo* Records(int index) { return &GKEBase::CurrentObjectList()->objInfo[static_cast<size_t>(index)]; }

    LevelWorld w;
    PlayerInventory* inventory = nullptr;
    GKCharacter* player = nullptr;
};

TEST_F(ObjectMoves, aStonePickedUpFromTheLevelAndDroppedAgainTakesAFreshRecordOnItsNewTile) {
    ASSERT_TRUE(w.world.SwitchLevel(0));
    // The reference stays on the slot itself, so the checks after the pickup see what the stone
    // left behind there.
    ObjectLoaderInfo& first = *Records(300);
    ASSERT_TRUE(first.instance);
    ObjectInteraction& stone = *first.instance;
    const int layer = stone.sceneObject().layer();
    EXPECT_EQ(&stone.transform().parent()->sceneObject(), w.world._ObjectMarker.get());

    // Picking up frees the record by clearing its use flag and instance, while the old item_id
    // stays in the slot.
    player->Pickup(stone, *inventory);
    EXPECT_EQ(&stone.transform().parent()->sceneObject(), w.world.InventoryMarker.get());
    EXPECT_EQ(first.InUseFlag, 0);
    EXPECT_EQ(first.instance.get(), nullptr);
    EXPECT_EQ(first.item_id, Stone);

    stone.transform().SetParent(&w.world._ObjectMarker->transform());
    // The position must be set before MoveToWorld, which works out the tile from it. With tiles
    // 1.2 wide, x is 18.6 and lies halfway across tile 15, giving xpos 3; z is 19.5 and lies a
    // quarter into tile 16, giving ypos 1.
    stone.transform().position({15 * 1.2f + 0.6f, 0.6f, 16 * 1.2f + 0.3f});
    GameWorldController::MoveToWorld(stone);
    ASSERT_NE(stone.objectloaderinfo, nullptr);
    const ObjectLoaderInfo& now = *stone.objectloaderinfo;
    EXPECT_EQ(now.index, 300) << "the first free static record, the one it left";
    EXPECT_EQ(Records(300), &now);
    EXPECT_EQ(now.InUseFlag, 1);
    EXPECT_EQ(now.instance.get(), &stone);
    EXPECT_EQ(now.item_id, Stone);
    EXPECT_EQ(now.quality, 40);
    EXPECT_EQ(now.ObjectTileX, 15);
    EXPECT_EQ(now.ObjectTileY, 16);
    EXPECT_EQ(now.xpos, 3);
    EXPECT_EQ(now.ypos, 1);
    EXPECT_EQ(&stone.transform().parent()->sceneObject(), w.world._ObjectMarker.get());
    EXPECT_EQ(stone.sceneObject().layer(), layer);
}

TEST_F(ObjectMoves, carriedObjectsHearTheyLeaveOneLevelAndEnterTheNext) {
    ASSERT_TRUE(w.world.SwitchLevel(0));
    engine::SceneObject& lamp = w.Carry("lamp");
    lamp.AddComponent<ObjectInteraction>();
    // Added after level 0 has loaded, so it hears just the second switch: exit for level 0, then
    // enter for level 1.
    Listener& listener = lamp.AddComponent<Listener>();
    ASSERT_TRUE(w.world.SwitchLevel(1));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"exit", "enter"}));
}

TEST_F(ObjectMoves, handOversDuringAConversationRebuildItsObjectList) {
    ASSERT_TRUE(w.world.SwitchLevel(0));
    auto& conversation = Scene().CreateObject("Conversation").AddComponent<CountingConversation>();
    ConversationVM::InConversation = true;
    ObjectInteraction& stone = *Records(300)->instance;
    stone.transform().SetParent(&w.world.InventoryMarker->transform());
    GameWorldController::MoveToInventory(stone);
    EXPECT_EQ(conversation.rebuilt, 1);
    // Capturing starts here so that the log covers the move to the world, whose warning ends with
    // the object's name.
    testing_support::LogCapture log;
    GameWorldController::MoveToWorld(stone);
    EXPECT_EQ(conversation.rebuilt, 2);
    EXPECT_TRUE(log.Contains("Use of MoveToWorld in conversation. Review usage to avoid object list corruption! " +
                             stone.sceneObject().name()));
}

} // namespace
