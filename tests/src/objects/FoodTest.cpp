/*
 * Checks what eating, drinking, looking at, attacking and using edible objects does to the player,
 * the object list and the message scroll. The fixture fills object rows and strings by hand; a
 * test then sets nutrition or hunger, places a record with Carried and calls a verb on the
 * returned object. Results are read from the player's counters, from InUseFlag in the record and
 * from the scroll, where a text such as s126 names its own string number.
 */
#include "objects/Food.h"

#include "ObjectTestSupport.h"
#include "TestSupport.h"
#include "core/ObjectDatLoader.h"
#include "objects/DreamPlant.h"
#include "objects/Drink.h"
#include "objects/Leech.h"
#include "objects/ObjectServices.h"
#include "player/Skills.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

namespace {

using OI = ObjectInteraction;

// What the message scroll shows, without its trailing blank and line break.
std::string Said(const std::string& shown) {
    // Text made up of blanks alone gives npos, and npos + 1 wraps to 0, so the result is an empty
    // string.
    return shown.substr(0, shown.find_last_not_of(" \n") + 1);
}

class FoodTest : public objects_test::ObjectTest {
protected:
    FoodTest() {
        world->objDat = std::make_unique<ObjectDatLoader>(std::span<const uint8_t>{});
        // The whole range starts as food; rows set after this loop overwrite some of the same ids,
        // so they have to come later.
        for (int id = 176; id <= 217; ++id) {
            Row(id, OI::FOOD, true, true, 0, 1, "food");
        }
        for (int id : {186, 187, 189, 190}) {
            Row(id, OI::DRINK, true, true, 0, 1, "drink");
        }
        Row(197, OI::CLUTTER, false, true, 0, 1, "a_core");
        Row(213, OI::CLUTTER, false, true, 0, 1, "a_rotten_thing");
        Row(125, OI::DREAM_PLANT);
        Row(91, OI::LEECH);
        for (int n : {126, 127, 172, 173, 174, 175, 176, 177, 224, 237, 238, 239, 248, 252, 253, 254, 260, 264}) {
            String(1, n, "s" + std::to_string(n));
        }
        String(5, 20, "bland-smelling");
        String(4, 179, "apple");
        world->Tilemaps.resize(1);
        world->Tilemaps[0] = std::make_unique<TileMap>(0);
        skills = &player->sceneObject().AddComponent<Skills>();
        player->PlayerSkills = skills;
        player->MaxVIT(30);
        player->CurVIT(10);
        quest = &Scene().CreateObject("Quest").AddComponent<Quest>();
    }
    // The resource setting is static and one test switches it to GK2, so it is put back for
    // whatever test runs next.
    ~FoodTest() override { GKEBase::_RES = GKClass::GAME_GK1; }

    void Nutrition(int item_id, int value) {
        // The table starts at item 176, so 179 lands in row 3; an id below 176 would wrap round to
        // a huge index.
        world->objDat->nutritionStats[static_cast<size_t>(item_id - 176)].FoodValue = value;
    }
    // A carried food of `item_id` with behaviour B, in stack `count`.
    template <typename B = Food> OI& Carried(int index, int item_id, int quality = 40, int count = 1) {
        ObjectLoaderInfo& rec = Record(index, item_id);
        rec.quality = static_cast<int16_t>(quality);
        // With is_quant set, link holds the number of units in the stack.
        rec.is_quant = 1;
        rec.link = static_cast<int16_t>(count);
        return Make<B>(index, inventoryMarker);
    }

    Skills* skills = nullptr;
    Quest* quest = nullptr;
};

TEST_F(FoodTest, foodIsRefusedWhenTheHungerWouldReach255) {
    struct Case {
        int foodLevel, nutrition;
        bool eaten;
    };
    // The limit is on the sum: 240 + 15 = 255 is refused, 240 + 14 = 254 is eaten. In the last
    // case a negative value takes the level from 0 to -5, with no clamping at zero.
    for (const Case c : {Case{240, 15, false}, Case{240, 14, true}, Case{0, -5, true}}) {
        Nutrition(179, c.nutrition);
        OI& apple = Carried(300, 179);
        player->FoodLevel = c.foodLevel;
        scroll->Clear();
        EXPECT_EQ(apple.Eat(), c.eaten) << c.foodLevel << "+" << c.nutrition;
        EXPECT_EQ(player->FoodLevel, c.eaten ? c.foodLevel + c.nutrition : c.foodLevel);
        EXPECT_EQ(records[300].InUseFlag, c.eaten ? 0 : 1) << "eaten food is used up";
        if (!c.eaten) {
            EXPECT_EQ(Said(Messages()), "s126");
        } else {
            EXPECT_EQ(Said(Messages()), "That apples176") << "the noun and the flavour of quality 40 to 47";
        }
        Frames(1);
    }
}

TEST_F(FoodTest, nutritionComesFromTheSixteenRowTableAndDefaultsOutsideIt) {
    testing_support::LogCapture log;
    // Item 191 is row 15, the last of the table; 192 and 175 below lie just past its two ends and
    // get the default of 16.
    Nutrition(191, 9);
    EXPECT_EQ(Carried(300, 191).sceneObject().GetComponent<Food>()->Nutrition(), 9);
    EXPECT_TRUE(log.Contains(" provides nutrition of 9"));
    for (int outside : {192, 207, 175}) {
        EXPECT_EQ(Carried(301, outside).sceneObject().GetComponent<Food>()->Nutrition(), 16) << outside;
    }
    EXPECT_TRUE(log.Contains("unimplemented food nutrition value"));
}

TEST_F(FoodTest, eatingFromAStackLeavesOneAndGK2LeftoversGoOnTheCursor) {
    Nutrition(176, 10);
    OI& stack = Carried(300, 176, 40, 2);
    EXPECT_TRUE(stack.Eat());
    EXPECT_EQ(stack.link, 1);
    EXPECT_EQ(records[300].InUseFlag, 1);
    EXPECT_EQ(inventory->ObjectInHand(), nullptr) << "GK1 leaves nothing over";

    // Switching between the two bites lets one stack show both games: the first left nothing in
    // the hand, the second leaves item 197.
    GKEBase::_RES = GKClass::GAME_GK2;
    EXPECT_TRUE(stack.Eat());
    ObjectInteraction* core = inventory->ObjectInHand();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->item_id, 197);
    EXPECT_EQ(core->quality, 40);
    EXPECT_GE(core->objectloaderinfo->index, 256) << "a new record among the static slots";
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModePickup);
}

TEST_F(FoodTest, drinksRefreshOrIntoxicateCappedAt63) {
    Nutrition(186, -20); // the ale's measure
    Nutrition(188, 4);
    skills->STR = 66; // never a critical failure against 63
    player->Intoxication = 50;
    EXPECT_TRUE(Carried<Drink>(300, 186).Eat());
    EXPECT_EQ(player->Intoxication, 63) << "50 + 20 is capped, not 70";
    EXPECT_EQ(scroll->txtToDisplay.front().substr(0, 4), "s239");

    player->Intoxication = 20;
    player->CurVIT(28);
    EXPECT_TRUE(Carried<Drink>(301, 188).Eat());
    EXPECT_EQ(player->CurVIT(), 30) << "water refreshes up to the maximum";
    EXPECT_EQ(player->Intoxication, 0);
}

TEST_F(FoodTest, foodSpoiltByAnAttackBecomesItem213AndIsNoLongerFood) {
    OI& apple = Carried(300, 179, 5);
    // Damage comes off quality: 5 - 3 leaves 2, and the second blow of 3 exceeds what is left,
    // which turns the item into 213.
    EXPECT_TRUE(apple.Attack(3, nullptr));
    EXPECT_EQ(apple.quality, 2);
    EXPECT_TRUE(apple.Attack(3, nullptr));
    EXPECT_EQ(apple.item_id, 213);
    Frames(1);
    EXPECT_EQ(apple.sceneObject().GetComponent<Food>(), nullptr);
    ASSERT_NE(apple.behaviour(), nullptr);
    // At level 0 the fullness limit cannot be the reason for the refusal.
    player->FoodLevel = 0;
    EXPECT_FALSE(apple.Eat());
    EXPECT_EQ(player->FoodLevel, 0);
    EXPECT_EQ(records[300].InUseFlag, 1) << "it keeps its list entry";
}

TEST_F(FoodTest, lookingAtFoodTellsItsSmellExceptTheGK1Wine) {
    Carried(300, 191).LookDescription();
    EXPECT_EQ(Said(Messages()), "s260 s264");
    scroll->Clear();
    String(4, 179, "apple_an apple");
    Carried(301, 179, 20).LookDescription();
    EXPECT_NE(Messages().find("bland-smelling"), std::string::npos) << Messages();
}

TEST_F(FoodTest, dreamPlantsFeedAndMarkTheDreamQuestUntilTooFull) {
    OI& plant = Carried<DreamPlant>(300, 206);
    // The plant adds 23: 232 + 23 would reach 255 and is refused, 231 + 23 = 254 is allowed. The
    // scroll is not cleared in between, so the last check sees both messages in order.
    player->FoodLevel = 232;
    EXPECT_FALSE(plant.Use());
    EXPECT_FALSE(quest->DreamPlantEaten);
    player->FoodLevel = 231;
    EXPECT_TRUE(plant.Use());
    EXPECT_EQ(player->FoodLevel, 254);
    EXPECT_TRUE(quest->DreamPlantEaten);
    EXPECT_EQ(Said(Messages()), "s126\ns248");
}

TEST_F(FoodTest, leechesCurePoisonForOneToFivePoints) {
    std::vector<int> effects;
    // Packs the three arguments into one number, so 182, 1 and 2 become 18212; comparing the whole
    // vector also proves a single call. The lambda refers to a local, so it must not be called
    // after the test ends.
    ObjectServices::CastEnchantmentOnPlayer = [&](int effect, int rule, int type) {
        effects.push_back(effect * 100 + rule * 10 + type);
    };
    player->MaxVIT(100);
    player->CurVIT(100);
    EXPECT_TRUE(Carried<Leech>(300, 293).Use());
    EXPECT_EQ(effects, std::vector<int>{18212});
    // The loss varies from 1 to 5 points, so starting at 100 the test checks a range and not one
    // value.
    EXPECT_GE(player->CurVIT(), 95);
    EXPECT_LE(player->CurVIT(), 99);
    EXPECT_EQ(records[300].InUseFlag, 0);
}

} // namespace
