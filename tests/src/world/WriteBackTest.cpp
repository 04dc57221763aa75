/*
 * Plays small GK1 levels in a LevelWorld, changes objects as play would, and checks what the
 * write-back leaves in the object records. Records refer to each other by index: a tile's head and
 * each `next` form a chain ended by 0, and a container's `link` leads to its contents. Two tests
 * call the list update directly, one goes through level switches, and the last checks the list of
 * carried objects, which counts positions from 1.
 */
#include "world/ObjectLoader.h"

#include "EngineTest.h"
#include "LevelWorld.h"
#include "TestSupport.h"
#include "WorldTestSupport.h"
#include "core/GKClass.h"
#include "objects/ObjectInteraction.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/TileMap.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

using fixtures::LevelArchiveWriter;
using fixtures::LevelBlockBuilder;
using Hollowmark::Container;
using Hollowmark::GKClass;
using Hollowmark::ObjectInteraction;
using Hollowmark::ObjectLoader;
using Hollowmark::ObjectLoaderInfo;
using Hollowmark::TileMap;
using world_test::LevelWorld;
using Game = LevelBlockBuilder::Game;

namespace {

// The ids mean nothing by themselves; the fixture gives each its item type.
constexpr int kSword = 10, kChest = 20, kLock = 21, kGem = 30;

// An open square of 11 by 11 tiles, so objects placed from 10 to 20 on both axes stand on floor.
LevelBlockBuilder Room() {
    LevelBlockBuilder b;
    for (int x = 10; x <= 20; ++x) {
        for (int y = 10; y <= 20; ++y) {
            b.SetTile(x, y, {.type = TileMap::TILE_OPEN, .floorHeight = 2, .wallTexture = 1});
        }
    }
    return b;
}

// The centre of a tile 1.2 units wide; the tile's y runs along the scene's z. For (18, 11) this
// gives x = 22.2 and z = 13.8, and 22.2 / 1.2 = 18.5 cuts down to 18 again.
glm::vec3 OnTile(int x, int y) {
    return {x * 1.2f + 0.6f, 0.3f, y * 1.2f + 0.6f};
}

// The record indices of a tile's chain, first to last.
std::vector<int> Chain(const TileMap& map, const ObjectLoader& list, int x, int y) {
    std::vector<int> chain;
    // The limit of 16 ends the walk if a faulty chain runs in a circle, so a test fails instead of
    // hanging.
    for (int i = map.Tiles[x][y].indexObjectList; i != 0 && chain.size() < 16; i = list.objInfo[i].next) {
        chain.push_back(i);
    }
    return chain;
}

class WriteBack : public EngineTest {
protected:
    // LevelWorld comes first: this fixture is not a WorldTest, and UseItemTypes needs a world
    // controller to be there.
    WriteBack() : w(Scene(), GKClass::GAME_GK1) {
        world_test::UseItemTypes({{kSword, ObjectInteraction::WEAPON},
                                  {kChest, ObjectInteraction::CONTAINER},
                                  {kLock, ObjectInteraction::LOCK},
                                  {kGem, ObjectInteraction::TREASURE}});
        w.world.bGenNavMeshes = false; // no navigation surfaces: the frames stay short
    }
    // Looks the object up in level 0's list at each call, so after a switch it gives the current
    // one. It is null when the record has no object in the scene.
    ObjectInteraction* At(int index) { return w.world.objectList[0]->objInfo[index].instance.get(); }
    LevelWorld w;
};

} // namespace

TEST_F(WriteBack, tileChainsRunInRisingIndexOrderAndContainersChainTheirLockThenTheirSlots) {
    LevelBlockBuilder b = Room();
    b.SetTile(12, 12, {.type = TileMap::TILE_OPEN, .floorHeight = 2, .wallTexture = 1, .firstObject = 700});
    // Stored as 700 then 300, against the rising order, so an update that merely kept the old
    // chain would be noticed.
    b.SetRecord(700, {.item_id = kSword, .next = 300});
    b.SetRecord(300, {.item_id = kSword});
    b.SetTile(15, 15, {.type = TileMap::TILE_OPEN, .floorHeight = 2, .wallTexture = 1, .firstObject = 400});
    b.SetRecord(400, {.item_id = kChest});
    b.SetRecord(401, {.item_id = kLock});
    b.SetRecord(402, {.item_id = kGem});
    b.SetRecord(403, {.item_id = kGem});
    w.WriteArchive(LevelArchiveWriter(Game::GK1).SetLevel(0, b));
    ASSERT_TRUE(w.world.SwitchLevel(0));

    ObjectInteraction* chest = At(400);
    ASSERT_TRUE(chest && At(402) && At(403));
    Container* cn = chest->sceneObject().GetComponent<Container>();
    ASSERT_NE(cn, nullptr);
    cn->LockObject = 401;
    // Slot order runs against index order here, which shows which of the two the chain follows:
    // link 401, then 403 from slot 0, then 402 from slot 1.
    cn->AddItemToContainer(At(403), 0);
    cn->AddItemToContainer(At(402), 1);
    for (int gem : {402, 403}) {
        // 118.8 / 1.2 is 99, a tile past the 64 by 64 map, so the gems join no tile's chain.
        At(gem)->transform().localPosition({118.8f, 5.0f, 118.8f}); // the storage area of contents
    }

    ObjectLoader& list = *w.world.objectList[0];
    ObjectLoader::UpdateObjectList(w.world.Tilemaps[0].get(), &list);
    const TileMap& map = *w.world.Tilemaps[0];
    EXPECT_EQ(Chain(map, list, 12, 12), (std::vector<int>{300, 700}));
    EXPECT_EQ(At(300)->next, 700) << "the component holds the chain too";
    EXPECT_EQ(list.objInfo[400].link, 401);
    EXPECT_EQ(list.objInfo[401].next, 403);
    EXPECT_EQ(list.objInfo[403].next, 402);
    EXPECT_EQ(list.objInfo[402].next, 0);
    EXPECT_EQ(Chain(map, list, 15, 15), (std::vector<int>{400}));
}

TEST_F(WriteBack, afterASwitchAwayAndBackMovedDroppedAndContaineredObjectsAreWherePlayLeftThem) {
    LevelBlockBuilder b = Room();
    b.SetTile(12, 12, {.type = TileMap::TILE_OPEN, .floorHeight = 2, .wallTexture = 1, .firstObject = 300});
    b.SetRecord(300, {.item_id = kSword, .next = 301});
    b.SetRecord(301, {.item_id = kGem});
    b.SetTile(14, 14, {.type = TileMap::TILE_OPEN, .floorHeight = 2, .wallTexture = 1, .firstObject = 310});
    b.SetRecord(310, {.item_id = kChest});
    // The free records, mobile then static, must not be in use above. The dropped gem takes its
    // record from them.
    b.SetFreeLists({2, 3}, {500, 501});
    w.WriteArchive(LevelArchiveWriter(Game::GK1).SetLevel(0, b).SetLevel(1, Room()));
    ASSERT_TRUE(w.world.SwitchLevel(0));

    // Moved: the sword to (18, 11). Containered: the gem into the chest. Dropped: a new gem on (16, 17).
    At(300)->transform().localPosition(OnTile(18, 11));
    ObjectInteraction* gem = At(301);
    gem->transform().localPosition({118.8f, 5.0f, 118.8f});
    At(310)->sceneObject().GetComponent<Container>()->AddItemToContainer(gem, 0);
    auto& dropped = Scene().CreateObject("dropped_gem", w.world._ObjectMarker.get());
    auto& droppedInt = dropped.AddComponent<ObjectInteraction>();
    droppedInt.item_id = kGem;
    dropped.transform().localPosition(OnTile(16, 17));
    const int droppedIndex = ObjectLoader::AssignObjectToList(droppedInt);
    // Indices below 256 are the mobile records, so the gem must have been given a static one.
    ASSERT_GE(droppedIndex, 256);

    // Leaving level 0 writes play's changes into its records, and coming back builds the level
    // from them. The list, map and objects are looked up again afterwards instead of being kept
    // across the switches.
    ASSERT_TRUE(w.world.SwitchLevel(1));
    ASSERT_TRUE(w.world.SwitchLevel(0));
    const ObjectLoader& list = *w.world.objectList[0];
    const TileMap& map = *w.world.Tilemaps[0];
    EXPECT_TRUE(Chain(map, list, 12, 12).empty());
    EXPECT_EQ(Chain(map, list, 18, 11), (std::vector<int>{300}));
    EXPECT_EQ(Chain(map, list, 16, 17), (std::vector<int>{droppedIndex}));
    EXPECT_EQ(list.objInfo[droppedIndex].item_id, kGem);
    EXPECT_EQ(list.objInfo[310].link, 301) << "the gem is the chest's first content";
    EXPECT_EQ(list.objInfo[301].ObjectTileX, TileMap::ObjectStorageTile);
    ASSERT_NE(At(300), nullptr);
    EXPECT_EQ(static_cast<int>(At(300)->transform().localPosition().x / 1.2f), 18);
    EXPECT_EQ(static_cast<int>(At(300)->transform().localPosition().z / 1.2f), 11);
}

TEST_F(WriteBack, freeListsHoldExactlyTheFreeRecordsAndGk2ClearsThem) {
    for (const std::string& game : {GKClass::GAME_GK1, GKClass::GAME_GK2}) {
        GKClass::_RES = game;
        Hollowmark::GKEBase::_RES = game;
        ObjectLoader list;
        list.objInfo.resize(ObjectLoader::NO_OF_RECORDS);
        for (int i = 0; i < ObjectLoader::NO_OF_RECORDS; ++i) {
            list.objInfo[i].InUseFlag = 1;
            // Objects in storage belong to no tile chain, so the update below can do without a
            // map.
            list.objInfo[i].ObjectTileX = TileMap::ObjectStorageTile;
        }
        list.objInfo[500].InUseFlag = 0;
        list.objInfo[500].item_id = kSword;
        ObjectLoader::UpdateObjectList(nullptr, &list);
        // The count is the index of the last free entry, so a single free record also gives 0.
        // Record 500 is that one entry in the static list.
        EXPECT_EQ(list.NoOfFreeMobile, 0) << "no free mobile record counts as 0, like one";
        EXPECT_EQ(list.NoOfFreeStatic, 0);
        EXPECT_EQ(list.FreeStaticList[0], 500);
        EXPECT_EQ(list.objInfo[500].item_id, game == GKClass::GAME_GK2 ? 0 : kSword) << game;
    }
}

TEST_F(WriteBack, theInventoryListPutsTheSlotsFirstAndLinksContainersByPosition) {
    auto& body = w.player;
    auto& backpack = body.AddComponent<Container>();
    auto& inv = body.AddComponent<Hollowmark::PlayerInventory>();
    // UpdateInventoryObjectList is given no inventory, so it has to be reachable through the
    // character instance.
    Hollowmark::GKCharacter::Instance->playerInventory = &inv;
    inv.playerContainer = &backpack;
    const auto carried = [this](const std::string& name, int item) -> ObjectInteraction& {
        auto& o = w.Carry(name).AddComponent<ObjectInteraction>();
        o.item_id = item;
        return o;
    };
    // The carrying order differs from the expected list on purpose: helm and hand come last here
    // and first there.
    ObjectInteraction& loose = carried("loose", kGem);
    ObjectInteraction& bag = carried("bag", kChest);
    ObjectInteraction& inBag = carried("inBag", kGem);
    ObjectInteraction& helm = carried("helm", kSword);
    ObjectInteraction& hand = carried("hand", kSword);
    auto& bagSlots = bag.sceneObject().AddComponent<Container>();
    bagSlots.AddItemToContainer(&inBag, 3);
    inv.SetObjectAtSlot(0, &helm);
    inv.SetObjectAtSlot(7, &hand);
    backpack.AddItemToContainer(&bag, 0);

    int count = 0;
    const std::vector<std::string> names = ObjectLoader::UpdateInventoryObjectList(count);
    // Helm and hand come from the inventory slots and bag from the backpack; loose and inBag
    // follow in carrying order.
    EXPECT_EQ(names, (std::vector<std::string>{"helm", "hand", "bag", "loose", "inBag"}));
    EXPECT_EQ(count, 5);
    EXPECT_EQ(helm.next, 2);
    EXPECT_EQ(hand.next, 3);
    EXPECT_EQ(bag.next, 0);
    // The link is a position in the list, not a slot: inBag sits in slot 3 but is fifth in the
    // list.
    EXPECT_EQ(bag.link, 5);
    EXPECT_EQ(inBag.next, 0);
    EXPECT_EQ(loose.next, 0);
}
