/*
 * Checks ObjectInteraction against the record it is built on: writing a position back, consuming,
 * merging and counting stacks, passing verbs on to behaviours, and choosing images and names. The
 * fixture registers three item rows; a test then fills a record by index, builds the object from
 * it, acts on it and reads the record, the object or the inventory. Stack fields set on the record
 * before Make reach the object, while later changes are made on the object itself. Some removals
 * take effect only at a frame, so those tests hold an engine::Ref and run one frame before asking
 * whether the object is gone.
 */
#include "objects/ObjectInteraction.h"

#include "ObjectTestSupport.h"
#include "TestSupport.h"
#include "objects/Coin.h"
#include "objects/ObjectServices.h"
#include "objects/Readable.h"
#include "player/Container.h"

#include "engine/render/Renderers.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <regex>

using namespace Hollowmark;
using objects_test::ObjectTest;

namespace {

constexpr int Dagger = 3;
constexpr int Apple = 176;
constexpr int Door = 320;

class ObjectInteractionTest : public ObjectTest {
protected:
    ObjectInteractionTest() {
        // The dagger's description returns later as the prefix of its unique name. The Door row
        // passes no flags and serves as the static object in the position test.
        Row(Dagger, ObjectInteraction::WEAPON, true, true, 0, 1, "a_dagger");
        Row(Apple, ObjectInteraction::FOOD, true, true);
        Row(Door, ObjectInteraction::DOOR);
    }

    // Builds a counted stack. is_quant and link must be in the record before Make, because the
    // object takes its count from there. Keep count at 511 or below: a link of 512 is no longer
    // read as a quantity.
    ObjectInteraction& Stack(int index, int item_id, int count) {
        ObjectLoaderInfo& rec = Record(index, item_id);
        rec.is_quant = 1;
        rec.link = count;
        return Make(index);
    }
};

TEST_F(ObjectInteractionTest, updatePositionWritesTileHeightPlaceAndHeadingBack) {
    // The pose and the height already on the object go in; the remaining fields are what the
    // record must hold afterwards.
    struct Case {
        glm::vec3 local;
        float yaw;
        int zposBefore;
        // A tile is 1.2 units wide. Local x 13.1 is therefore tile 10 with 1.1 left over, and 1.1
        // / 1.2 * 7 = 6.4 gives xpos 6; local 12.0 sits exactly on the edge of tile 10 and gives
        // 0.
        int tileX, tileY, zpos, xpos, ypos, heading;
    };
    // Ceiling 32: local y 0.6 gives height 16; a stored height within 2 of it stays.
    const Case cases[] = {
        {{13.1f, 0.6f, 12.0f}, 0.0f, 13, 10, 10, 16, 6, 0, 0},
        {{13.1f, 0.6f, 12.0f}, 0.0f, 15, 10, 10, 15, 6, 0, 0},
        {{13.1f, 0.6f, 12.0f}, 0.0f, 17, 10, 10, 17, 6, 0, 0},
        {{12.0f, 0.0f, 12.0f}, 22.5f, 0, 10, 10, 0, 0, 0, 0},
        {{12.0f, 0.0f, 12.0f}, 67.5f, 0, 10, 10, 0, 0, 0, 2},
        {{12.0f, 0.0f, 12.0f}, 90.0f, 0, 10, 10, 0, 0, 0, 2},
        {{12.0f, 0.0f, 12.0f}, 350.0f, 0, 10, 10, 0, 0, 0, 0}, // a full turn is heading 0 again
        {{12.0f, 20.0f, 12.0f}, 0.0f, 0, 10, 10, 127, 0, 0, 0},
        {{12.0f, -0.5f, 12.0f}, 0.0f, 40, 10, 10, 0, 0, 0, 0}, // below the floor is on the floor
        // Tile x 70 is off the map: the place in the tile stays, height and heading do not.
        {{84.0f, 0.6f, 12.0f}, 90.0f, 0, 99, 10, 16, 3, 4, 2},
    };
    // Heights are held to 0..127: at the scale where 0.6 gives 16, local y 20 would be 533 and is
    // cut to 127. Headings are 45 degree steps with ties going to the even one, so 22.5 (0.5
    // steps) gives 0 and 67.5 (1.5 steps) gives 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local.x << "," << c.local.y << " yaw " << c.yaw << " z " << c.zposBefore);
        ObjectLoaderInfo& rec = Record(400, Dagger);
        // The place starts as 3, 4 on both the record and the object, so the two outcomes can be
        // told apart: a tile on the map overwrites it, for example with 6, 0, while the case off
        // the map must still show 3, 4.
        rec.xpos = 3;
        rec.ypos = 4;
        ObjectInteraction& obj = Make(400);
        obj.xpos = 3;
        obj.ypos = 4;
        obj.zpos = static_cast<int16_t>(c.zposBefore);
        obj.transform().localPosition(c.local);
        obj.transform().localEulerAngles({0.0f, c.yaw, 0.0f});
        obj.UpdatePosition();
        EXPECT_EQ(rec.ObjectTileX, c.tileX);
        EXPECT_EQ(rec.ObjectTileY, c.tileY);
        EXPECT_EQ(rec.zpos, c.zpos);
        EXPECT_EQ(rec.xpos, c.xpos);
        EXPECT_EQ(rec.ypos, c.ypos);
        EXPECT_EQ(rec.heading, c.heading);
        // The next case builds index 400 again, so this object has to go at once and not at a
        // later frame.
        engine::DestroyImmediate(obj.sceneObject());
    }
}

TEST_F(ObjectInteractionTest, updatePositionLeavesStaticObjectsAndRecordlessObjectsAlone) {
    ObjectLoaderInfo& rec = Record(400, Door);
    rec.zpos = 40;
    ObjectInteraction& door = Make(400);
    // For a movable object this pose would give tile 10 and height 16, so finding 0 and 40 below
    // proves that nothing was written.
    door.transform().localPosition({13.0f, 0.6f, 13.0f});
    door.UpdatePosition();
    EXPECT_EQ(rec.zpos, 40);
    EXPECT_EQ(rec.ObjectTileX, 0);

    ObjectInteraction& loose = Make(401);
    // The record is detached only after Make, which needs it. The log capture must exist before
    // the call to see the message that replaces the write.
    loose.objectloaderinfo = nullptr;
    testing_support::LogCapture log;
    loose.UpdatePosition();
    EXPECT_TRUE(log.Contains("object_401 has no objectloaderinfo"));
}

TEST_F(ObjectInteractionTest, consumingTheLastUnitFreesTheRecordAndEmptiesTheHand) {
    struct Case {
        int isquant, link, enchantment;
        bool stays;
    };
    // Only a plain quantity above one outlives a consume. With an enchantment, or with a link of
    // 512, the link is not a count, so the object is a single unit and goes as a whole even though
    // 5 or 512 is stored.
    const Case cases[] = {{1, 5, 0, true}, {1, 1, 0, false}, {1, 5, 1, false}, {1, 512, 0, false}, {0, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isquant << " " << c.link << " " << c.enchantment);
        ObjectLoaderInfo& rec = Record(400, Apple);
        rec.is_quant = static_cast<int16_t>(c.isquant);
        rec.link = c.link;
        rec.enchantment = static_cast<int16_t>(c.enchantment);
        ObjectInteraction& obj = Make(400, inventoryMarker);
        inventory->ObjectInHand(&obj);
        // The Ref turns false once its object is destroyed, where a plain pointer would dangle.
        // Frames(1) lets the removal happen before the check.
        engine::Ref<ObjectInteraction> alive = &obj;
        obj.consumeObject();
        Frames(1);
        EXPECT_EQ(static_cast<bool>(alive), c.stays);
        EXPECT_EQ(rec.InUseFlag, c.stays ? 1 : 0);
        if (c.stays) {
            EXPECT_EQ(alive->link, c.link - 1);
            EXPECT_EQ(inventory->ObjectInHand(), alive.get());
            // A surviving stack must be removed by hand, since the next case uses index 400 again.
            engine::DestroyImmediate(alive->sceneObject());
        } else {
            EXPECT_EQ(inventory->ObjectInHand(), nullptr);
        }
    }
}

TEST_F(ObjectInteractionTest, consumingAnObjectTakesItOutOfTheOpenContainer) {
    engine::SceneObject& bag = Scene().CreateObject("bag");
    Container& open = bag.AddComponent<Container>();
    // The bag has to be the inventory's current container, as the consumed apple is taken out of
    // that one.
    inventory->currentContainer = &open;
    ObjectInteraction& apple = Make(Record(400, Apple).index, inventoryMarker);
    open.AddItemToContainer(&apple);
    apple.consumeObject();
    // No frame has run since the call, so the slot must read as empty immediately.
    EXPECT_EQ(open.GetItemAt(0), nullptr);
}

TEST_F(ObjectInteractionTest, mergeAddsTheStacksAndDestroysTheOneMergedAway) {
    ObjectInteraction& into = Stack(400, Apple, 3);
    ObjectInteraction& from = Stack(401, Apple, 4);
    engine::Ref<ObjectInteraction> gone = &from;
    // The first argument is the survivor: 3 + 4 = 7 ends up in its link, while the second loses
    // its object and its record is marked as free.
    ASSERT_TRUE(ObjectInteraction::CanMerge(into, from));
    EXPECT_TRUE(ObjectInteraction::Merge(into, from));
    Frames(1);
    EXPECT_EQ(into.link, 7);
    EXPECT_EQ(into.GetQty(), 7);
    EXPECT_FALSE(gone);
    EXPECT_EQ(records[401].InUseFlag, 0);
}

TEST_F(ObjectInteractionTest, aMergePastFiveHundredElevenIsRefused) {
    ObjectInteraction& into = Stack(400, Apple, 300);
    ObjectInteraction& from = Stack(401, Apple, 212);
    engine::Ref<ObjectInteraction> kept = &from;
    // 300 + 212 = 512 is one past the limit. A refused merge must change neither side, or units
    // would be lost or doubled.
    EXPECT_FALSE(ObjectInteraction::Merge(into, from));
    Frames(1);
    EXPECT_EQ(into.link, 300);
    EXPECT_TRUE(kept);
    EXPECT_EQ(records[401].InUseFlag, 1);

    // Only the live object is changed, not its record, and the merge counts with the live link:
    // 300 + 211 = 511, the largest sum that still reads as a quantity.
    from.link = 211;
    EXPECT_TRUE(ObjectInteraction::Merge(into, from));
    EXPECT_EQ(into.link, 511);
    EXPECT_TRUE(into.isQuant());
}

TEST_F(ObjectInteractionTest, canMergeComparesIdsAliasesQualitiesAndKeyOwners) {
    Row(160, ObjectInteraction::TREASURE);
    Row(161, ObjectInteraction::TREASURE);
    Row(100, ObjectInteraction::KEY);
    ObjectInteraction& coin = Make(Record(400, 160).index);
    ObjectInteraction& coins = Make<Coin>(Record(401, 161).index);
    ObjectInteraction& keyA = Make(Record(402, 100).index);
    ObjectInteraction& keyB = Make(Record(403, 100).index);
    keyB.owner = 3;

    // The base behaviours give their own id as alias: the coin ids only merge through a behaviour that aliases.
    EXPECT_FALSE(ObjectInteraction::CanMerge(coin, coins));
    class AliasingCoin : public object_base {
    public:
        int AliasItemId() override { return ObjectInteraction::Alias(item_id()); }
    };
    // The old behaviour is destroyed immediately so that the aliasing one does not end up second
    // in line behind it.
    Scene().DestroyImmediate(*coin.behaviour());
    coin.sceneObject().AddComponent<AliasingCoin>();
    EXPECT_TRUE(ObjectInteraction::CanMerge(coin, coins));
    // Matching aliases are not enough; a difference in quality alone keeps the stacks apart.
    coins.quality = 5;
    EXPECT_FALSE(ObjectInteraction::CanMerge(coin, coins));
    // The keys share an id and differ only in owner, 3 against 0, which is enough to refuse them
    // until the owners agree.
    EXPECT_FALSE(ObjectInteraction::CanMerge(keyA, keyB));
    keyB.owner = 0;
    EXPECT_TRUE(ObjectInteraction::CanMerge(keyA, keyB));
}

TEST_F(ObjectInteractionTest, quantityReadsTheLinkOnlyForAPlainStack) {
    struct Case {
        int isquant, link, enchantment;
        bool readable;
        int qty;
        bool stackable;
    };
    // A quantity needs isquant set, no enchantment and a link that fits a count; otherwise the
    // object counts as one. The last case separates the two answers: a readable with link 5 has
    // quantity 1 and yet is stackable.
    const Case cases[] = {{1, 5, 0, false, 5, true},
                          {1, 600, 0, false, 1, false},
                          {0, 5, 0, false, 1, false},
                          {1, 5, 1, false, 1, false},
                          {1, 5, 0, true, 1, true}};
    for (const Case& c : cases) {
        ObjectInteraction& obj = MakeComponent(Record(400, Apple).index, nullptr);
        if (c.readable) {
            obj.sceneObject().AddComponent<Readable>();
        }
        obj.isquant = static_cast<int16_t>(c.isquant);
        obj.link = c.link;
        obj.enchantment = static_cast<int16_t>(c.enchantment);
        EXPECT_EQ(obj.GetQty(), c.qty) << c.isquant << " " << c.link << " " << c.enchantment << " " << c.readable;
        EXPECT_EQ(obj.IsStackable(), c.stackable) << c.isquant << " " << c.link << " " << c.enchantment;
        engine::DestroyImmediate(obj.sceneObject());
    }
}

TEST_F(ObjectInteractionTest, identityReadsTheHeading) {
    using ID = ObjectInteraction::IdentificationFlags;
    ObjectInteraction& obj = Make(Record(400, Dagger).index);
    // Heading 7 still means identified but 8 does not, so the rule is not simply "2 or more".
    const std::pair<int, ID> cases[] = {{0, ID::Unidentified},
                                        {1, ID::PartiallyIdentified},
                                        {2, ID::Identified},
                                        {7, ID::Identified},
                                        {8, ID::Unidentified}};
    for (auto [heading, id] : cases) {
        obj.heading = static_cast<int16_t>(heading);
        EXPECT_EQ(obj.identity(), id) << heading;
    }
}

// A behaviour that records which verbs reached it.
class Recorder : public object_base {
public:
    // Holds one entry per verb in call order, with the slot or damage appended, so a test can
    // compare the whole sequence at once.
    std::vector<std::string> calls;
    bool use() override { return note("use"); }
    bool LookAt() override { return note("look"); }
    bool PickupEvent() override { return note("pickup"); }
    bool DropEvent() override { return note("drop"); }
    bool EquipEvent(int16_t slot) override { return note("equip " + std::to_string(slot)); }
    bool UnEquipEvent(int16_t slot) override { return note("unequip " + std::to_string(slot)); }
    bool PutItemAwayEvent(int16_t slot) override { return note("away " + std::to_string(slot)); }
    bool Eat() override { return note("eat"); }
    bool TalkTo() override { return note("talk"); }
    bool ApplyAttack(int16_t damage, engine::SceneObject*) override { return note("attack " + std::to_string(damage)); }
    // Leaves no entry in calls; the returned word itself shows that the call arrived.
    std::string UseVerb() override { return "poke"; }

private:
    // Returning true lets the caller's own result show that the behaviour's answer was passed
    // back.
    bool note(std::string call) {
        calls.push_back(std::move(call));
        return true;
    }
};

TEST_F(ObjectInteractionTest, verbsReachTheFirstBehaviourOnTheObject) {
    ObjectInteraction& obj = Make<Recorder>(Record(400, Dagger).index);
    Recorder& second = obj.sceneObject().AddComponent<Recorder>();
    Recorder& first = *obj.sceneObject().GetComponent<Recorder>();
    // If both references named one component, the check that the second stays silent would mean
    // nothing.
    ASSERT_NE(&first, &second);

    EXPECT_TRUE(obj.Use());
    EXPECT_TRUE(obj.LookDescription());
    EXPECT_TRUE(obj.Pickup());
    EXPECT_TRUE(obj.Drop());
    // Slot verbs also keep inventorySlot up to date: equipping stores the slot, unequipping resets
    // it to -1, and putting away stores the new one.
    EXPECT_TRUE(obj.Equip(7));
    EXPECT_EQ(obj.inventorySlot, 7);
    EXPECT_TRUE(obj.UnEquip(7));
    EXPECT_EQ(obj.inventorySlot, -1);
    EXPECT_TRUE(obj.PutItemAway(12));
    EXPECT_EQ(obj.inventorySlot, 12);
    EXPECT_TRUE(obj.Eat());
    EXPECT_TRUE(obj.TalkTo());
    EXPECT_TRUE(obj.Attack(4, nullptr));
    EXPECT_EQ(obj.UseVerb(), "poke");
    EXPECT_EQ(first.calls, (std::vector<std::string>{"use", "look", "pickup", "drop", "equip 7", "unequip 7", "away 12",
                                                     "eat", "talk", "attack 4"}));
    EXPECT_TRUE(second.calls.empty());
}

TEST_F(ObjectInteractionTest, verbsWithoutABehaviourGiveFalse) {
    ObjectInteraction& obj = MakeComponent(Record(400, Dagger).index, nullptr);
    EXPECT_FALSE(obj.Use());
    EXPECT_FALSE(obj.LookDescription());
    EXPECT_FALSE(obj.Pickup());
    EXPECT_FALSE(obj.Eat());
    EXPECT_EQ(obj.LookDescriptionContext(), "");
    // Attack differs from the other verbs here: it gives true even with no behaviour to receive
    // it.
    EXPECT_TRUE(obj.Attack(3, nullptr));
}

TEST_F(ObjectInteractionTest, changeTypeTakesTheIdAsItsImagesAndShowsThemAgain) {
    ObjectInteraction& obj = Make(Record(400, Dagger).index);
    // The child is added after Make and never assigned to ObjectSprite, so ChangeType has to find
    // its renderer on its own.
    engine::SceneObject& child = Scene().CreateObject("_sprite");
    child.transform().SetParent(&obj.transform(), false);
    auto& renderer = child.AddComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(obj.behaviour()->ChangeType(Apple));
    EXPECT_EQ(obj.item_id, Apple);
    EXPECT_EQ(obj.WorldDisplayIndex, Apple);
    EXPECT_EQ(obj.InvDisplayIndex, Apple);
    EXPECT_EQ(obj.ObjectSprite.get(), &renderer);
    EXPECT_NE(renderer.sprite, nullptr);
    EXPECT_TRUE(obj.animationStarted);
}

TEST_F(ObjectInteractionTest, theSpriteIsSetOnTheFirstFrameUnlessInvisible) {
    for (int invis : {0, 1}) {
        ObjectInteraction& obj = Make(Record(400 + invis, Dagger).index);
        // Must be set before the first frame, when the sprite is chosen. An invisible object then
        // gets no animation and its sprite child is switched off.
        obj.invis = static_cast<int16_t>(invis);
        engine::SceneObject& child = Scene().CreateObject("_sprite");
        child.transform().SetParent(&obj.transform(), false);
        obj.ObjectSprite = &child.AddComponent<engine::SpriteRenderer>();
        Frames(1);
        EXPECT_EQ(obj.animationStarted, invis == 0);
        EXPECT_EQ(child.activeSelf(), invis == 0);
    }
}

TEST_F(ObjectInteractionTest, uniqueNamesOfDoorsComeFromTheirTile) {
    ObjectInteraction& door = Make(Record(400, Door).index);
    door.ObjectTileX = 3;
    door.ObjectTileY = 45;
    // A door's name can be rebuilt from its tile, each coordinate padded to three digits: 3 and 45
    // give 003_045. Other objects get their description followed by a random-looking id in GUID
    // form, so only the pattern can be tested.
    EXPECT_EQ(ObjectInteraction::UniqueObjectName(door), "door_003_045");
    ObjectInteraction& dagger = Make(Record(401, Dagger).index);
    EXPECT_TRUE(std::regex_match(ObjectInteraction::UniqueObjectName(dagger),
                                 std::regex("a_dagger[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
}

TEST_F(ObjectInteractionTest, pickedUpMeansHangingUnderTheInventoryMarker) {
    ObjectInteraction& inWorld = Make(Record(400, Dagger).index);
    ObjectInteraction& carried = Make(Record(401, Dagger).index, inventoryMarker);
    // A slot number on an object in the world must not make it count as carried; only its parent
    // decides.
    inWorld.inventorySlot = 3;
    EXPECT_FALSE(inWorld.PickedUp());
    EXPECT_TRUE(carried.PickedUp());
}

} // namespace
