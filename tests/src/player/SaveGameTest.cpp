/*
 * Checks the player file of both games byte by byte and by round trip: a character with skills,
 * spells, runes and carried objects is written, loaded over changed values and written again. The
 * GK1 image has 312 fixed bytes and the GK2 image 995, followed by 8 bytes for each carried
 * object. Loading fills the player's parts and the inventory list, but leaves the start level and
 * position in the world object for the caller to apply. The tests share SaveWorld's helpers and
 * switch games through UseGame, which has to match the layout being written.
 */
#include "player/SaveGame.h"

#include "EngineTest.h"
#include "SaveTestWorld.h"
#include "TestSupport.h"
#include "core/GKClass.h"
#include "core/GKEBase.h"
#include "core/GameModel.h"
#include "creatures/Magic.h"
#include "creatures/SpellEffect.h"
#include "creatures/SpellEffectLeap.h"
#include "cutscenes/MusicController.h"
#include "objects/ObjectInteraction.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"
#include "world/GameClock.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"

#include "../world/LevelWorld.h"
#include "../world/WorldTestSupport.h"

#include "engine/core/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace Hollowmark;
using Bytes = std::vector<uint8_t>;

namespace {

using save_test::kBag;
using save_test::kGem;
using save_test::kSword;
using PlayerFile = save_test::SaveWorld;

} // namespace

// Applying the same operation twice has to give the input back, for both games and for key bytes
// at both ends of the range and between.
TEST(PlayerFileScrambling, isItsOwnInverseAndLeavesTheKeyAndThePlainPartAlone) {
    for (const bool gk2 : {false, true}) {
        for (const int key : {0, 0x5A, 0xFF}) {
            Bytes image(gk2 ? 1100 : 400);
            // The values count up from 7 and wrap after 255, so neighbouring bytes differ and a
            // shifted or skipped byte shows up.
            std::iota(image.begin(), image.end(), uint8_t{7});
            image[0] = static_cast<uint8_t>(key);
            Bytes once = image;
            if (gk2) {
                // The GK2 routine returns a new buffer and takes the key as an argument; the GK1
                // routine works in place on a buffer that carries its key in byte 0.
                once = SaveGame::DecodeEncodeGK2PlayerDat(image, image[0]);
            } else {
                SaveGame::ScrambleGK1(once);
            }
            // First byte of the part left plain. The test images, 1100 and 400 bytes, reach past
            // it so that there is a plain tail to compare.
            const size_t plainFrom = gk2 ? 893 : 211;
            EXPECT_EQ(once[0], image[0]);
            EXPECT_TRUE(std::equal(once.begin() + plainFrom, once.end(), image.begin() + plainFrom));
            // Also holds for key 0, so a zero key does not turn the scrambling off.
            EXPECT_FALSE(std::equal(once.begin() + 1, once.begin() + plainFrom, image.begin() + 1))
                << "the scrambled part changes";
            Bytes twice = once;
            if (gk2) {
                twice = SaveGame::DecodeEncodeGK2PlayerDat(once, once[0]);
            } else {
                SaveGame::ScrambleGK1(twice);
            }
            EXPECT_EQ(twice, image) << (gk2 ? "GK2" : "GK1") << " key " << key;
        }
    }
}

// Sets one known state and compares chosen offsets of both layouts with fixed numbers. A round
// trip alone would miss a mistake that the writer and the reader share.
TEST_F(PlayerFile, writesTheGoldenBytesOfBothLayouts) {
    player->CharName = "Gronkelbaldinator"; // cut to 13
    skills->STR = 17;
    // -1 marks an empty rune slot and is written as 24, one past the highest rune index, 23.
    magic->ActiveRunes = {3, -1, 5};
    auto& effect = w.player.AddComponent<SpellEffect>();
    effect.EffectID = 187;
    effect.counter = 5;
    player->ActiveSpell[0] = &effect;
    player->transform().eulerAngles({0.0f, 90.0f, 0.0f});
    player->EXP = 1234;
    // Tile 10 is expected as 2683, which is 10 * 256 + 123, and tile 20 as 5239, which is 20 * 256
    // + 119. The high byte is the tile number and the low byte a place near the tile's middle.
    player->DreamReturnTileX = 10;
    player->DreamReturnTileY = 20;
    // Levels are stored one higher than their index: 2 is expected as 3 here, and the current
    // level 0 as 1.
    player->DreamReturnLevel = 2;
    // The fraction is dropped: 4.7 is expected as 4.
    player->ParalyzeTimer = 4.7f;
    w.world.difficulty = 1;
    ObjectInteraction::PlaySoundEffects = true;
    MusicController::PlayMusic = false;
    // Variables 0, 2 and 3 set and 1 clear give 1 + 4 + 8 = 13, one bit for each variable.
    quest->QuestVariables[0] = 1;
    quest->QuestVariables[1] = 0;
    quest->QuestVariables[2] = 1;
    quest->QuestVariables[3] = 1;
    // 300 does not fit one byte, so it tests both halves: 44 + 1 * 256.
    quest->BitVariables[5] = 300;

    struct Case {
        bool gk2;
        int64_t offset;
        int value;
        const char* what;
    };
    // Scaled values are checked in halves where they exceed a byte. EXP 1234 times 10 is 12340,
    // stored as 52 and then 48; STR 17 times 20 is 340, whose low byte is 84. The object count is
    // stored one higher, so an empty inventory reads 1.
    const Case cases[] = {
        {false, 1, 'G', "name"},
        {false, 13, 'n', "13th character"},
        {false, 14, 0, "reserved after"},
        {false, 63, 0x0B, "effect 187"},
        {false, 64, 5, "its stability"},
        {false, 73, 24, "empty rune slot"},
        {false, 92, 63, "yaw 90"},
        {false, 93, 1, "level 0"},
        {false, 94, 0, "level high byte"},
        {false, 96, 1 << 6, "one effect"},
        {false, 75, 0, "no objects"},
        {false, 211, 1, "count + 1"},
        {false, 212, 0, "count high"},
        {false, 219, 0, "holder empty"},
        {false, 248, 0, "helm word"},
        {false, 284, 0, "last word"},
        {false, 182, 49, "sound, no music"},
        {false, 181, 1, "difficulty"},
        {false, 102, 13, "quest bits"},
        {false, 77, 340 & 0xFF, "STR x 20"},
        {true, 75, 0, "no objects"},
        {true, 894, 1, "count + 1"},
        {true, 79, 12340 & 0xFF, "EXP x 10"},
        {true, 80, 12340 >> 8, "EXP x 10 high"},
        {true, 103, 13, "quest nibble"},
        {true, 516, 44, "bit var low"},
        {true, 517, 1, "bit var high"},
        {true, 763, 2683 & 0xFF, "dream x"},
        {true, 764, 2683 >> 8, "dream x high"},
        {true, 765, 5239 & 0xFF, "dream y"},
        {true, 766, 5239 >> 8, "dream y high"},
        {true, 769, 3, "dream level"},
        {true, 770, 1, "difficulty"},
        {true, 771, 49, "sound, no music"},
        {true, 774, 4, "paralysis"},
        {true, 893, 243, "constant"},
    };
    // The GK1 image has to be built before UseGame selects the other game, since the selection is
    // global.
    const Bytes gk1 = Plain(false);
    UseGame(GKClass::GAME_GK2);
    const Bytes gk2 = Plain(true);
    EXPECT_EQ(gk1.size(), 312u);
    EXPECT_EQ(gk2.size(), 995u);
    for (const Case& c : cases) {
        const Bytes& image = c.gk2 ? gk2 : gk1;
        EXPECT_EQ(image[static_cast<size_t>(c.offset)], c.value)
            << (c.gk2 ? "GK2 " : "GK1 ") << c.offset << " " << c.what;
    }
}

// The second write is compared with the first as well as the loaded values, which catches fields
// that no single expectation names.
TEST_F(PlayerFile, readsBackWhatItWroteAndWritesTheSameBytesAgain) {
    for (const std::string& game : {GKClass::GAME_GK1, GKClass::GAME_GK2}) {
        UseGame(game);
        const bool gk2 = game == GKClass::GAME_GK2;
        // The second round starts from an empty inventory; otherwise the first game's objects
        // would add to the five counted below.
        SaveGame::ResetInventory();
        Frames(1);
        player->CharName = "Ada";
        skills->STR = 21;
        skills->Swimming = 9;
        player->MaxVIT(40);
        player->CurVIT(33);
        magic->MaxMana(20);
        magic->CurMana(12);
        magic->PlayerRunes[0] = magic->PlayerRunes[9] = magic->PlayerRunes[23] = true;
        magic->ActiveRunes = {2, -1, 7};
        player->EXP = 1234;
        player->isFemale = true;
        player->Body = 3;
        player->CharClass = 5;
        player->transform().position({20.5f, 1.2f, 30.25f});
        // The resurrect level is set for GK1 alone, and the matching position is checked for GK1
        // alone further down.
        player->ResurrectLevel = gk2 ? 0 : 3;
        player->ResurrectPosition = {1.0f, 2.0f, 3.0f};
        player->Intoxication = 4;
        // The loaded clock is expected at 8:40, which is 520 seconds or 10 + 2 * 255. Counting the
        // second value in steps of 256 would give 8:42.
        clock->gametimevals = {10, 2, 0};
        quest->variables[7] = 99;
        // Light, leap and water walk: timed effects in both games, restored through the spell book.
        const std::array<int, 3> effectIds{3, 17, 20};
        for (int i = 0; i < 3; ++i) {
            auto& effect = w.player.AddComponent<SpellEffect>();
            effect.EffectID = effectIds[i];
            effect.counter = static_cast<int16_t>(4 + i);
            player->ActiveSpell[i] = &effect;
        }
        // A sword in the right hand, a bag in backpack cell 1 with two gems, a loose gem.
        ObjectInteraction& sword = Carry("sword", kSword);
        ObjectInteraction& bag = Carry("bag", kBag);
        ObjectInteraction& gemA = Carry("gemA", kGem);
        ObjectInteraction& gemB = Carry("gemB", kGem);
        Carry("loose", kGem).quality = 33;
        // The gems sit in cells 0 and 4, leaving a gap that the chain of records does not show.
        FillBag(bag, {{&gemA, 0}, {&gemB, 4}});
        inventory->SetObjectAtSlot(7, &sword);
        backpack->AddItemToContainer(&bag, 1);

        const int n = gk2 ? 2 : 1;
        const std::string folder = Folder(n);
        ASSERT_TRUE(SaveGame::WritePlayerDatTo(folder, gk2)) << game;
        const Bytes first = *engine::files::ReadAllBytes(folder + "playertmp.dat");
        // Sword, bag, two gems and the loose gem make five records of 8 bytes, so the files have
        // 352 and 1035 bytes.
        ASSERT_EQ(first.size(), static_cast<size_t>(gk2 ? 995 : 312) + 5 * 8);
        // GK1 alone gets the JSON file beside the player file; it carries the resurrect position
        // and the intoxication.
        EXPECT_EQ(engine::files::IsFile(folder + "player.json"), !gk2);

        // Overwrites what was saved, so the values expected after the load have to come from the
        // file.
        player->CharName = "other";
        player->EXP = 0;
        skills->STR = 1;
        player->transform().position({0.0f, 0.0f, 0.0f});
        ASSERT_TRUE(gk2 ? SaveGame::LoadPlayerDatGK2(n) : SaveGame::LoadPlayerDatGK1(n)) << game;
        Frames(1);
        EXPECT_EQ(player->CharName, "Ada");
        EXPECT_EQ(skills->STR, 21);
        EXPECT_EQ(player->EXP, 1234);
        EXPECT_EQ(player->CurVIT(), 33);
        EXPECT_EQ(magic->ActiveRunes, (std::array<int, 3>{2, -1, 7}));
        EXPECT_EQ(w.world.startLevel, 0);
        // The position comes back from a coarser stored form, hence the tolerance. The load leaves
        // it in StartPos and does not rely on the player being there.
        EXPECT_NEAR(w.world.StartPos.x, 20.5f, 0.01f);
        EXPECT_NEAR(w.world.StartPos.z, 30.25f, 0.01f);
        EXPECT_NEAR(w.world.StartPos.y, 1.2f, 0.01f);
        EXPECT_EQ(clock->_minute, 8);
        EXPECT_EQ(clock->_second, 40);
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(player->ActiveSpell[i].get(), nullptr);
            EXPECT_EQ(player->ActiveSpell[i]->EffectID, effectIds[i]);
            EXPECT_EQ(player->ActiveSpell[i]->counter, 4 + i);
        }
        // The restored effect has to be the specific class, not a plain SpellEffect as was
        // attached before the save.
        EXPECT_NE(dynamic_cast<SpellEffectLeap*>(player->ActiveSpell[1].get()), nullptr);
        EXPECT_TRUE(player->isLeaping && player->isWaterWalking) << "the restored effects act";
        if (!gk2) {
            EXPECT_EQ(player->Intoxication, 4);
            EXPECT_EQ(player->ResurrectPosition, glm::vec3(1.0f, 2.0f, 3.0f));
        }
        ObjectInteraction* hand = inventory->GetObjectAtSlot(7);
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->item_id, kSword);
        ObjectInteraction* cell = backpack->GetItemAt(1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->item_id, kBag);
        const ObjectLoader& list = *w.world.inventoryLoader;
        // Entry 0 stands for no object, so five records give a list of six, and a link or next of
        // 0 ends a chain.
        ASSERT_EQ(list.objInfo.size(), 6u);
        // The bag is the second record, after the sword. Its link names the first gem, and that
        // gem's next names the second.
        const int bagLink = list.objInfo[2].link;
        ASSERT_GT(bagLink, 0);
        EXPECT_EQ(list.objInfo[bagLink].item_id, kGem);
        EXPECT_NE(list.objInfo[bagLink].next, 0) << "the bag's second gem follows the first";

        player->transform().position(w.world.StartPos); // where a restore puts the player

        // Rebuild the bag from the records the way a container fills itself, then write again.
        RefillBag(*cell, [](int n) { return n == 1 ? 4 : n; });
        ASSERT_TRUE(SaveGame::WritePlayerDatTo(folder, gk2));
        const Bytes second = *engine::files::ReadAllBytes(folder + "playertmp.dat");
        ASSERT_EQ(second.size(), first.size());
        // Comparing byte by byte makes a failure name the offset, which leads straight to the
        // field.
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(second[i], first[i]) << game << " byte " << i;
        }
    }
}

// For an ordinary object a link names another record; for an enchanted one it is a plain number.
// Saving and loading must neither renumber it nor follow it.
TEST_F(PlayerFile, carriedObjectsKeepTheirEnchantmentsThroughARestoreAndTheNextSave) {
    for (const std::string& game : {GKClass::GAME_GK1, GKClass::GAME_GK2}) {
        UseGame(game);
        const bool gk2 = game == GKClass::GAME_GK2;
        SaveGame::ResetInventory();
        Frames(1);
        // An enchanted object's link holds its enchantment: numbers past the records, and one naming its own record.
        const auto enchanted = [this](const std::string& name, int item, int enchantment) -> ObjectInteraction& {
            ObjectInteraction& o = Carry(name, item);
            o.enchantment = 1;
            o.link = enchantment;
            return o;
        };
        ObjectInteraction& sword = enchanted("sword", kSword, 600);
        ObjectInteraction& ring = enchanted("ring", kGem, 1);
        ObjectInteraction& bag = Carry("bag", kBag);
        ObjectInteraction& scroll = enchanted("scroll", kGem, 1023);
        ObjectInteraction& gem = Carry("gem", kGem);
        // The enchanted scroll comes first in the bag, so the bag's chain has to pass through its
        // next while its link stays 1023.
        FillBag(bag, {{&scroll, 0}, {&gem, 1}});
        inventory->SetObjectAtSlot(7, &sword);
        inventory->SetObjectAtSlot(9, &ring);
        backpack->AddItemToContainer(&bag, 0);

        const int n = gk2 ? 2 : 1;
        const std::string folder = Folder(n);
        ASSERT_TRUE(SaveGame::WritePlayerDatTo(folder, gk2)) << game;
        const Bytes first = *engine::files::ReadAllBytes(folder + "playertmp.dat");
        ASSERT_TRUE(gk2 ? SaveGame::LoadPlayerDatGK2(n) : SaveGame::LoadPlayerDatGK1(n)) << game;
        Frames(1);

        const ObjectLoader& list = *w.world.inventoryLoader;
        std::vector<int> links;
        for (size_t k = 1; k < list.objInfo.size(); ++k) {
            if (list.objInfo[k].enchantment == 1) {
                links.push_back(list.objInfo[k].link);
            }
        }
        // Sorted because the check is about the numbers surviving, not about the order in which
        // the records are written.
        std::sort(links.begin(), links.end());
        EXPECT_EQ(links, (std::vector<int>{1, 600, 1023})) << game;
        ASSERT_NE(inventory->GetObjectAtSlot(7), nullptr);
        EXPECT_EQ(inventory->GetObjectAtSlot(7)->link, 600) << game;
        ASSERT_NE(inventory->GetObjectAtSlot(9), nullptr);
        EXPECT_TRUE(inventory->GetObjectAtSlot(9)->isEnchanted()) << game;

        // The bag filled again from its records, as a container fills itself; then the next save.
        ObjectInteraction* cell = backpack->GetItemAt(0);
        ASSERT_NE(cell, nullptr);
        // These two objects were packed in cells 0 and 1, so the position in the chain is already
        // the cell.
        RefillBag(*cell, [](int n) { return n; });
        player->transform().position(w.world.StartPos);
        ASSERT_TRUE(SaveGame::WritePlayerDatTo(folder, gk2));
        EXPECT_EQ(*engine::files::ReadAllBytes(folder + "playertmp.dat"), first) << game;
    }
}

// A refused file must leave the player untouched, which the name "kept" shows after each refusal.
TEST_F(PlayerFile, refusesShortFilesAndLevelsTheGameDoesNotHave) {
    const std::string folder = Folder(2);
    Bytes image = Plain(false);
    image[93] = 10; // level index 9: GK1 has 0 to 8
    // Plain returns unscrambled bytes and the loader expects scrambled ones, so the edit is made
    // first and the scrambling last.
    SaveGame::ScrambleGK1(image);
    w.folder.Write("SAVE2/PLAYER.DAT", image);
    player->CharName = "kept";
    EXPECT_FALSE(SaveGame::LoadPlayerDatGK1(2));
    EXPECT_EQ(player->CharName, "kept");

    Bytes truncated = Plain(false);
    // One byte short of the 312 fixed bytes, so the length alone decides.
    truncated.resize(311);
    w.folder.Write("SAVE2/PLAYER.DAT", truncated);
    EXPECT_FALSE(SaveGame::LoadPlayerDatGK1(2));
    EXPECT_EQ(player->CharName, "kept");

    // A partial record and a slot word past the records: no object for either.
    Bytes partial = Plain(false);
    // 3 << 6 is 192: the record number sits above the low six bits, and this word asks for record
    // 3 where no complete record exists.
    partial[248] = static_cast<uint8_t>(3 << 6);
    // Five of the eight bytes of a record. The load still succeeds, and the list keeps just its
    // entry 0.
    partial.resize(partial.size() + 5, 0x41);
    SaveGame::ScrambleGK1(partial);
    w.folder.Write("SAVE2/PLAYER.DAT", partial);
    EXPECT_TRUE(SaveGame::LoadPlayerDatGK1(2));
    EXPECT_EQ(inventory->GetObjectAtSlot(0), nullptr);
    EXPECT_EQ(w.world.inventoryLoader->objInfo.size(), 1u);
}

TEST_F(PlayerFile, theDeveloperSwitchesAreOffAndTheSideFileIsPlainJson) {
    EXPECT_FALSE(player->decode);
    EXPECT_FALSE(player->recode);
    EXPECT_FALSE(player->recode_cheat);
    SaveGame::SaveModel side{{1.5f, 0.0f, -2.0f}, 3, true};
    // The text is compared whole, so key order, spacing and the written form 0.0 are all part of
    // the check.
    EXPECT_EQ(side.ToString(),
              R"({"ResurrectionPosition":{"x":1.5,"y":0.0,"z":-2.0},"Intoxication":3,"isVirudarBuried":true})");
    SaveGame::SaveModel read;
    w.folder.WriteText("side.json", "not json");
    // A failed parse returns false and leaves the model at its initial values.
    EXPECT_FALSE(read.Load(w.folder.PathOf("side.json")));
    EXPECT_EQ(read.Intoxication, 0);
}
