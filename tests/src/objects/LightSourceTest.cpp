/*
 * Follows lights through being lit, worn, burnt down, refilled, put away and, for candles, eaten.
 * A light's state is in its item id, with the lit id 4 above the unlit one, and its fuel is in
 * quality. Use switches the id and moves a newly lit light into one of slots 5 to 8; the inventory
 * then sets the range of the player's point light. The tests read that range, the id and the fuel,
 * and run frames where time has to pass.
 */
#include "objects/LightSource.h"

#include "ObjectTestSupport.h"
#include "core/ObjectDatLoader.h"
#include "objects/Lantern.h"
#include "objects/a_candle.h"
#include "world/TileMap.h"

#include "engine/render/Renderers.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

namespace {

using OI = ObjectInteraction;

class LightSourceTest : public objects_test::ObjectTest {
protected:
    LightSourceTest() {
        world->objDat = std::make_unique<ObjectDatLoader>(std::span<const uint8_t>{});
        auto& rows = world->objDat->lightSourceStats;
        rows[0] = {4, 10}; // lantern
        rows[1] = {3, 10}; // torch
        rows[2] = {1, 0};  // candle: never burns down
        rows[3] = {2, 10};
        // Lighting adds 4 to the id (144 becomes 148), so rows 4 to 7 repeat rows 0 to 3 and a
        // light keeps its brightness and duration when lit.
        for (int r = 0; r < 4; ++r) {
            rows[static_cast<size_t>(r + 4)] = rows[static_cast<size_t>(r)];
        }
        for (int id : {144, 148}) {
            Row(id, OI::REFILLABLE_LANTERN, true, true, 0, 1, "a_lantern");
        }
        for (int id : {145, 149}) {
            Row(id, OI::TORCH, true, true, 0, 1, "a_torch");
        }
        for (int id : {146, 150}) {
            Row(id, OI::A_CANDLE, true, true, 0, 1, "a_candle");
        }
        Row(217, OI::OIL, true, true, 0, 1, "a_flask_of_oil");
        for (int n : {124, 178, 179, 180, 182, 245, 258}) {
            String(1, n, "s" + std::to_string(n));
        }
        for (int n = 60; n <= 64; ++n) {
            String(5, n, "q" + std::to_string(n));
        }
        world->Tilemaps.resize(1);
        world->Tilemaps[0] = std::make_unique<TileMap>(0);
        light = &Scene().CreateObject("PlayerLight", &player->sceneObject()).AddComponent<engine::PointLight>();
        // This static is the base of the expected ranges: with no light in a light slot the range
        // is 8.
        LightSource::BaseBrightness = 8.0f;
    }

    // A carried light in backpack slot 11.
    template <typename B = LightSource> OI& Carried(int index, int item_id, int quality = 20, int count = 1) {
        ObjectLoaderInfo& rec = Record(index, item_id);
        rec.quality = static_cast<int16_t>(quality);
        rec.is_quant = 1;
        rec.link = static_cast<int16_t>(count);
        OI& obj = Make<B>(index, inventoryMarker);
        return obj;
    }
    static LightSource& Light(OI& obj) { return *obj.sceneObject().GetComponent<LightSource>(); }

    engine::PointLight* light = nullptr;
};

TEST_F(LightSourceTest, aLitLightInAShoulderOrHandSlotWidensThePlayersLight) {
    OI& lantern = Carried<Lantern>(300, 144);
    EXPECT_EQ(lantern.UseVerb(), "ignite");
    EXPECT_TRUE(lantern.Use());
    EXPECT_EQ(lantern.item_id, 148);
    EXPECT_EQ(lantern.InvDisplayIndex, 148);
    EXPECT_EQ(inventory->sRightShoulder(), &lantern) << "the first free light slot";
    EXPECT_EQ(lantern.inventorySlot, 5);
    // Base 8 plus 1.5 for each of the lantern's 4 units of brightness gives 14.
    EXPECT_FLOAT_EQ(light->range, 8.0f + 4 * 1.5f);
    EXPECT_TRUE(player->LightActive);
    EXPECT_EQ(lantern.UseVerb(), "douse");

    // The same lit light elsewhere than slots 5 to 8 gives nothing.
    inventory->ClearSlot(5);
    inventory->SetObjectAtSlot(9, &lantern);
    // The slots were set directly, so the test asks for the recount itself before reading the
    // range.
    inventory->UpdateLightSources();
    EXPECT_FLOAT_EQ(light->range, 8.0f);
    EXPECT_FALSE(player->LightActive);

    inventory->ClearSlot(9);
    inventory->SetObjectAtSlot(8, &lantern);
    EXPECT_TRUE(lantern.Use()) << "a lit light douses wherever it is";
    EXPECT_EQ(lantern.item_id, 144);
    EXPECT_EQ(lantern.WorldDisplayIndex, 144);
    EXPECT_FLOAT_EQ(light->range, 8.0f);
}

TEST_F(LightSourceTest, aTorchOfQualityOneBurnsOutAfterThirtySecondsForGood) {
    OI& torch = Carried(300, 145, 1);
    torch.Use();
    ASSERT_EQ(torch.item_id, 149);
    // One point of quality at duration 10 lasts 30 s. These frames stop at 29.9 s and two more
    // reach 30.1 s, so a rounding error in the summed time cannot decide the result.
    Frames(299, 0.1f);
    EXPECT_EQ(torch.item_id, 149) << "29.9 s";
    Frames(2, 0.1f);
    EXPECT_EQ(torch.item_id, 145);
    EXPECT_EQ(torch.quality, 0);
    // With quality 0 it cannot be lit again: the id stays 145 and s124 is shown.
    torch.Use();
    EXPECT_EQ(torch.item_id, 145);
    EXPECT_NE(Messages().find("s124"), std::string::npos);
}

TEST_F(LightSourceTest, aLightLitBeforeTheLevelLoadedBurnsAPointInItsFirstFrame) {
    // Made with the lit id directly, so Use never started its timer; with LightTimer at 0 the
    // first frame takes a point, 10 to 9.
    OI& torch = Carried(300, 149, 10);
    inventory->SetObjectAtSlot(7, &torch);
    ASSERT_EQ(Light(torch).LightTimer, 0.0f);
    Frames(1);
    EXPECT_EQ(torch.quality, 9);
    // A candle (duration 0) never burns down.
    OI& candle = Carried<a_candle>(301, 150, 10);
    Frames(5);
    EXPECT_EQ(candle.quality, 10);
}

TEST_F(LightSourceTest, lightingOneOfAStackOfFiveMovesAOneUnitCopyIntoTheSlot) {
    OI& stack = Carried(300, 145, 20, 5);
    inventory->SetObjectAtSlot(11, &stack);
    // Five units become four in the stack and one lit, so the total is kept.
    stack.Use();
    EXPECT_EQ(stack.link, 4);
    EXPECT_EQ(stack.item_id, 145) << "the stack stays unlit in the backpack";
    OI* lit = inventory->sRightShoulder();
    ASSERT_NE(lit, nullptr);
    EXPECT_NE(lit, &stack);
    EXPECT_EQ(lit->item_id, 149);
    EXPECT_EQ(lit->link, 1) << "one unit, not the stack";
    EXPECT_EQ(lit->isquant, 1);
    EXPECT_NE(lit->objectloaderinfo, stack.objectloaderinfo) << "its own list entry";
    EXPECT_EQ(lit->objectloaderinfo->link, 1);
}

TEST_F(LightSourceTest, withEveryLightSlotTakenNothingIsLit) {
    for (int slot = 5; slot <= 8; ++slot) {
        // The fillers take records 295 to 298, clear of the torch's record 300.
        inventory->SetObjectAtSlot(static_cast<int16_t>(slot), &Carried(290 + slot, 300));
    }
    OI& torch = Carried(300, 145);
    torch.Use();
    EXPECT_EQ(torch.item_id, 145);
    EXPECT_NE(Messages().find("s258"), std::string::npos);
}

TEST_F(LightSourceTest, droppingOrPuttingAwayALitLightPutsItOut) {
    OI& lantern = Carried<Lantern>(300, 144);
    lantern.Use();
    // Drop returns true when it had a light to put out, so the second call, on the now unlit
    // lantern, gives false.
    EXPECT_TRUE(lantern.Drop());
    EXPECT_EQ(lantern.item_id, 144);
    EXPECT_FALSE(lantern.Drop()) << "an unlit light has nothing to do when dropped";
    lantern.Use();
    EXPECT_TRUE(lantern.PutItemAway(11));
    EXPECT_EQ(lantern.item_id, 144);
}

TEST_F(LightSourceTest, oilRefillsAnUnlitLanternToSixtyThree) {
    OI& lantern = Carried<Lantern>(300, 144, 10);
    OI& oil = Carried(301, 217);
    inventory->ObjectInHand(&oil);
    EXPECT_EQ(lantern.UseObjectOnVerb_Inv(), "refill lantern");
    // With oil in the hand Use refills instead of lighting: quality goes from 10 to 63 and the
    // flask's record is freed.
    EXPECT_TRUE(lantern.Use());
    EXPECT_EQ(lantern.quality, Lantern::kFull);
    EXPECT_EQ(records[301].InUseFlag, 0) << "the oil is used up";
    EXPECT_EQ(inventory->ObjectInHand(), nullptr);

    OI& more = Carried(302, 217);
    inventory->ObjectInHand(&more);
    EXPECT_TRUE(lantern.Use());
    EXPECT_EQ(records[302].InUseFlag, 1) << "a full lantern takes no oil";
    EXPECT_NE(Messages().find("s180"), std::string::npos);
    // The hand is emptied in this case too, although the flask's record stays in use.
    EXPECT_EQ(inventory->ObjectInHand(), nullptr);

    lantern.quality = 5;
    // The hand is empty at this point, so this Use lights the lantern; the next one, with oil in
    // the hand, is turned away with s178.
    lantern.Use();
    OI& third = Carried(303, 217);
    inventory->ObjectInHand(&third);
    lantern.Use();
    EXPECT_EQ(lantern.quality, 5) << "no oil into a lit lantern";
    EXPECT_NE(Messages().find("s178"), std::string::npos);
}

TEST_F(LightSourceTest, theStatusTextFollowsTheFuelLeft) {
    OI& torch = Carried(300, 145);
    struct Case {
        int quality;
        const char* text;
    };
    // The text steps up with quality, for example from q63 at 48 to q64 at 49. A negative quality
    // gets the same text as the fullest range, not the empty one.
    for (const Case c :
         {Case{0, "q60"}, Case{14, "q61"}, Case{31, "q62"}, Case{48, "q63"}, Case{49, "q64"}, Case{-1, "q64"}}) {
        torch.quality = static_cast<int16_t>(c.quality);
        EXPECT_EQ(Light(torch).lightStatusText(), c.text) << c.quality;
    }
}

TEST_F(LightSourceTest, anUnlitCandleCanBeEatenButNotALitOne) {
    OI& candle = Carried<a_candle>(300, 150);
    // True here means the request was handled, not that the candle was eaten: its record stays in
    // use while it is lit.
    EXPECT_TRUE(candle.Eat());
    EXPECT_EQ(records[300].InUseFlag, 1);
    // Douses the candle, 150 to 146, after which the same Eat call uses it up.
    candle.Use();
    ASSERT_EQ(candle.item_id, 146);
    EXPECT_TRUE(candle.Eat());
    EXPECT_EQ(records[300].InUseFlag, 0);
    EXPECT_NE(Messages().find("s245"), std::string::npos);
}

} // namespace
