/*
 * Checks the behaviour of small world objects: boulders, decals, force fields, bridges, fountains,
 * bedrolls and coins. The fixture adds a tile map for level 0 and the type rows these objects
 * need. Tests make an object from its record, run a frame so that its start-up work happens, then
 * use it or move it and read back colliders, tiles, messages and records. Fountains and beds act
 * through replaceable service functions, which the test swaps for recorders.
 */
#include "objects/Boulder.h"

#include "ObjectTestSupport.h"
#include "objects/Bedroll.h"
#include "objects/Bridge.h"
#include "objects/Coin.h"
#include "objects/Decal.h"
#include "objects/Fountain.h"
#include "objects/ObjectServices.h"
#include "objects/forcefield.h"
#include "traps/trigger_base.h"
#include "world/TileMap.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Hollowmark;

namespace {

using OI = ObjectInteraction;

// What the message scroll shows, without its trailing blank and line break.
std::string Said(const std::string& shown) {
    // Text with nothing but blanks gives npos, which wraps to 0 when 1 is added, so the result is
    // empty.
    return shown.substr(0, shown.find_last_not_of(" \n") + 1);
}

// Records activations without any effect of its own, so a test can tell whether a linked trigger
// was fired.
class CountingTrigger : public trigger_base {
public:
    int fired = 0;
    bool Activate(engine::SceneObject*) override {
        ++fired;
        return true;
    }
};

class SmallBehavioursTest : public objects_test::ObjectTest {
protected:
    SmallBehavioursTest() {
        world->Tilemaps.resize(1);
        // Placed at index 0 to match the level number the base fixture sets.
        world->Tilemaps[0] = std::make_unique<TileMap>(0);
        map = world->Tilemaps[0].get();
        for (int id = 339; id <= 342; ++id) {
            Row(id, OI::BOULDER, false, false, 0, 1, "a_boulder");
        }
        Row(16, OI::CLUTTER, true, true, 0, 1, "a_stone");
        Row(296, OI::WEAPON, true, true, 0, 1, "a_hammer");
        Row(356, OI::BRIDGE, false, false, 0, 1, "a_bridge");
        Row(364, OI::FORCEFIELD, false, false, 0, 1, "a_force_field");
        Row(51, OI::GLOVES, true, true, 0, 1, "gloves");
    }
    // The force field test switches the static game selector to GK2; this puts it back for the
    // tests that follow.
    ~SmallBehavioursTest() override { GKEBase::_RES = GKClass::GAME_GK1; }

    // The boulders under the object marker, by item id.
    std::vector<int> Boulders() const {
        std::vector<int> ids;
        for (const auto* child : objectMarker->transform().children()) {
            const auto* obj = child->sceneObject().GetComponent<OI>();
            // An object marked for destruction can still hang under the marker, so it is left out.
            // Other items are not filtered by id, which is why a stone (16) also turns up in the
            // list.
            if (obj && !child->sceneObject().pendingDestroy()) {
                ids.push_back(obj->item_id);
            }
        }
        // Sorted so that the comparisons don't depend on the order of the children.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Refills the hand each time, because a successful break leaves it empty. The closing frame
    // lets the broken boulder go before the caller looks at the marker's children.
    void Break(OI& boulder, OI& hammer) {
        inventory->ObjectInHand(&hammer);
        EXPECT_TRUE(boulder.Use());
        EXPECT_EQ(inventory->ObjectInHand(), nullptr);
        Frames(1);
    }

    TileMap* map = nullptr;
};

// Follows the chain down: 339 breaks into two 341, one 341 into two 342, and one 342 into a pile
// of item 16.
TEST_F(SmallBehavioursTest, aHammerBreaksBouldersDownIntoStonesInTheStaticSlots) {
    Character::InteractionMode = Character::InteractionModeUse;
    Record(1, 296);
    OI& hammer = Make(1, inventoryMarker);
    Record(10, 339);
    OI& large = Make<Boulder>(10);
    // The rigidbody is looked for only after this frame, once the boulder has started.
    Frames(1);
    ASSERT_NE(large.sceneObject().GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(large.sceneObject().GetComponent<engine::Rigidbody>()->useGravity) << "frozen";
    EXPECT_EQ(large.UseObjectOnVerb_World(), "swap/combine");
    inventory->ObjectInHand(&hammer);
    // The verb depends on what is held: the same boulder offered the general one while the hand
    // was empty.
    EXPECT_EQ(large.UseObjectOnVerb_World(), "break with hammer");

    Break(large, hammer);
    EXPECT_EQ(Boulders(), (std::vector<int>{341, 341}));
    EXPECT_EQ(records[10].InUseFlag, 0);
    for (const auto& rec : records) {
        if (rec.InUseFlag == 1 && rec.item_id == 341) {
            EXPECT_GE(rec.index, 256) << "new boulders take static slots";
        }
    }

    OI* medium = nullptr;
    // Keeps the last child. Both are 341 at this point, so either will do.
    for (auto* child : objectMarker->transform().children()) {
        medium = child->sceneObject().GetComponent<OI>();
    }
    ASSERT_NE(medium, nullptr);
    Break(*medium, hammer);
    EXPECT_EQ(Boulders(), (std::vector<int>{341, 342, 342})) << "three boulders, two of them small";

    OI* small = nullptr;
    for (auto* child : objectMarker->transform().children()) {
        // The marker now holds a 341 as well, so the small boulder has to be picked by its id.
        if (auto* obj = child->sceneObject().GetComponent<OI>(); obj && obj->item_id == 342) {
            small = obj;
        }
    }
    Break(*small, hammer);
    const auto left = Boulders();
    ASSERT_EQ(left, (std::vector<int>{16, 341, 342}));
    for (auto* child : objectMarker->transform().children()) {
        if (auto* obj = child->sceneObject().GetComponent<OI>(); obj && obj->item_id == 16) {
            EXPECT_EQ(obj->isquant, 1);
            // The pile size may vary from run to run, so a link of 1 or 2 is accepted.
            EXPECT_TRUE(obj->link == 1 || obj->link == 2) << obj->link;
        }
    }
    EXPECT_TRUE(hammer.sceneObject().activeSelf()) << "the hammer stays";
}

// The table gives the tile type, the position in the tile, the heading and the expected shift; the
// result's y is the shift along world z. On type 1 the shift is 0.2 away from the edge: xpos 0
// with heading 0 gives +0.2 in x, ypos 7 with heading 2 gives -0.2 in z, and the middle (3, 3)
// gives none. Types 2 to 5 shift along both axes, but only for a matching heading: type 5 moves
// for heading 3 and not for 2. Type 6 stays put.
TEST_F(SmallBehavioursTest, decalsStepOffTheirWallByTileTypeAndHeading) {
    struct Case {
        int tileType, xpos, ypos, heading;
        float dx, dz;
    };
    const Case cases[] = {
        {1, 0, 7, 0, 0.2f, 0.0f},   {1, 7, 3, 4, -0.2f, 0.0f},  {1, 3, 7, 2, 0.0f, -0.2f},
        {1, 3, 0, 6, 0.0f, 0.2f},   {1, 3, 3, 0, 0.0f, 0.0f},   {2, 0, 0, 7, -0.08f, 0.08f},
        {3, 0, 0, 1, 0.08f, 0.08f}, {4, 0, 0, 5, 0.02f, 0.02f}, {5, 0, 0, 3, -0.02f, 0.02f},
        {5, 0, 0, 2, 0.0f, 0.0f},   {6, 0, 0, 3, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const glm::vec2 d = Decal::Offset(c.tileType, c.xpos, c.ypos, c.heading);
        EXPECT_FLOAT_EQ(d.x, c.dx) << c.tileType << " " << c.xpos << "," << c.ypos << " h" << c.heading;
        EXPECT_FLOAT_EQ(d.y, c.dz) << c.tileType << " " << c.xpos << "," << c.ypos << " h" << c.heading;
    }
    // Placed on a tile at start.
    map->Tiles[5][6].tileType = 1;
    ObjectLoaderInfo& rec = Record(300, 356);
    rec.xpos = 0;
    rec.ypos = 7;
    OI& sign = Make<Decal>(300);
    // Making the component doesn't copy xpos and ypos from the record, so they are set here too.
    sign.xpos = 0;
    sign.ypos = 7;
    sign.heading = 0;
    // Tiles are 1.2 wide: 6.0 / 1.2 is 5 and 8.3 / 1.2 is about 6.9, hence tile (5, 6). Heading 0
    // at xpos 0 then moves x to 6.2 and leaves z alone.
    sign.transform().position({6.0f, 2.0f, 8.3f}); // on tile (5, 6)
    Frames(1);
    EXPECT_FLOAT_EQ(sign.transform().position().x, 6.2f);
    EXPECT_FLOAT_EQ(sign.transform().position().z, 8.3f);
}

TEST_F(SmallBehavioursTest, aForceFieldIsSolidExceptInGK2WhileItem51IsWornOnTheHands) {
    Record(300, 364);
    OI& field = Make<forcefield>(300);
    Record(301, 51);
    // Carried but not yet worn: only slot 4 counts in this test.
    OI& gloves = Make(301, inventoryMarker);
    Frames(1);
    auto* box = field.sceneObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), glm::vec3(1.2f, 5.0f, 1.2f));
    // Half the height of 5, so the box stands from the object's origin upwards.
    EXPECT_EQ(box->center(), glm::vec3(0.0f, 2.5f, 0.0f));
    inventory->SetObjectAtSlot(4, &gloves);
    Frames(1);
    EXPECT_TRUE(box->enabled()) << "GK1: always solid";
    // Switched while the field is already running, so the next frame must pick up the change and
    // drop the collider.
    GKEBase::_RES = GKClass::GAME_GK2;
    Frames(1);
    EXPECT_FALSE(box->enabled());
    inventory->ClearSlot(4);
    Frames(1);
    EXPECT_TRUE(box->enabled()) << "solid again once the gloves come off";
}

TEST_F(SmallBehavioursTest, aTexturedBridgeFiresItsTriggerAndAPlainOneMarksItsTile) {
    Row(421, OI::A_USE_TRIGGER);
    Record(500, 421);
    int& fired = Make<CountingTrigger>(500).sceneObject().GetComponent<CountingTrigger>()->fired;
    // Texture 2 is described by string 720 - 2 = 718.
    String(10, 718, "a rope bridge");

    ObjectLoaderInfo& textured = Record(300, 356);
    // Non-zero flags make the bridge a textured one. The plain bridge below has the same link, so
    // the flags alone explain why its use fires nothing.
    textured.flags = 2;
    textured.link = 500;
    OI& rope = Make<Bridge>(300);
    // Centre of tile (3, 4): 3 * 1.2 + 0.6 = 4.2 and 4 * 1.2 + 0.6 = 5.4.
    rope.transform().position({3 * 1.2f + 0.6f, 0.0f, 4 * 1.2f + 0.6f});
    ObjectLoaderInfo& plain = Record(301, 356);
    plain.link = 500;
    OI& stone = Make<Bridge>(301);
    stone.transform().position({5 * 1.2f + 0.6f, 0.0f, 6 * 1.2f + 0.6f});
    Frames(1);
    EXPECT_FALSE(map->Tiles[3][4].hasBridge);
    EXPECT_TRUE(map->Tiles[5][6].hasBridge);
    auto* box = stone.sceneObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), glm::vec3(1.2f, 0.18f, 1.2f));

    EXPECT_TRUE(rope.Use());
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(stone.Use());
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(rope.sceneObject().GetComponent<Bridge>()->TextureCode(), 2);
    rope.LookDescription();
    EXPECT_NE(Messages().find("a rope bridge"), std::string::npos) << "texture description 720 - 2";
}

TEST_F(SmallBehavioursTest, fountainsRefreshAndCastTheirSpellAndBedsPutThePlayerToSleep) {
    std::vector<int> cast;
    int slept = 0;
    // Packs the three arguments into one number: effect 17, rule 1 and type 2 become 1712.
    ObjectServices::CastEnchantmentOnPlayer = [&](int effect, int rule, int type) {
        cast.push_back(effect * 100 + rule * 10 + type);
    };
    ObjectServices::PlayerSleep = [&] { ++slept; };
    String(1, 237, "refreshing");
    ObjectLoaderInfo& enchanted = Record(300, 361);
    enchanted.enchantment = 1;
    // The spell is the link less 512, here 17. The second fountain has no enchantment, so it shows
    // the message but adds no cast.
    enchanted.link = 512 + 17;
    OI& well = Make<Fountain>(300);
    Record(301, 361);
    OI& plain = Make<Fountain>(301);
    EXPECT_EQ(well.UseVerb(), "drink");
    EXPECT_TRUE(well.Use());
    EXPECT_TRUE(plain.Use());
    EXPECT_EQ(cast, std::vector<int>{1712}) << "spell link - 512, on the player, cast as a consumable";
    EXPECT_EQ(Said(Messages()), "refreshing\nrefreshing");

    Record(302, 289);
    OI& bedroll = Make<Bedroll>(302, inventoryMarker);
    EXPECT_EQ(bedroll.UseVerb(), "sleep");
    EXPECT_TRUE(bedroll.Use());
    EXPECT_EQ(slept, 1);
}

TEST_F(SmallBehavioursTest, aSingleCoinAndAPileAreOneKind) {
    Record(300, 160);
    Record(301, 161);
    Record(302, 5);
    // 160 and 161 each name the other as their alias; any other id, such as 5, is given back
    // unchanged.
    EXPECT_EQ(Make<Coin>(300).AliasItemId(), 161);
    EXPECT_EQ(Make<Coin>(301).AliasItemId(), 160);
    EXPECT_EQ(Make<Coin>(302).AliasItemId(), 5);
}

} // namespace
