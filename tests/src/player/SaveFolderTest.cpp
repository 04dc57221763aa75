/*
 * Builds a small game, saves it into numbered folders on disk, changes the state in play and
 * restores it, comparing both the files and the live objects. The SaveSlots fixture adds a
 * two-level world to SaveWorld; the tests drive SaveFolder directly, through the two menus that
 * list saves, and through the slot buttons with their text prompt. Slots count from 0 in calls
 * while folders count from 1, so slot 1 lives in SAVE2. A save is staged in SAVE2.new and swapped
 * in by two renames, with SAVE2.old holding the previous one in between.
 */
#include "player/SaveFolder.h"

#include "SaveTestWorld.h"
#include "TestSupport.h"
#include "conversation/BGlobals.h"
#include "core/GameModel.h"
#include "fixtures/Bytes.h"
#include "hud/GKHUD.h"
#include "hud/InputHandler.h"
#include "hud/MainMenuHud.h"
#include "hud/OptionsMenuControl.h"
#include "hud/SaveSlotsMenu.h"
#include "hud/WindowDetect.h"
#include "shell/RestoreSaveMenuButton.h"
#include "shell/SaveMenuButton.h"
#include "world/LevArk.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Files.h"
#include "engine/scene/Transform.h"
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>

using namespace Hollowmark;
using fixtures::LevelArchiveWriter;
using fixtures::LevelBlockBuilder;
using save_test::Bytes;
using save_test::kGem;
using save_test::kSword;

namespace {

LevelBlockBuilder Room() {
    LevelBlockBuilder b;
    for (int x = 10; x <= 20; ++x) {
        for (int y = 10; y <= 20; ++y) {
            b.SetTile(x, y, {.type = TileMap::TILE_OPEN, .floorHeight = 2, .wallTexture = 1});
        }
    }
    return b;
}

class SaveSlots : public save_test::SaveWorld {
protected:
    SaveSlots() {
        LevelBlockBuilder level0 = Room();
        // Replaces the plain tile that Room laid at (12, 12) with one whose object list starts at
        // record 300. Without that link the gem's record would hang on no tile.
        level0.SetTile(12, 12, {.type = TileMap::TILE_OPEN, .floorHeight = 2, .wallTexture = 1, .firstObject = 300});
        level0.SetRecord(300, {.item_id = kGem});
        w.WriteArchive(
            LevelArchiveWriter(fixtures::LevelBlockBuilder::Game::GK1).SetLevel(0, level0).SetLevel(1, Room()));
        // Two conversations of 2 and 3 globals.
        w.folder.Write("DATA/BABGLOBS.DAT", Bytes{1, 0, 2, 0, 7, 0, 3, 0});
        // No level is current while the conversation globals come in from the template;
        // SwitchLevel then makes level 0 current.
        w.world.LevelNo = -1;
        EXPECT_TRUE(w.world.InitBGlobals(0));
        EXPECT_TRUE(w.world.SwitchLevel(0, 15, 15));
        player->CharName = "Saver";
    }
    // n is the folder number, one more than the slot index given to SaveFolder: File(1, ...) looks
    // at what slot 0 wrote.
    std::string File(int n, const std::string& name) {
        return w.folder.PathOf("SAVE" + std::to_string(n) + "/" + name);
    }
    // Looks the gem up at each call instead of keeping a pointer, so level 0 must be loaded and
    // record 300 must exist.
    ObjectInteraction* Gem() { return w.world.objectList[0]->objInfo[300].instance.get(); }
};

} // namespace

// Both formats are runs of 16-bit little-endian words. The template has a number and a size per
// conversation; the save follows each such pair with that many values.
TEST(ConversationGlobals, readTheTemplateAndTheSaveWithinTheirBounds) {
    std::vector<bablGlobal> globals;
    // Seven bytes make one full record (conversation 4, size 2) and three bytes of the next: 9, 0,
    // 1. The missing high byte counts as zero, so that size is 1.
    ASSERT_TRUE(BGlobals::FromTemplate(Bytes{4, 0, 2, 0, 9, 0, 1}, globals));
    ASSERT_EQ(globals.size(), 2u) << "a partial record counts as one";
    EXPECT_EQ(globals[0].Globals, (std::vector<int>{0, 0}));
    EXPECT_EQ(globals[1].ConversationNo, 9);
    EXPECT_EQ(globals[1].Size, 1);

    globals[0].Globals = {65534, 0xFFFF};
    globals[1].Globals = {12};
    const Bytes saved = BGlobals::ToBytes(globals);
    EXPECT_EQ(saved, (Bytes{4, 0, 2, 0, 0xFE, 0xFF, 0xFF, 0xFF, 9, 0, 1, 0, 12, 0}));
    std::vector<bablGlobal> read;
    ASSERT_TRUE(BGlobals::FromSave(saved, 2, read));
    EXPECT_EQ(read[0].Globals, (std::vector<int>{65534, 0})) << "0xFFFF is read as 0";
    // Byte 6 is the low half of the second value: the number takes bytes 0 and 1, the size 2 and
    // 3, the first value 4 and 5.
    EXPECT_EQ(BGlobals::ToBytes(read)[6], 0) << "and saved as 0";

    // Dropping one byte leaves the last value, 12, with half a word, which is enough to refuse the
    // whole input.
    const Bytes cut(saved.begin(), saved.end() - 1);
    EXPECT_FALSE(BGlobals::FromSave(cut, 2, read));
    EXPECT_EQ(read[0].Globals, (std::vector<int>{65534, 0})) << "a short file leaves the globals alone";
    // These 80 bytes would read as twenty conversations of 65535 globals each.
    EXPECT_FALSE(BGlobals::FromTemplate(Bytes(4 * 20, 0xFF), globals)) << "sizes past any game's";
}

// The name, position, carried sword, globals and level are all changed between the save and the
// restore, so a value that merely stayed put cannot pass.
TEST_F(SaveSlots, aSaveIntoANewSlotFolderWritesEveryFileAndRestoresThePlayerAndTheObjects) {
    const testing_support::LogCapture log;
    w.world.bGlobals[1].Globals = {5, 6, 65534};
    ObjectInteraction& sword = Carry("sword", kSword);
    inventory->SetObjectAtSlot(7, &sword);
    // Tiles are 1.2 units wide and the added 0.6 aims at the middle, so x = 22.2 and z = 13.8 are
    // the centre of tile (18, 11). The record started on tile (12, 12), so the save has to relink
    // it by position.
    Gem()->transform().localPosition({18 * 1.2f + 0.6f, 0.3f, 11 * 1.2f + 0.6f});
    player->transform().position({16.0f, 0.5f, 17.0f});

    // An empty description asks for the default name, matched below as a prefix and two words
    // without spaces.
    ASSERT_TRUE(SaveFolder::SaveToSlot(0, ""));
    for (const char* file : {"LEV.ARK", "BGLOBALS.DAT", "DESC", "PLAYER.DAT", "playertmp.dat", "player.json"}) {
        EXPECT_TRUE(engine::files::IsFile(File(1, file))) << file;
    }
    EXPECT_FALSE(engine::files::Exists(w.folder.PathOf("SAVE1.new")));
    const std::string desc = *engine::files::ReadAllText(File(1, "DESC"));
    EXPECT_TRUE(std::regex_match(desc, std::regex("Outcast \\S+ \\S+"))) << desc;

    // Play goes on: the player walks off, drops the sword, the globals change; then the restore.
    player->transform().position({13.0f, 0.5f, 13.0f});
    player->CharName = "Changed";
    inventory->ClearSlot(7);
    w.world.bGlobals[1].Globals = {0, 0, 0};
    // With level 1 current, the restore has to switch back to level 0 from the saved archive.
    ASSERT_TRUE(w.world.SwitchLevel(1));
    // The text read from DESC goes back in as the slot's listed name; an empty one would be
    // refused.
    ASSERT_TRUE(SaveFolder::RestoreFromSlot(0, desc));

    EXPECT_EQ(player->CharName, "Saver");
    EXPECT_EQ(w.world.LevelNo, 0);
    EXPECT_NEAR(player->transform().position().x, 16.0f, 0.01f);
    EXPECT_NEAR(player->transform().position().z, 17.0f, 0.01f);
    ASSERT_NE(inventory->GetObjectAtSlot(7), nullptr);
    EXPECT_EQ(inventory->GetObjectAtSlot(7)->item_id, kSword);
    EXPECT_EQ(w.world.bGlobals[1].Globals, (std::vector<int>{5, 6, 65534}));
    EXPECT_EQ(w.world.Tilemaps[0]->Tiles[18][11].indexObjectList, 300) << "the gem stands where it was saved";
    // The flag is static, so a restore that left it set would affect whatever runs next in the
    // process.
    EXPECT_FALSE(GameWorldController::LoadingGame);
}

TEST_F(SaveSlots, aSaveThatFailsHalfwayKeepsThePreviousSaveWholeAndRestorable) {
    ASSERT_TRUE(SaveFolder::SaveToSlot(1, "first"));
    const Bytes firstPlayer = *engine::files::ReadAllBytes(File(2, "PLAYER.DAT"));
    player->CharName = "Second";
    for (const char* failAfter : {"LEV.ARK", "PLAYER.DAT"}) {
        // The hook receives a file's name and makes the save fail by returning false. Failing at
        // two different files leaves different amounts already staged.
        SaveFolder::FileWritten = [failAfter](const std::string& file) { return file != failAfter; };
        EXPECT_FALSE(SaveFolder::SaveToSlot(1, "second")) << failAfter;
        EXPECT_EQ(*engine::files::ReadAllText(File(2, "DESC")), "first");
        EXPECT_EQ(*engine::files::ReadAllBytes(File(2, "PLAYER.DAT")), firstPlayer);
        EXPECT_FALSE(engine::files::Exists(w.folder.PathOf("SAVE2.new")));
    }
    SaveFolder::Reset();
    ASSERT_TRUE(SaveFolder::RestoreFromSlot(1, "first"));
    // The name was changed to Second before the failed saves, so Saver can only come from the
    // first save.
    EXPECT_EQ(player->CharName, "Saver");

    // Cut off between the two renames: the previous folder is put back before it is read.
    engine::files::RenameDurable(w.folder.PathOf("SAVE2"), w.folder.PathOf("SAVE2.old"));
    // ReadDesc takes the folder number, 2, where RestoreFromSlot took slot 1. SAVE2 does not exist
    // at this point, so the text has to come from SAVE2.old.
    EXPECT_EQ(SaveFolder::ReadDesc(2), "first");
}

TEST_F(SaveSlots, aSaveCutOffBetweenItsRenamesIsListedAndRestoredFromBothMenus) {
    ASSERT_TRUE(SaveFolder::SaveToSlot(1, "first"));
    auto& options = Scene().CreateObject("OptionsMenu").AddComponent<OptionsMenuControl>();
    auto& title = Scene().CreateObject("MainMenu").AddComponent<MainMenuHud>();
    // Needs a complete SAVE2 to start from and leaves SAVE2.new and SAVE2.old without it. An
    // earlier SAVE2.new has to go first, because the copy does not overwrite existing files. The
    // ASSERT returns from the lambda alone, not from the test.
    const auto cutOff = [this] {
        // The new save was staged whole and the old folder stepped aside; the second rename never happened.
        engine::files::Remove(w.folder.PathOf("SAVE2.new"));
        std::filesystem::copy(w.folder.PathOf("SAVE2"), w.folder.PathOf("SAVE2.new"));
        engine::files::RenameDurable(w.folder.PathOf("SAVE2"), w.folder.PathOf("SAVE2.old"));
        ASSERT_FALSE(engine::files::Exists(w.folder.PathOf("SAVE2")));
    };
    const struct {
        const char* menu;
        std::function<std::vector<std::string>()> list;
        std::function<void()> restore;
    } menus[] = {
        {"the options menu",
         [&] {
             options.DisplaySaves();
             return options.saveNames;
         },
         [&] { options.RestoreFromSlot(1); }},
        {"the title menu",
         [&] {
             title.DisplaySaveGames();
             return title.saveNames;
         },
         [&] { title.LoadSave(1); }},
    };
    for (const auto& m : menus) {
        cutOff();
        const std::vector<std::string> names = m.list();
        // All four slots are listed although one holds a save. The size is asserted first because
        // the next lines index the vector.
        ASSERT_EQ(names.size(), 4u) << m.menu;
        EXPECT_EQ(names[1], "first") << m.menu;
        EXPECT_EQ(names[0], "") << m.menu;
        EXPECT_TRUE(engine::files::IsDirectory(w.folder.PathOf("SAVE2"))) << m.menu;

        // The listing put SAVE2 back, and this second cut needs it as its source. Now the restore
        // meets the interrupted state with no listing before it.
        cutOff();
        player->CharName = "Playing";
        m.restore();
        EXPECT_EQ(player->CharName, "Saver") << m.menu;
        EXPECT_FALSE(engine::files::Exists(w.folder.PathOf("SAVE2.old"))) << m.menu;
    }
}

TEST_F(SaveSlots, restoresCheckTheFilesFirstAndEmptyOrUnlistedSlotsDoNothing) {
    ASSERT_TRUE(SaveFolder::SaveToSlot(0, "kept"));
    player->CharName = "Playing";
    // SAVE1 is whole here; the empty name alone stops the restore.
    EXPECT_FALSE(SaveFolder::RestoreFromSlot(0, "")) << "a slot listed without a name";
    EXPECT_FALSE(SaveFolder::RestoreFromSlot(7, "x")) << "past MaxSavesCount";
    // Slots run from 0 to 3, so 4 is the first one refused, and its folder would have been SAVE5.
    EXPECT_FALSE(SaveFolder::SaveToSlot(4, "x"));
    EXPECT_FALSE(engine::files::Exists(w.folder.PathOf("SAVE5")));

    // Damaged copies of the saved files: the archive is checked as the level switch would read it.
    ASSERT_TRUE(SaveFolder::SaveToSlot(0, "kept"));
    const Bytes archive = *engine::files::ReadAllBytes(File(1, "LEV.ARK"));
    // Two bytes come before the table of 4-byte offsets, so the entry of block 0 is at byte 2,
    // block 18 at 74 and block 100 at 402. The change is made on a copy, which keeps the archive
    // whole for the other cases.
    const auto withEntry = [&archive](int block, uint32_t offset) {
        Bytes changed = archive;
        fixtures::Put32(changed, 2 + 4 * static_cast<size_t>(block), offset);
        return changed;
    };
    struct Case {
        const char* what;
        const char* file;
        Bytes bytes;
    };
    // An offset of 0 marks a block as absent, 12 points back into the offset table, and size + 64
    // lies beyond the last byte.
    const Case broken[] = {
        {"a short player file", "PLAYER.DAT", Bytes(100, 1)},
        {"cut conversation globals", "BGLOBALS.DAT", Bytes{1, 0, 2}},
        {"an empty archive", "LEV.ARK", Bytes{}},
        {"an archive cut to 20 bytes", "LEV.ARK", Bytes(archive.begin(), archive.begin() + 20)},
        {"an archive cut inside level 0", "LEV.ARK", Bytes(archive.begin(), archive.begin() + 2000)},
        {"a block offset past the end", "LEV.ARK", withEntry(100, static_cast<uint32_t>(archive.size() + 64))},
        {"the level's block offset inside the directory", "LEV.ARK", withEntry(0, 12)},
        {"no tile map for the saved level", "LEV.ARK", withEntry(0, 0)},
        {"no texture map for the saved level", "LEV.ARK", withEntry(18, 0)},
    };
    for (const Case& c : broken) {
        // Saving again replaces the file damaged in the previous round, so each case meets one bad
        // file. It also shows that a refused restore leaves the game able to save.
        ASSERT_TRUE(SaveFolder::SaveToSlot(0, "kept")) << c.what << ": the save before works";
        // Taken after the save and before the restore, to show that a refusal does not swap the
        // archive held in memory.
        const Bytes loaded = LevArk::lev_ark_file_data;
        w.folder.Write("SAVE1/" + std::string(c.file), c.bytes);
        testing_support::LogCapture log;
        EXPECT_FALSE(SaveFolder::RestoreFromSlot(0, "kept")) << c.what;
        EXPECT_TRUE(log.Contains("cannot be restored; the game goes on as it was")) << c.what;
        EXPECT_EQ(player->CharName, "Playing") << c.what;
        EXPECT_EQ(w.world.LevelNo, 0) << c.what;
        EXPECT_NE(w.world.Tilemaps[0], nullptr) << c.what;
        EXPECT_EQ(w.world.Lev_Ark_File_Selected, "DATA/LEV.ARK") << c.what;
        EXPECT_EQ(LevArk::lev_ark_file_data, loaded) << c.what;
        EXPECT_FALSE(GameWorldController::LoadingGame);
    }
    // The game in play can still be saved, and that save restored.
    ASSERT_TRUE(SaveFolder::SaveToSlot(0, "after"));
    player->CharName = "Later";
    EXPECT_TRUE(SaveFolder::RestoreFromSlot(0, "after"));
    EXPECT_EQ(player->CharName, "Playing");

    auto& menu = Scene().CreateObject("OptionsMenu").AddComponent<SaveSlotsMenu>();
    // Slot 0 is listed without a name, and slot 3 lies past the end of this one-entry list.
    menu.saveNames = {""};
    menu.RestoreFromSlot(0);
    menu.RestoreFromSlot(3);
    EXPECT_EQ(player->CharName, "Playing");
}

TEST_F(SaveSlots, gk1RefusesToSaveOnLevel8AndDefaultNamesFollowTheGame) {
    // Setting the number is enough for this check; the fixture's archive has no level 8 to switch
    // to.
    w.world.LevelNo = 8;
    EXPECT_FALSE(SaveFolder::SaveToSlot(0, "between"));
    EXPECT_FALSE(engine::files::Exists(w.folder.PathOf("SAVE1")));

    struct Case {
        std::string game;
        int level;
        std::string prefix;
    };
    const Case cases[] = {{GKClass::GAME_GK1, 0, "Outcast "},
                          {GKClass::GAME_GK1, 9, "Level 9 "},
                          {GKClass::GAME_GK2, 3, "Level 3 "},
                          {GKClass::GAME_GK2, 8, "Level 8 "}};
    for (const Case& c : cases) {
        UseGame(c.game);
        w.world.LevelNo = static_cast<int16_t>(c.level);
        const std::string name = SaveGame::SaveGameName(1);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // starts-with test.
        EXPECT_EQ(name.rfind(c.prefix, 0), 0u) << name;
        EXPECT_GT(name.size(), c.prefix.size() + 4) << "followed by the date and time";
    }
}

namespace {

// Remembers what the slot buttons ask of it.
class RecordingMenu : public SaveSlotsMenu {
public:
    // Both overrides log one line per call in place of touching the disk, so a test can compare
    // the order, the slot and the text at once.
    void SaveToSlot(int SlotNo, const std::string& text) override {
        calls.push_back("save " + std::to_string(SlotNo) + " " + text);
    }
    void RestoreFromSlot(int SlotNo) override { calls.push_back("restore " + std::to_string(SlotNo)); }
    std::vector<std::string> calls;
};

} // namespace

TEST_F(SaveSlots, slotButtonsPromptForANameAndCallTheMenuWithTheirSlotMinusOne) {
    auto& hud = Scene().CreateObject("HUD").AddComponent<GKHUD>();
    auto& fieldObject = Scene().CreateObject("InputControl");
    auto& field = fieldObject.AddComponent<engine::ui::InputField>();
    auto& handler = fieldObject.AddComponent<InputHandler>();
    hud.InputControl = &field;
    // The field and its handler share this object; it starts inactive so that the click has to
    // switch it on.
    fieldObject.SetActive(false);
    auto& menu = Scene().CreateObject("OptionsMenu").AddComponent<RecordingMenu>();
    auto& save = Scene().CreateObject("SaveSlot1").AddComponent<Game::SaveMenuButton>();
    auto& restore = Scene().CreateObject("RestoreSlot3").AddComponent<Game::RestoreSaveMenuButton>();
    // Buttons are numbered from 1 and the menu from 0: button 1 yields "save 0" and button 3
    // yields "restore 2".
    save.Initialize(1, &menu);
    restore.Initialize(3, &menu);

    save.OnSaveButtonClicked();
    EXPECT_TRUE(fieldObject.activeSelf());
    EXPECT_EQ(field.text().rfind("Outcast ", 0), 0u) << field.text();
    // The handler keeps who asked and in which mode, and OnSubmit relies on both to deliver the
    // text.
    EXPECT_EQ(handler.target.get(), &save.sceneObject());
    EXPECT_EQ(handler.currentInputMode, InputHandler::SaveGame);
    EXPECT_TRUE(WindowDetect::WaitingForInput);
    const std::string prefilled = field.text();
    handler.OnSubmit(); // the pre-filled name, unchanged
    EXPECT_FALSE(WindowDetect::WaitingForInput);
    EXPECT_FALSE(fieldObject.activeSelf()) << "the receiver hides the field";
    restore.OnSaveButtonClicked();
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"save 0 " + prefilled, "restore 2"}));

    save.OnSaveButtonClicked();
    Game::SaveMenuButton::CancelPrompt(); // the menu closes
    EXPECT_FALSE(WindowDetect::WaitingForInput);
    // Back in InputNone, a late submit reaches no receiver, so the list stays at its two entries.
    EXPECT_EQ(handler.currentInputMode, InputHandler::InputNone);
    handler.OnSubmit();
    EXPECT_EQ(menu.calls.size(), 2u) << "a cancelled prompt saves nothing";
}
