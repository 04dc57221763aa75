/*
 * Checks a container's slots, its search and its sorting on a small scene that is built afresh for
 * every test. The fixture sets up a world controller with its object master first, then a
 * container on the object "Gronk", whose name later turns up in the log. Its helper sets nothing
 * but an item id, so the tests tell objects with equal ids apart by address.
 */
#include "player/Container.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectMasters.h"
#include "world/GameWorldController.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Hollowmark;

class ContainerTest : public EngineTest {
protected:
    ContainerTest() {
        world = &Scene().CreateObject("World").AddComponent<GameWorldController>();
        world->objectMaster = std::make_unique<ObjectMasters>();
        backpack = &Scene().CreateObject("Gronk").AddComponent<Container>();
    }
    ObjectInteraction& Object(int item_id) {
        auto& object = Scene().CreateObject("item").AddComponent<ObjectInteraction>();
        object.item_id = item_id;
        return object;
    }
    GameWorldController* world;
    Container* backpack;
};

TEST_F(ContainerTest, slotsTakeAndGiveObjectsWithinTheirBounds) {
    ObjectInteraction& stone = Object(19);
    ObjectInteraction& other = Object(19);
    // With no slot given, the object lands in slot 0 of the empty container. Indexes run from 0 to
    // 39, so MaxCapacity gives 39 for 40 slots.
    EXPECT_TRUE(backpack->AddItemToContainer(&stone));
    EXPECT_EQ(backpack->GetItemAt(0), &stone);
    EXPECT_EQ(backpack->GetItemAt(-1), nullptr);
    EXPECT_EQ(backpack->GetItemAt(40), nullptr);
    EXPECT_EQ(backpack->MaxCapacity(), 39);
    EXPECT_FALSE(backpack->AddItemToContainer(&other, 40));
    EXPECT_FALSE(backpack->RemoveItemFromContainer(nullptr));
    EXPECT_FALSE(backpack->RemoveItemFromContainer(&other));
    EXPECT_TRUE(backpack->RemoveItemFromContainer(&stone));
    EXPECT_EQ(backpack->CountItems(), 0);

    // The container is empty again here, so all 40 objects fit and the next one is refused.
    for (int i = 0; i < 40; ++i) {
        backpack->AddItemToContainer(&Object(19));
    }
    testing_support::LogCapture log;
    EXPECT_FALSE(backpack->AddItemToContainer(&other));
    EXPECT_TRUE(log.Contains("Gronk is full"));
}

TEST_F(ContainerTest, findItemOfTypeSearchesAContainerBeforeTheNextSlot) {
    ObjectInteraction& sack = Object(128); // a container
    auto& inSack = sack.sceneObject().AddComponent<Container>();
    ObjectInteraction& arrowsInSack = Object(18);
    ObjectInteraction& looseArrows = Object(18);
    inSack.AddItemToContainer(&arrowsInSack);
    backpack->AddItemToContainer(&Object(3), 0);
    backpack->AddItemToContainer(&sack, 1);
    backpack->AddItemToContainer(&looseArrows, 2);

    EXPECT_EQ(backpack->findItemOfType(18), &arrowsInSack);
    EXPECT_EQ(backpack->findItemOfType(128), &sack);
    EXPECT_EQ(backpack->findItemOfType(200), nullptr);

    Container::SortContainer(*backpack);
    // The literal 0 is a slot index. It leaves a gap that the second sort closes: the sack moves
    // from slot 1 to 0, the arrows from 2 to 1.
    backpack->RemoveItemFromContainer(0);
    Container::SortContainer(*backpack);
    EXPECT_EQ(backpack->GetItemAt(0), &sack);
    EXPECT_EQ(backpack->GetItemAt(1), &looseArrows);
}
