/*
 * Exercises containers, the paper doll, armour, lights and the passage of objects between the
 * level and the inventory. The fixture fills the object tables by hand, and the tests then write a
 * record, make a scene object from it and drive the container, inventory or world controller.
 * Results are read back from slots, message text, the log, and the records that list the level's
 * objects. Much of the state is static or shared, such as the game variant and the property hook,
 * so the fixture sets it again before every test.
 */
#include "player/PlayerInventory.h"

#include "TestSupport.h"
#include "core/ObjectDatLoader.h"
#include "objects/Armour.h"
#include "objects/LightSource.h"
#include "objects/ObjectServices.h"
#include "objects/container_obj.h"
#include "player/Container.h"
#include "player/Skills.h"
#include "src/objects/ObjectTestSupport.h"
#include "traps/trigger_base.h"
#include "world/LevelSwitchServices.h"
#include "world/ObjectLoaderInfo.h"
#include "world/TileMap.h"

#include "engine/core/Random.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

using namespace Hollowmark;
using objects_test::ObjectTest;

namespace {

using OI = ObjectInteraction;

constexpr int Sack = 128;   // a container with a row in the container table
constexpr int Box = 130;    // another one
constexpr int Rune = 232;   // item type RUNE
constexpr int Potion = 187; // POTIONS
constexpr int Arrow = 18;   // AMMO
constexpr int Scroll = 237; // SCROLL
constexpr int Book = 230;   // BOOK
constexpr int MagicScr = 238;
constexpr int Map = 239;
constexpr int Bread = 176; // FOOD
constexpr int Stone = 215; // CLUTTER
constexpr int Lock = 271;  // LOCK
constexpr int PickTrigger = 420;
constexpr int HelmId = 33;
constexpr int Torch = 148; // a lit light
constexpr int Anvil = 290;

// Remembers which events reached it, in order.
class Recorder : public object_base {
public:
    // The three slot handlers return true, reporting the event as handled. The text they store
    // includes the slot, so a test can tell which slot an event came from as well as its kind.
    bool EquipEvent(int16_t slot) override {
        events.push_back("equip " + std::to_string(slot));
        return true;
    }
    bool UnEquipEvent(int16_t slot) override {
        events.push_back("unequip " + std::to_string(slot));
        return true;
    }
    bool PutItemAwayEvent(int16_t slot) override {
        events.push_back("away " + std::to_string(slot));
        return true;
    }
    void MoveToWorldEvent() override { events.push_back("world"); }
    void MoveToInventoryEvent() override { events.push_back("inventory"); }
    void InventoryEventOnLevelExit() override { events.push_back("exit"); }
    void InventoryEventOnLevelEnter() override { events.push_back("enter"); }
    std::vector<std::string> events;
};

// Counts its activations and keeps the last source, so a test can check both that a trigger went
// off exactly once and which scene object set it off.
class FiringTrigger : public trigger_base {
public:
    bool Activate(engine::SceneObject* src) override {
        ++fired;
        source = src;
        return true;
    }
    int fired = 0;
    engine::SceneObject* source = nullptr;
};

// Armour with the protection and durability a test gives it.
class TestArmour : public Armour {
public:
    int16_t Protection() override { return protection; }
    int16_t getDurability() override { return durability; }
    int16_t protection = 0;
    int16_t durability = 0;
};

class InventoryTest : public ObjectTest {
protected:
    InventoryTest() {
        // The game variant is static, and some tests below switch it to GK2. Setting it here gives
        // each test GK1 to start with, whatever the one before it left behind.
        GKEBase::_RES = GKEBase::GAME_GK1;
        const std::map<int, int> types{{Sack, OI::CONTAINER},
                                       {Box, OI::CONTAINER},
                                       {Rune, OI::RUNE},
                                       {Potion, OI::POTIONS},
                                       {Arrow, OI::AMMO},
                                       {Scroll, OI::SCROLL},
                                       {Book, OI::BOOK},
                                       {MagicScr, OI::MAGICSCROLL},
                                       {Map, OI::MAP},
                                       {Bread, OI::FOOD},
                                       {Stone, OI::CLUTTER},
                                       {Lock, OI::LOCK},
                                       {PickTrigger, OI::A_PICK_UP_TRIGGER},
                                       {HelmId, OI::HELM},
                                       {Torch, OI::LIGHT},
                                       {Anvil, OI::ANVIL}};
        for (const auto& [id, type] : types) {
            Row(id, type);
        }
        String(1, StringController::str_that_item_does_not_fit_, "That item does not fit.");
        String(4, Box, "a_box&boxes");
        // The hook looks up `mass` at the time of the call, so a test may fill the map after
        // construction. An id without an entry weighs 0, which keeps weight out of the tests that
        // are about something else. Masses are in tenths: 55 weighs 5.5.
        ObjectServices::CommonObject = [this](int id) {
            ObjectServices::CommonProperties p;
            p.FlagCanBePickedUp = 1;
            const auto it = mass.find(id);
            p.mass = it != mass.end() ? it->second : 0;
            return p;
        };
        // The loader gets no data, so the container table holds nothing a test could rely on.
        // Tests that depend on what a container accepts write its row through Mask.
        world->objDat = std::make_unique<ObjectDatLoader>(std::span<const uint8_t>{});
        // The player gets its container and skills before Begin runs, so the inventory starts with
        // a complete player.
        backpack = &player->sceneObject().AddComponent<Container>();
        skills = &player->sceneObject().AddComponent<Skills>();
        player->PlayerSkills = skills;
        inventory->Begin();
    }

    // A scene object of record `index` (in use, item `id`) with a behaviour B.
    template <typename B = object_base>
    ObjectInteraction& Item(int index, int id, engine::SceneObject* parent = nullptr) {
        // Make is handed only the index, so the id has to be in the record before the object is
        // made.
        Record(index, id);
        return Make<B>(index, parent);
    }
    // A container object of record `index`, as the object factory makes one.
    Container& Bag(int index, int id, engine::SceneObject* parent = nullptr) {
        ObjectInteraction& obj = Item<container_obj>(index, id, parent);
        return obj.sceneObject().AddComponent<Container>();
    }
    // Rows of the container table start at id 128: Sack (128) is row 0 and Box (130) is row 2. An
    // id below 128 would wrap to a huge index in the cast.
    void Mask(int id, int mask) { world->objDat->containerStats[static_cast<size_t>(id - 128)].objectsMask = mask; }

    std::map<int, int> mass;
    Container* backpack = nullptr;
    Skills* skills = nullptr;
};

// ---- Containers.

TEST_F(InventoryTest, containersAcceptTheItemTypesOfTheirMask) {
    struct Case {
        int mask;
        int item;
        bool fits;
    };
    // Masks 0 to 3 each stand for a group of item types, while 7 and -1 let through the types
    // tried with them. They are compared as whole values, not as bits: 3 would otherwise include
    // what 1 and 2 accept, and the runes of 0 show that zero does not mean nothing.
    const Case cases[] = {
        {0, Rune, true},     {0, Potion, false}, {1, Arrow, true}, {1, Bread, false},  {2, Scroll, true},
        {2, MagicScr, true}, {2, Map, true},     {2, Book, true},  {2, Potion, false}, {3, Bread, true},
        {3, Potion, true},   {3, Rune, false},   {7, Stone, true}, {-1, Potion, true},
    };
    Container& box = Bag(300, Box);
    // Every case uses a new record, 400 to 413 for the fourteen cases, so no object is made twice
    // from the same index.
    int index = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " item " << c.item);
        Mask(Box, c.mask);
        // Messages pile up in the scroll. Without clearing it, the refusal of one case would still
        // be found in the next and make an accepted item look refused.
        scroll->Clear();
        inventory->ObjectInHand(&Item(index++, c.item));
        // Slot 11 is the first backpack cell, where the mask applies. The same item is tried at
        // slot 10, the last slot before the cells, where the mask has no say.
        EXPECT_EQ(Container::TestContainerRules(box, 11, false), c.fits);
        EXPECT_EQ(Messages().find("That item does not fit.") != std::string::npos, !c.fits);
        EXPECT_TRUE(Container::TestContainerRules(box, 10, false)) << "paper-doll slots take anything";
    }

    Mask(Box, 0);
    inventory->ObjectInHand(&Item(index++, Potion));
    EXPECT_EQ(backpack->ObjectsAccepted(), -1);
    EXPECT_TRUE(Container::TestContainerRules(*backpack, 11, false)) << "the player's backpack takes all";
    // The potion in hand was chosen because mask 0 refuses it, so acceptance here can only come
    // from editor mode. The flag is static and is put back at once, or it would stay on for the
    // checks that follow.
    GKEBase::EditorMode = true;
    EXPECT_TRUE(Container::TestContainerRules(box, 11, false)) << "the editor takes all";
    GKEBase::EditorMode = false;
    // Default properties lack the pick-up flag that the fixture's hook sets. This check outranks
    // the backpack's accept-all mask of -1, but it is not applied to an empty hand, as the last
    // expectation shows.
    ObjectServices::CommonObject = [](int) { return ObjectServices::CommonProperties{}; };
    EXPECT_FALSE(Container::TestContainerRules(*backpack, 11, false)) << "what cannot be picked up goes nowhere";
    inventory->ObjectInHand(nullptr);
    EXPECT_TRUE(Container::TestContainerRules(box, 11, false)) << "an empty hand";
}

TEST_F(InventoryTest, aContainerTakesUpToTwiceItsOwnWeightBelowItsCapacity) {
    // The masses sit on either side of the limit. The empty box has 37.0 free: the stone at 37.0
    // is refused, so an exact fit is too much, and the rune at 36.9 goes in.
    mass = {{Box, 10}, {Stone, 370}, {Rune, 369}};
    Mask(Box, 7);
    Container& box = Bag(300, Box);
    EXPECT_FLOAT_EQ(box.GetFreeCapacity(), 37.0f);
    EXPECT_FLOAT_EQ(backpack->GetFreeCapacity(), 999.0f);

    inventory->ObjectInHand(&Item(400, Stone));
    EXPECT_FALSE(Container::TestContainerRules(box, 11, false));
    // The name comes from the string "a_box&boxes": the part before the ampersand is used, with
    // the underscore turned into a space. The message adds its own "The" in front of the article.
    EXPECT_NE(Messages().find("The a box is too full."), std::string::npos) << Messages();
    inventory->ObjectInHand(&Item(401, Rune));
    EXPECT_TRUE(Container::TestContainerRules(box, 11, false));

    box.AddItemToContainer(inventory->ObjectInHand());
    // The box weighs 1.0 itself and the rune 36.9, which makes 37.9. Both weight queries have to
    // agree, or a box inside another container would count without its contents.
    EXPECT_FLOAT_EQ(box.GetWeight(1.0f), 37.9f);
    EXPECT_FLOAT_EQ(box.GetBaseWeight(), 37.9f) << "the container object's weight includes its contents";
}

TEST_F(InventoryTest, aFullContainerTakesAnObjectOnlyInASwap) {
    Mask(Box, 7);
    Container& box = Bag(300, Box);
    // Mask 7 accepts the stones and they weigh nothing here, so the lack of a free slot is the
    // only reason left for a refusal. Records 400 to 439 fill slots 0 to 39.
    for (int i = 0; i < Container::SlotCount; ++i) {
        ASSERT_TRUE(box.AddItemToContainer(&Item(400 + i, Stone)));
    }
    inventory->ObjectInHand(&Item(500, Stone));
    EXPECT_FALSE(Container::TestContainerRules(box, 11, false));
    EXPECT_NE(Messages().find("That item does not fit."), std::string::npos);
    // The last argument says that the object would change places with one already inside. A swap
    // needs no free slot, so the full box accepts it.
    EXPECT_TRUE(Container::TestContainerRules(box, 11, true));

    testing_support::LogCapture log;
    // Adding directly does not go through the rules, so the container itself has to refuse when no
    // slot is free. Slot 39 must still hold record 439, the last one put in.
    EXPECT_FALSE(box.AddItemToContainer(inventory->ObjectInHand()));
    EXPECT_TRUE(log.Contains("object_300 is full"));
    EXPECT_EQ(box.GetItemAt(39)->ObjectIndex(), 439) << "nothing is overwritten";
}

TEST_F(InventoryTest, aContainerFillsFromItsChainAndALockAtTheHeadIsItsLock) {
    // A container's `link` names the first record of its contents, and `next` leads from one to
    // the following until 0 ends the chain. Here it runs 301, 302, 303. The lock at the head is
    // kept as an index in LockObject and takes no slot, so the stone comes first at slot 0.
    Record(300, Box).link = 301;
    Record(301, Lock).next = 302;
    Record(302, Stone).next = 303;
    Record(303, Rune).next = 0;
    ObjectInteraction& box = Make<container_obj>(300);
    Container& cn = box.sceneObject().AddComponent<Container>();
    Make(301);
    ObjectInteraction& stone = Make(302);
    ObjectInteraction& rune = Make(303);
    // The container fills itself during a frame. The lock, stone and rune are made before it, so
    // that the chain's records have objects to put into slots.
    Frames(1);
    EXPECT_EQ(cn.LockObject, 301);
    EXPECT_EQ(cn.CountItems(), 2);
    EXPECT_EQ(cn.GetItemAt(0), &stone);
    EXPECT_EQ(cn.GetItemAt(1), &rune);

    // A chain that starts with an object holds it; a chain that loops ends.
    Record(310, Box).link = 311;
    // Records 311 and 312 point at each other, so no 0 ever ends this chain. The walk has to stop
    // once the 40 slots are taken, with the two stones entered again and again. LockObject stays
    // 0, meaning no lock, because the head is a stone.
    Record(311, Stone).next = 312;
    Record(312, Stone).next = 311;
    ObjectInteraction& loop = Make<container_obj>(310);
    Container& looped = loop.sceneObject().AddComponent<Container>();
    Make(311);
    Make(312);
    testing_support::LogCapture log;
    Frames(1);
    EXPECT_EQ(looped.LockObject, 0);
    EXPECT_EQ(looped.CountItems(), Container::SlotCount);
}

TEST_F(InventoryTest, openingACarriedContainerSortsItAndShowsItInTheBackpackView) {
    // Lying under inventoryMarker is what makes the box a carried one. Opened there, it shows its
    // contents in the backpack cells; a box in the level spills them on the floor instead.
    Container& box = Bag(300, Box, inventoryMarker);
    ObjectInteraction& a = Item(400, Stone);
    ObjectInteraction& b = Item(401, Rune);
    box.AddItemToContainer(&a, 1);
    box.AddItemToContainer(&b, 3);
    backpack->AddItemToContainer(box.ObjInt(), 0);

    // Opening closes the gaps and keeps the order: slots 1 and 3 become 0 and 1. Cell 11 shows
    // slot 0 of the open container, so the two objects appear in cells 11 and 12.
    box.OpenContainer();
    EXPECT_EQ(box.GetItemAt(0), &a);
    EXPECT_EQ(box.GetItemAt(1), &b);
    EXPECT_EQ(box.GetItemAt(2), nullptr);
    EXPECT_EQ(box.GetItemAt(3), nullptr);
    EXPECT_TRUE(box.isOpenOnPanel);
    EXPECT_EQ(box.ContainerParent.get(), backpack);
    EXPECT_EQ(inventory->currentContainer.get(), &box);
    EXPECT_EQ(inventory->GetObjectAtSlot(11), &a);
    EXPECT_EQ(inventory->GetObjectAtSlot(12), &b);
    EXPECT_EQ(inventory->GetObjectAtSlot(13), nullptr);

    // The box is the current container by now. If the second call took the current container as
    // parent again, the box would become its own parent and there would be no way back to the
    // backpack.
    box.OpenContainer(); // a redraw keeps the parent
    EXPECT_EQ(box.ContainerParent.get(), backpack);
}

TEST_F(InventoryTest, usingAContainerPutsTheObjectInHandInUnlessItIsTheContainerItself) {
    Mask(Box, 7);
    Container& box = Bag(300, Box, inventoryMarker);
    ObjectInteraction& stone = Item(400, Stone);
    inventory->ObjectInHand(&stone);
    EXPECT_TRUE(box.ObjInt()->Use());
    EXPECT_EQ(box.GetItemAt(0), &stone);
    EXPECT_EQ(inventory->ObjectInHand(), nullptr);

    // Like stacks merge.
    Record(401, Arrow).is_quant = 1;
    records[401].link = 3;
    Record(402, Arrow).is_quant = 1;
    records[402].link = 4;
    ObjectInteraction& three = Make(401);
    ObjectInteraction& four = Make(402);
    box.AddItemToContainer(&three);
    inventory->ObjectInHand(&four);
    EXPECT_TRUE(box.use());
    EXPECT_EQ(three.link, 7);
    EXPECT_EQ(box.CountItems(), 2);

    // The box's own object is in hand. Putting it in would make the container hold itself, and a
    // walk through nested contents would not end, so the call returns false and leaves the count
    // at 2.
    inventory->ObjectInHand(box.ObjInt());
    testing_support::LogCapture log;
    EXPECT_FALSE(box.use());
    EXPECT_TRUE(log.Contains("Attempt to add a container to itself"));
    EXPECT_EQ(box.CountItems(), 2);

    // The anvil is handled differently: the call succeeds and empties the hand, yet the box still
    // holds two objects.
    ObjectInteraction& anvil = Item(403, Anvil);
    inventory->ObjectInHand(&anvil);
    EXPECT_TRUE(box.use());
    EXPECT_EQ(inventory->ObjectInHand(), nullptr);
    EXPECT_EQ(box.CountItems(), 2);
}

TEST_F(InventoryTest, anObjectPutIntoAContainerOfTheLevelBelongsToTheLevel) {
    Mask(Box, 7);
    Container& chest = Bag(300, Box);
    chest.transform().position({2.0f, 0.0f, 2.0f});
    ObjectInteraction& stone = Item(400, Stone, inventoryMarker);
    // Moving the stone to the inventory frees record 400, and the next line gives that record to a
    // rune. The stone must then get another record when it enters the chest, or the two objects
    // would share one and the rune's entry would be overwritten.
    GameWorldController::MoveToInventory(stone);
    Record(400, Rune); // its freed record goes to another object
    inventory->ObjectInHand(&stone);
    EXPECT_TRUE(chest.use());
    EXPECT_EQ(chest.GetItemAt(0), &stone);
    EXPECT_EQ(&stone.transform().parent()->sceneObject(), objectMarker);
    ASSERT_NE(stone.objectloaderinfo, nullptr);
    EXPECT_NE(stone.objectloaderinfo, &records[400]);
    // Record and object point at each other. Both directions are checked, since a record whose
    // instance is stale would lead to the wrong object.
    EXPECT_EQ(stone.objectloaderinfo->instance.get(), &stone);
    EXPECT_EQ(records[400].item_id, Rune);
}

TEST_F(InventoryTest, spilledObjectsLandOnTheOpenPartOfTheContainersTile) {
    auto map = std::make_unique<TileMap>(0);
    world->Tilemaps.resize(1);
    struct Case {
        int tileType;
        bool (*fits)(int x, int y);
    };
    // Positions inside a tile run from 0 to 7 on both axes, and a diagonal tile is open on one
    // side only. For TILE_DIAG_SE, x = 3 allows y from 0 to 2. For TILE_DIAG_SW, x = 2 allows 1 to
    // 4, while x = 6 leaves just 1 because of the lower bound in std::max. For TILE_DIAG_NE, x = 1
    // allows only 7.
    const Case cases[] = {
        {TileMap::TILE_OPEN, [](int x, int y) { return x >= 1 && x <= 6 && y >= 1 && y <= 6; }},
        {TileMap::TILE_SLOPE_E, [](int x, int y) { return x >= 1 && x <= 6 && y >= 1 && y <= 6; }},
        {TileMap::TILE_DIAG_SE, [](int x, int y) { return x >= 1 && x <= 6 && y >= 0 && y < x; }},
        {TileMap::TILE_DIAG_SW, [](int x, int y) { return x >= 1 && x <= 6 && y >= 1 && y <= std::max(1, 6 - x); }},
        {TileMap::TILE_DIAG_NE, [](int x, int y) { return x >= 1 && x <= 6 && y >= 8 - x && y <= 7; }},
        {TileMap::TILE_DIAG_NW, [](int x, int y) { return x >= 1 && x <= 6 && y >= x && y <= 7; }},
    };
    // Tiles are 1.2 wide, so tile 3, 2 has its middle at 4.2 and 3.0. The tile's second coordinate
    // is the scene's z axis, as y is the height.
    const glm::vec3 centre{3 * 1.2f + 0.6f, 0.0f, 2 * 1.2f + 0.6f};
    int index = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tileType);
        map->Tiles[3][2].tileType = static_cast<int16_t>(c.tileType);
        map->Tiles[3][2].floorHeight = 5;
        // The world owns the map while a case runs. It is moved back into `map` at the end of the
        // loop body, because the next case writes to `map->Tiles` and would otherwise go through a
        // null pointer.
        world->Tilemaps[0] = std::move(map);
        Container& box = Bag(index++, Box);
        box.transform().position(centre);
        std::vector<ObjectInteraction*> spilled;
        for (int i = 0; i < 12; ++i) {
            spilled.push_back(&Item(index++, Stone));
            box.AddItemToContainer(spilled.back());
        }
        FiringTrigger& trigger = *Item<FiringTrigger>(index++, PickTrigger).GetComponent<FiringTrigger>();
        box.AddItemToContainer(trigger.objInt());
        // Any value other than 0 would do. It lets the test see that opening cuts the box off from
        // its chain; a link left in place would still claim the objects now lying on the floor.
        box.ObjInt()->link = 301;

        box.OpenContainer(); // it lies on the floor
        EXPECT_EQ(box.ObjInt()->link, 0);
        for (ObjectInteraction* o : spilled) {
            EXPECT_TRUE(c.fits(o->xpos, o->ypos)) << o->xpos << ", " << o->ypos;
            // A floor height of 5 gives a zpos of 20. Object and record carry their own copies of
            // the position, and both have to be updated.
            EXPECT_EQ(o->zpos, 20);
            EXPECT_EQ(o->objectloaderinfo->xpos, o->xpos);
            EXPECT_EQ(o->objectloaderinfo->ypos, o->ypos);
            EXPECT_EQ(o->objectloaderinfo->zpos, 20);
            EXPECT_EQ(o->ObjectTileX, 3);
            EXPECT_EQ(o->ObjectTileY, 2);
        }
        EXPECT_EQ(trigger.fired, 1);
        EXPECT_EQ(trigger.source, &box.sceneObject());
        EXPECT_EQ(box.CountItems(), 1) << "a trigger stays inside";
        map = std::move(world->Tilemaps[0]);
    }
}

TEST_F(InventoryTest, pickingUpABoxFiresAPickUpTriggerInABagInsideIt) {
    Container& box = Bag(300, Box);
    Container& bag = Bag(301, Sack);
    ObjectInteraction& stone = Item(302, Stone);
    FiringTrigger& trigger = *Item<FiringTrigger>(303, PickTrigger).GetComponent<FiringTrigger>();
    box.AddItemToContainer(bag.ObjInt());
    bag.AddItemToContainer(&stone);
    bag.AddItemToContainer(trigger.objInt());
    inventoryMarker->transform().position({5.0f, 1.0f, 5.0f});

    // Picking up the box must reach through the bag to its contents. The trigger's source is the
    // bag that directly holds it, not the box that was picked up.
    player->Pickup(*box.ObjInt(), *inventory);
    EXPECT_EQ(trigger.fired, 1);
    EXPECT_EQ(trigger.source, &bag.sceneObject());
    // The bag held the stone and the trigger. One of the two is left once the trigger has fired.
    EXPECT_EQ(bag.CountItems(), 1);
    for (ObjectInteraction* o : {box.ObjInt(), bag.ObjInt(), &stone}) {
        EXPECT_EQ(&o->transform().parent()->sceneObject(), inventoryMarker);
        EXPECT_EQ(o->transform().position(), glm::vec3(5.0f, 1.0f, 5.0f));
        EXPECT_EQ(o->objectloaderinfo->InUseFlag, 0) << "carried objects leave the level's list";
    }
}

// ---- The paper doll and the backpack view.

TEST_F(InventoryTest, slotsFireTheirEventsAndBackpackCellsWriteTheOpenContainer) {
    struct Case {
        int slot;
        const char* set;   // events of SetObjectAtSlot
        const char* clear; // events of ClearSlot
        bool held;
    };
    const Case cases[] = {
        {0, "equip 0", "unequip 0", true},
        {4, "equip 4", "unequip 4", true},
        {5, "", "", true},
        {6, "", "", true},
        {7, "equip 7", "unequip 7", true},
        {8, "equip 8", "unequip 8", true},
        {10, "equip 10", "unequip 10", true},
        {11, "away 11", "", true},
        {18, "away 18", "", true},
        {19, "", "", false},
        {-1, "", "", false},
    };
    // The view is scrolled by eight slots. A cell maps to container slot 8 + cell - 11, so cell 11
    // writes slot 8 and cell 18 writes slot 15.
    inventory->ContainerOffset = 8;
    int index = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        ObjectInteraction& obj = Item<Recorder>(index++, Stone);
        Recorder& rec = *obj.GetComponent<Recorder>();
        inventory->SetObjectAtSlot(static_cast<int16_t>(c.slot), &obj);
        EXPECT_EQ(inventory->GetObjectAtSlot(c.slot), c.held ? &obj : nullptr);
        // Only the last event is compared, and an empty list counts as an empty string. Slots 5
        // and 6 hold objects without telling them, and 19 and -1 lie outside the range and store
        // nothing.
        EXPECT_EQ(rec.events.empty() ? "" : rec.events.back(), std::string(c.set));
        if (c.slot >= 11 && c.slot <= 18) {
            EXPECT_EQ(backpack->GetItemAt(8 + c.slot - 11), &obj) << "cell 11 shows container slot 8";
        }
        // Clearing cells 11 to 18 fires nothing. Without this reset the "away" event of the set
        // call would still be last and pass for an event of ClearSlot.
        rec.events.clear();
        inventory->ClearSlot(static_cast<int16_t>(c.slot));
        EXPECT_EQ(inventory->GetObjectAtSlot(c.slot), nullptr);
        EXPECT_EQ(rec.events.empty() ? "" : rec.events.back(), std::string(c.clear));
    }
}

TEST_F(InventoryTest, removeItemEmptiesTheSlotThatHoldsTheObjectWherever) {
    ObjectInteraction& sword = Item<Recorder>(300, Stone);
    ObjectInteraction& deep = Item(301, Stone);
    ObjectInteraction& inBag = Item(302, Stone);
    ObjectInteraction& low = Item(303, Stone);
    Container& bag = Bag(304, Sack, inventoryMarker);
    inventory->SetObjectAtSlot(7, &sword);
    backpack->AddItemToContainer(&deep, 20);
    backpack->AddItemToContainer(&low, 2);
    // The backpack was filled directly, so the view is refreshed before cell 13 is expected to
    // show `low`: cell 11 plus container slot 2. Slot 20 is beyond the visible cells, and removing
    // `deep` must leave cell 13 alone.
    inventory->Refresh();
    bag.AddItemToContainer(&inBag);

    EXPECT_TRUE(inventory->RemoveItem(&sword));
    EXPECT_EQ(sword.GetComponent<Recorder>()->events.back(), "unequip 7");
    EXPECT_EQ(inventory->sRightHand(), nullptr);
    EXPECT_TRUE(inventory->RemoveItem(&deep));
    EXPECT_EQ(backpack->GetItemAt(20), nullptr);
    EXPECT_EQ(inventory->GetObjectAtSlot(13), &low);
    EXPECT_TRUE(inventory->RemoveItem(&low));
    EXPECT_EQ(inventory->GetObjectAtSlot(13), nullptr) << "a backpack slot below 8 empties its cell too";
    // The bag is in no slot of the paper doll or backpack; it only lies under inventoryMarker, and
    // its contents are found all the same. The second attempt fails because the object is gone,
    // and null is refused although empty slots hold null too.
    EXPECT_TRUE(inventory->RemoveItem(&inBag));
    EXPECT_EQ(bag.CountItems(), 0);
    EXPECT_FALSE(inventory->RemoveItem(&inBag));
    EXPECT_FALSE(inventory->RemoveItemFromEquipment(nullptr));
}

TEST_F(InventoryTest, findObjInteractionByIDLooksInWornContainersBeforeTheBackpack) {
    Container& quiver = Bag(300, Sack);
    ObjectInteraction& worn = Item(301, Arrow);
    ObjectInteraction& loose = Item(302, Arrow);
    quiver.AddItemToContainer(&worn);
    backpack->AddItemToContainer(&loose);
    inventory->SetObjectAtSlot(5, quiver.ObjInt());
    EXPECT_EQ(inventory->findObjInteractionByID(Arrow), &worn);
    // Both arrows share an id, so the first hit shows the search order. With the quiver off the
    // shoulder, the search goes on to the backpack.
    inventory->ClearSlot(5);
    EXPECT_EQ(inventory->findObjInteractionByID(Arrow), &loose);
    EXPECT_EQ(inventory->findObjInteractionByID(Rune), nullptr);
}

TEST_F(InventoryTest, encumbranceIsTheCarryCapacityLessTheWeightCarried) {
    mass = {{Stone, 55}, {Rune, 200}};
    skills->STR = 15;
    inventory->SetObjectAtSlot(7, &Item(300, Stone));   // 5.5
    // Slot 30 is outside the visible cells but counts: 5.5 + 20 = 25.5. With STR 15 the capacity
    // in GK1 is 30, which leaves 4.5. In GK2 the same load leaves 24.0, so the capacity there is
    // 49.5.
    backpack->AddItemToContainer(&Item(301, Rune), 30); // 20
    EXPECT_FLOAT_EQ(inventory->getInventoryWeight(), 25.5f);
    EXPECT_FLOAT_EQ(inventory->getEncumberance(), 4.5f);
    GKEBase::_RES = GKEBase::GAME_GK2;
    EXPECT_FLOAT_EQ(inventory->getEncumberance(), 24.0f);
}

TEST_F(InventoryTest, lightsCountOnlyOnTheShouldersAndInTheHands) {
    engine::SceneObject& lamp = Scene().CreateObject("Light");
    lamp.transform().SetParent(&player->transform(), false);
    auto& light = lamp.AddComponent<engine::PointLight>();
    LightSource::MagicBrightness = 2.0f;

    ObjectInteraction& packed = Item<LightSource>(300, Torch);
    backpack->AddItemToContainer(&packed);
    inventory->Refresh();
    EXPECT_FLOAT_EQ(light.range, 18.0f);
    EXPECT_EQ(inventory->ls.get(), nullptr) << "a light in the backpack is not looked at";

    ObjectInteraction& held = Item<LightSource>(301, Torch);
    inventory->SetObjectAtSlot(8, &held);
    inventory->UpdateLightSources();
    EXPECT_EQ(inventory->ls.get(), held.GetComponent<LightSource>());
    // The four places looked at are the shoulders, 5 and 6, and the hands, 7 and 8. Slot 8 is
    // therefore index 3, or 8 - 5.
    EXPECT_EQ(inventory->LightGameObjects[3].get(), &held);
    EXPECT_TRUE(player->LightActive);
}

TEST_F(InventoryTest, armourProtectsFromTheFirstFiveSlotsAndWearsThePieceDrawn) {
    std::vector<TestArmour*> pieces;
    for (int slot : {0, 1, 2, 3, 4, 7, 8}) {
        ObjectInteraction& obj = Item<TestArmour>(300 + slot, HelmId);
        obj.quality = 40;
        auto* armour = obj.GetComponent<TestArmour>();
        // Protection is the slot number plus one, so the sum shows which slots were counted. Slots
        // 0 to 4 give 15; the hands would add 8 and 9.
        armour->protection = static_cast<int16_t>(slot + 1);
        pieces.push_back(armour);
        inventory->SetObjectAtSlot(static_cast<int16_t>(slot), &obj);
    }
    EXPECT_EQ(inventory->ArmourProtection(), 1 + 2 + 3 + 4 + 5);
    EXPECT_EQ(inventory->getDefenceAtSlot(7), 8);
    EXPECT_EQ(inventory->getDefenceAtSlot(5), 0);

    // Each call draws one of the seven slots and takes 1 from the piece there. Seventy calls make
    // it very unlikely, though not impossible, that a slot is missed. The total must be exactly
    // 70, so no call may be lost or hit two pieces.
    for (int i = 0; i < 70; ++i) {
        inventory->ApplyArmourDamage(1);
    }
    int worn = 0;
    for (TestArmour* armour : pieces) {
        EXPECT_LT(armour->objInt()->quality, 40) << "every listed slot can be drawn";
        worn += 40 - armour->objInt()->quality;
    }
    EXPECT_EQ(worn, 70);

    // Durable armour never wears; a wear below the durability takes nothing.
    for (TestArmour* armour : pieces) {
        armour->durability = 31;
    }
    // At durability 31 even a wear of 50 takes nothing. At 30, a wear of 30 takes nothing either,
    // so the total stays at 70 after both calls.
    inventory->ApplyArmourDamage(50);
    for (TestArmour* armour : pieces) {
        armour->durability = 30;
    }
    inventory->ApplyArmourDamage(30);
    int after = 0;
    for (TestArmour* armour : pieces) {
        after += 40 - armour->objInt()->quality;
    }
    EXPECT_EQ(after, 70);
}

TEST_F(InventoryTest, wornOutArmourDropsIntoTheLevel) {
    ObjectInteraction& helm = Item<TestArmour>(300, HelmId, inventoryMarker);
    helm.quality = 1;
    // The slot that takes the damage is drawn at random. With the same helm in all seven, every
    // draw hits it, and a wear of 5 is more than its quality of 1.
    for (int slot : {0, 1, 2, 3, 4, 7, 8}) {
        inventory->SetObjectAtSlot(static_cast<int16_t>(slot), &helm);
    }
    player->transform().position({2.0f, 0.5f, 3.0f});
    // This frees the helm's record. The InUseFlag of 1 at the end then shows that dropping the
    // helm listed it in the level again, and not that it had never left.
    GameWorldController::MoveToInventory(helm);
    inventory->ApplyArmourDamage(5);
    EXPECT_EQ(&helm.transform().parent()->sceneObject(), objectMarker);
    EXPECT_EQ(helm.transform().position(), glm::vec3(2.0f, 0.5f, 3.0f));
    ASSERT_NE(helm.objectloaderinfo, nullptr);
    EXPECT_EQ(helm.objectloaderinfo->InUseFlag, 1);
}

TEST_F(InventoryTest, theCursorShowsTheObjectInHand) {
    auto defaultIcon = engine::Texture2D::Create(2, 2);
    GKHUD::instance->CursorIconDefault = defaultIcon;
    ObjectInteraction& stone = Item(300, Stone);
    inventory->ObjectInHand(&stone);
    ASSERT_NE(GKHUD::instance->CursorIcon(), nullptr);
    EXPECT_NE(GKHUD::instance->CursorIcon(), defaultIcon) << "the object's item picture";
    inventory->ObjectInHand(nullptr);
    EXPECT_EQ(GKHUD::instance->CursorIcon(), defaultIcon);
}

// ---- Moving objects between the world and the inventory.

TEST_F(InventoryTest, anObjectGoesFromTheLevelToTheInventoryAndBackWithItsRecord) {
    Record(300, Stone).quality = 12;
    ObjectInteraction& stone = Make<Recorder>(300);
    stone.quality = 12;
    stone.sceneObject().layer(9);
    stone.transform().position({1.3f, 0.0f, 2.5f});

    player->Pickup(stone, *inventory);
    EXPECT_EQ(&stone.transform().parent()->sceneObject(), inventoryMarker);
    EXPECT_EQ(records[300].InUseFlag, 0);
    EXPECT_EQ(records[300].instance.get(), nullptr);
    EXPECT_EQ(records[300].item_id, Stone) << "GK1 keeps the freed record's fields";
    EXPECT_EQ(inventory->ObjectInHand(), &stone);

    // The stone still has to remember its own fields, because its old record now describes a rune.
    // On the way back it gets entry 256, filled from the object: Stone, quality 12, and tile 2, 2,
    // since 3.0 / 1.2 is 2.5.
    Record(300, Rune); // the freed entry goes to another object meanwhile
    stone.transform().SetParent(&objectMarker->transform());
    stone.transform().position({3.0f, 0.0f, 3.0f});
    EXPECT_EQ(GameWorldController::MoveToWorld(stone.sceneObject()), &stone);
    EXPECT_EQ(records[300].item_id, Rune) << "the other object's record is left alone";
    ASSERT_NE(stone.objectloaderinfo, nullptr);
    ObjectLoaderInfo& entry = *stone.objectloaderinfo;
    EXPECT_EQ(entry.index, 256);
    EXPECT_EQ(entry.InUseFlag, 1);
    EXPECT_EQ(entry.instance.get(), &stone);
    EXPECT_EQ(entry.item_id, Stone);
    EXPECT_EQ(entry.quality, 12);
    EXPECT_EQ(entry.ObjectTileX, 2);
    EXPECT_EQ(entry.ObjectTileY, 2);
    EXPECT_EQ(&stone.transform().parent()->sceneObject(), objectMarker);
    EXPECT_EQ(stone.sceneObject().layer(), 9);
    // The whole list is compared, so each move must tell the object exactly once and in this
    // order.
    EXPECT_EQ(stone.GetComponent<Recorder>()->events, (std::vector<std::string>{"inventory", "world"}));

    GKEBase::_RES = GKEBase::GAME_GK2;
    stone.transform().SetParent(&inventoryMarker->transform());
    // `entry` refers to the record in the list and not to the object, so it can still be read
    // after the stone has left it.
    GameWorldController::MoveToInventory(stone.sceneObject());
    EXPECT_EQ(entry.InUseFlag, 0);
    EXPECT_EQ(entry.item_id, 0) << "GK2 clears the freed record";
}

TEST_F(InventoryTest, aContainerMovedToTheLevelChainsItsContentsInSlotOrder) {
    Container& box = Bag(300, Box, inventoryMarker);
    Container& bag = Bag(301, Sack, inventoryMarker);
    ObjectInteraction& a = Item(302, Stone, inventoryMarker);
    ObjectInteraction& b = Item(303, Rune, inventoryMarker);
    ObjectInteraction& c = Item(304, Arrow, inventoryMarker);
    box.AddItemToContainer(&a, 0);
    box.AddItemToContainer(bag.ObjInt(), 2);
    box.AddItemToContainer(&c, 5);
    bag.AddItemToContainer(&b);
    // All five give up their records first, so the chain below has to be built from the slots
    // alone.
    for (ObjectInteraction* o : {box.ObjInt(), bag.ObjInt(), &a, &b, &c}) {
        GameWorldController::MoveToInventory(*o);
    }

    // The contents are put under the level's marker before the box is handed over. This reaches
    // the nested rune too, as the last expectation shows.
    Container::SetItemsParent(box, &objectMarker->transform());
    GameWorldController::MoveToWorld(*box.ObjInt());
    const int boxIndex = box.ObjInt()->objectloaderinfo->index;
    const ObjectLoaderInfo& head = records[static_cast<size_t>(boxIndex)];
    ASSERT_GT(head.link, 0);
    EXPECT_EQ(records[static_cast<size_t>(head.link)].instance.get(), &a);
    // The box links to `a`, whose `next` is the bag, whose `next` is `c`, which ends with 0; the
    // empty slots between them are skipped. The bag's own `link` starts a separate chain with `b`.
    const ObjectLoaderInfo& second = records[static_cast<size_t>(a.objectloaderinfo->next)];
    EXPECT_EQ(second.instance.get(), bag.ObjInt());
    EXPECT_EQ(records[static_cast<size_t>(second.link)].instance.get(), &b);
    EXPECT_EQ(records[static_cast<size_t>(second.next)].instance.get(), &c);
    EXPECT_EQ(c.objectloaderinfo->next, 0);
    int inUse = 0;
    for (const ObjectLoaderInfo& r : records) {
        inUse += r.InUseFlag;
    }
    EXPECT_EQ(inUse, 5) << "one record each, however often the objects were handed over";
    EXPECT_EQ(&b.transform().parent()->sceneObject(), objectMarker);
}

TEST_F(InventoryTest, aFullListLeavesTheObjectInTheSceneWithoutARecord) {
    for (size_t i = 2; i < records.size(); ++i) {
        records[i].InUseFlag = 1;
    }
    EXPECT_FALSE(GameWorldController::HasFreeListEntry());
    ObjectInteraction& stone = Item(300, Stone, inventoryMarker);
    GameWorldController::MoveToInventory(stone);
    // Moving the stone out freed 300, the one entry that could have taken it back. Marking it
    // again makes the list full once more.
    records[300].InUseFlag = 1; // taken again meanwhile
    testing_support::LogCapture log;
    stone.transform().SetParent(&objectMarker->transform());
    // A full list does not cost the player the object: the call still returns it, but with a null
    // record pointer, so code that reads objectloaderinfo has to allow for that.
    EXPECT_EQ(GameWorldController::MoveToWorld(stone), &stone);
    EXPECT_TRUE(log.Contains("Unable to assign object to list object_300"));
    EXPECT_EQ(stone.objectloaderinfo, nullptr);
    records[500].InUseFlag = 0;
    EXPECT_TRUE(GameWorldController::HasFreeListEntry());
}

TEST_F(InventoryTest, aLevelSwitchTellsEveryCarriedObject) {
    ObjectInteraction& lamp = Item<Recorder>(300, Stone, inventoryMarker);
    // The service gets the scene object, and the event has to arrive at the behaviour attached to
    // it, exit before enter.
    LevelSwitchServices::InventoryEventOnLevelExit(lamp.sceneObject());
    LevelSwitchServices::InventoryEventOnLevelEnter(lamp.sceneObject());
    EXPECT_EQ(lamp.GetComponent<Recorder>()->events, (std::vector<std::string>{"exit", "enter"}));
}

} // namespace
