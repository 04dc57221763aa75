/*
 * Plays tunes by pressing named input actions frame by frame, and fishes with a pole on a
 * hand-made tile map. The fishing fixture derives from the instrument one, so both work in a world
 * whose current level is 2. A tune test calls Play to start, Keys to enter notes and Escape to
 * finish before it looks at the hand and the scroll. A fishing test sets tiles, Track and the roll
 * before Use, because the outcome depends on all three.
 */
#include "objects/Instrument.h"

#include "ObjectTestSupport.h"
#include "hud/WindowDetect.h"
#include "objects/FishingPole.h"
#include "objects/ObjectServices.h"
#include "player/Skills.h"
#include "shell/InputManager.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/input/InputAction.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>

using namespace Hollowmark;

namespace {

using OI = ObjectInteraction;

// What the message scroll shows, without its trailing blank and line break.
std::string Said(const std::string& shown) {
    return shown.substr(0, shown.find_last_not_of(" \n") + 1);
}

class InstrumentTest : public objects_test::ObjectTest {
protected:
    InstrumentTest() {
        // Keys and Escape look these actions up by name, so a digit used in a tune has to be
        // registered here.
        for (const char* name : {"Escape", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
            engine::InputActions::Add(name);
        }
        Scene().CreateObject("InputManager").AddComponent<Game::InputManager>();
        quest = &Scene().CreateObject("Quest").AddComponent<Quest>();
        Row(292, OI::INSTRUMENT, true, true, 0, 1, "a_flute");
        Row(293, OI::INSTRUMENT, true, true, 0, 1, "a_lute");
        Row(174, OI::CLUTTER, true, true, 0, 1, "a_cup");
        Row(182, OI::FOOD, true, true, 0, 1, "a_fish");
        Row(92, OI::FISHING_POLE, true, true, 0, 1, "a_pole");
        for (int n : {99, 100, 101, 102, 136, 250, 251}) {
            String(1, n, "s" + std::to_string(n));
        }
        world->Tilemaps.resize(3);
        for (auto& map : world->Tilemaps) {
            map = std::make_unique<TileMap>(0);
        }
        world->objectList.resize(3);
        // The current level is set to 2 below, so the object list has to move there from index 0,
        // which is left null.
        world->objectList[2] = std::move(world->objectList[0]);
        world->LevelNo = 2;
        skills = &player->sceneObject().AddComponent<Skills>();
        player->PlayerSkills = skills;
    }

    void Keys(const std::string& digits) {
        for (char d : digits) {
            auto* key = engine::InputActions::FindAction(std::string(1, d));
            // A frame runs while the key is down and another after its release, so each digit
            // reaches the game as a press of its own.
            key->Press();
            Frames(1);
            key->Release();
            Frames(1);
        }
    }
    void Escape() {
        engine::InputActions::FindAction("Escape")->Press();
        Frames(1);
        engine::InputActions::FindAction("Escape")->Release();
        Frames(1);
    }
    // The flute at the place of the tune, played.
    OI& Play(int item_id = 292) {
        // Record 300 is used on every call, so a test that plays repeatedly destroys the earlier
        // instrument first.
        Record(300, item_id);
        OI& flute = Make<Instrument>(300, inventoryMarker);
        EXPECT_EQ(flute.UseVerb(), "play");
        EXPECT_TRUE(flute.Use());
        return flute;
    }

    Quest* quest = nullptr;
    Skills* skills = nullptr;
};

TEST_F(InstrumentTest, theLastNineNotesOfTheCupTuneFindTheCup) {
    TileMap::visitTileX = 25;
    TileMap::visitTileY = 44;
    Play();
    EXPECT_TRUE(Instrument::PlayingInstrument);
    EXPECT_TRUE(WindowDetect::WaitingForInput);
    // Ten notes go in and the record keeps nine: the final 5 pushes out the leading 1, which
    // leaves exactly the cup tune.
    Keys("1354237875");
    EXPECT_EQ(Instrument::NoteRecord, "354237875") << "the first note drops out";
    Escape();
    EXPECT_FALSE(Instrument::PlayingInstrument);
    EXPECT_EQ(Instrument::CurrentInstrument, "");
    ObjectInteraction* cup = inventory->ObjectInHand();
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->item_id, 174);
    EXPECT_TRUE(quest->isCupFound);
    EXPECT_NE(Messages().find("s136"), std::string::npos);
}

TEST_F(InstrumentTest, theTuneElsewhereOrAgainGivesOnlyThePutDownMessage) {
    struct Case {
        const char* what;
        int item, level, x, y;
        bool found;
    };
    // Each row breaks one condition of the successful run (item 292, level 2, tile 25, 44, cup not
    // yet found) and keeps the other three, so a failure points at that condition.
    const Case cases[] = {
        {"another instrument", 293, 2, 25, 44, false},
        {"another level", 292, 1, 25, 44, false},
        {"outside the place", 292, 2, 28, 44, false},
        {"after the cup was found", 292, 2, 25, 44, true},
    };
    for (const Case& c : cases) {
        world->LevelNo = static_cast<int16_t>(c.level);
        // Level 1 may have no object list in this setup, so an empty one is made before anything
        // is played there.
        if (!world->objectList[static_cast<size_t>(c.level)]) {
            world->objectList[static_cast<size_t>(c.level)] = std::make_unique<ObjectLoader>();
        }
        TileMap::visitTileX = static_cast<int16_t>(c.x);
        TileMap::visitTileY = static_cast<int16_t>(c.y);
        quest->isCupFound = c.found;
        scroll->Clear();
        OI& instrument = Play(c.item);
        Keys("354237875");
        Escape();
        EXPECT_EQ(inventory->ObjectInHand(), nullptr) << c.what;
        EXPECT_EQ(Said(Messages()), "s250\ns251") << c.what;
        engine::Destroy(instrument.sceneObject());
        Frames(1);
    }
}

TEST_F(InstrumentTest, keyZeroPlaysTheHighestNote) {
    Play();
    Keys("0");
    // NoteRecord is static, so an exact match also shows that no notes of an earlier tune are left
    // in it.
    EXPECT_EQ(Instrument::NoteRecord, "0");
}

class FishingTest : public InstrumentTest {
protected:
    FishingTest() {
        map = world->Tilemaps[2].get();
        // Tiles are 1.2 wide and 0.6 reaches the centre: 10 * 1.2 + 0.6 = 12.6 on x and 24.6 on z.
        player->transform().position({10.0f * 1.2f + 0.6f, 0.0f, 20.0f * 1.2f + 0.6f}); // tile (10, 20)
        map->Tiles[10][20].floorHeight = 4;
        skills->STR = 30;
        // Reads the member at the moment of the cast, so a test can change roll between casts. It
        // holds this, so it must not be called once the fixture is gone.
        FishingPole::Roll = [this] { return roll; };
    }
    void Water(int x, int y, int floorHeight = 4) {
        // Terrain 16 is what the scan takes for water; the default height of 4 equals the floor
        // under the player.
        map->Tiles[x][y]._terrain = 16;
        map->Tiles[x][y].floorHeight = static_cast<int16_t>(floorHeight);
    }
    OI& Pole() {
        Record(300, 92);
        return Make<FishingPole>(300, inventoryMarker);
    }

    TileMap* map = nullptr;
    int roll = 0;
};

TEST_F(FishingTest, theScanTriesXMinusOneFirstAndSkipsWaterAboveThePlayer) {
    int x = 0;
    int y = 0;
    EXPECT_FALSE(FishingPole::FindWater(*map, 10, 20, x, y));
    Water(10, 20);
    Water(9, 21);
    ASSERT_TRUE(FishingPole::FindWater(*map, 10, 20, x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(9, 21)) << "(x - 1, y + 1) comes before the player's own tile";
    // Height 6 is above the player's floor of 4, so the scan now passes over this tile and settles
    // on (10, 20).
    Water(9, 21, 6);
    ASSERT_TRUE(FishingPole::FindWater(*map, 10, 20, x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(10, 20)) << "water above the player's floor does not count";
    Water(0, 0);
    EXPECT_TRUE(FishingPole::FindWater(*map, 0, 0, x, y)) << "tiles off the map are skipped";

    OI& pole = Pole();
    map->Tiles[10][20]._terrain = 0;
    map->Tiles[9][21]._terrain = 0;
    pole.Use();
    EXPECT_EQ(Said(Messages()), "s101");
}

TEST_F(FishingTest, theChanceGrowsWithTrackAndAHeavyFishGetsAway) {
    Water(11, 19);
    OI& pole = Pole();
    struct Case {
        int track, roll;
        const char* message;
    };
    // A low roll catches, and the limit rises with Track: at 0 a roll of 0 succeeds and 1 fails,
    // at 8 a 1 succeeds and 2 fails, at 25 even 4 succeeds. The last row must be a catch, since
    // the checks after the loop examine that fish.
    const Case cases[] = {{0, 0, "s99"}, {0, 1, "s100"}, {8, 1, "s99"}, {8, 2, "s100"}, {25, 4, "s99"}};
    for (const Case& c : cases) {
        skills->Track = c.track;
        roll = c.roll;
        scroll->Clear();
        // A catch from the previous case would still be in the hand, and a pole does not fish
        // while something is there.
        inventory->ObjectInHand(nullptr);
        EXPECT_TRUE(pole.Use());
        EXPECT_EQ(Said(Messages()), c.message) << c.track << " " << c.roll;
    }
    ObjectInteraction* fish = inventory->ObjectInHand();
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->item_id, 182);
    EXPECT_EQ(fish->quality, 40);
    EXPECT_EQ(fish->isquant, 1);
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModePickup);

    scroll->Clear();
    String(1, 1, "fail");
    EXPECT_FALSE(pole.Use()) << "a pole with something on the cursor does not fish";
    EXPECT_EQ(Messages().find("s99"), std::string::npos);

    inventory->ObjectInHand(nullptr);
    skills->STR = 0; // can carry nothing
    ObjectServices::CommonObject = [](int) { return ObjectServices::CommonProperties{50, 0, 1}; };
    // Roll 0 is a catch, so s102 comes from the weight and not from bad luck.
    roll = 0;
    scroll->Clear();
    pole.Use();
    EXPECT_EQ(Said(Messages()), "s102");
}

} // namespace
