#include "world/LevArk.h"

#include "EngineTest.h"
#include "LevelWorld.h"
#include "TestSupport.h"
#include "WorldTestSupport.h"
#include "core/Loader.h"
#include "hud/AutoMap.h"
#include "world/LevelSwitchServices.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using fixtures::LevelArchiveWriter;
using fixtures::LevelBlockBuilder;
using Hollowmark::GKClass;
using Hollowmark::LevArk;
using Hollowmark::Loader;
using Hollowmark::TileMap;
using world_test::LevelWorld;
using Bytes = std::vector<uint8_t>;
using Game = LevelBlockBuilder::Game;

namespace {

int64_t U32(const Bytes& b, int64_t at) {
    return Loader::getValAtAddress(b, at, 32);
}

Bytes Slice(const Bytes& b, int64_t at, int64_t length) {
    return Bytes(b.begin() + at, b.begin() + at + length);
}

// One GK2 block as a directory names it.
struct Gk2Entry {
    int64_t offset, flag, length, reserved;
};
Gk2Entry Entry2(const Bytes& b, int block) {
    const int64_t at = 6 + 4 * block;
    return {U32(b, at), U32(b, at + 4 * 320), U32(b, at + 8 * 320), U32(b, at + 12 * 320)};
}

std::vector<std::string> Notes(const Hollowmark::AutoMap& map) {
    std::vector<std::string> texts;
    for (const auto& note : map.MapNotes) {
        texts.push_back(note.NoteText);
    }
    return texts;
}

// The image written again into a buffer that held a larger one is the saved image: the buffer form keeps only
// its room.
void ExpectSameImageInAReusedBuffer(const LevelWorld& w, const Bytes& saved, bool gk2) {
    const LevArk::Levels levels{w.world.Tilemaps, w.world.objectList, w.world.AutoMaps};
    Bytes reused(saved.size() + 1000, 0xAB);
    if (gk2) {
        LevArk::LevArkBytesGK2(levels, LevArk::lev_ark_file_data, reused);
    } else {
        LevArk::LevArkBytesGK1(levels, LevArk::lev_ark_file_data, reused);
    }
    EXPECT_TRUE(reused == saved);
}

class LevelArchive : public EngineTest {
protected:
    // The archive layout alone: the records stay as read (the write-back from the scene is tested on its own).
    LevelArchive() {
        Hollowmark::LevelSwitchServices::UpdateObjectList = [](TileMap*, Hollowmark::ObjectLoader* list) {
            if (list) {
                list->RebuildFreeLists();
            }
        };
    }
};

} // namespace

TEST_F(LevelArchive, gk1SavesVisitedLevelsAsPlayLeftThemAndTheOthersAsLoaded) {
    LevelWorld w(Scene(), GKClass::GAME_GK1);
    LevelArchiveWriter ark(Game::GK1);
    for (int level : {0, 1, 2}) {
        LevelBlockBuilder builder = LevelBlockBuilder::FullLevel(level + 1);
        builder.SetOverlay(1, {.header = (5 << 6) | 0x2B, .duration = 20, .tileX = 2, .tileY = 3});
        ark.SetLevel(level, builder).SetAutomap(level, LevelArchiveWriter::UniformAutomap(0x11 + level));
    }
    ark.SetNotes(0, {{"HOME", 10, 20}}).SetNotes(1, {{"A", 1, 2}, {"B", 3, 4}});
    const Bytes loaded = w.WriteArchive(ark);

    ASSERT_TRUE(w.world.SwitchLevel(0));
    TileMap& played = *w.world.Tilemaps[0];
    played.Tiles[5][5].wallTexture = 9;
    played.Overlays[3] = {.header = 0, .link = 12, .duration = 65535, .tileX = 7, .tileY = 8};
    w.world.AutoMaps[0]->MapNotes.emplace_back(30, 40, "trap");
    ASSERT_TRUE(w.world.SwitchLevel(1));
    engine::files::MakeDirectories(w.folder.PathOf("SAVE1"));
    ASSERT_TRUE(LevArk::WriteBackLevArkGK1(1));
    const Bytes saved = w.ReadSave(1);
    ExpectSameImageInAReusedBuffer(w, saved, false);

    // The directory: 45 blocks back to back from 542, absent ones (levels 3 to 8, empty notes) at offset 0.
    ASSERT_GE(saved.size(), 542u);
    EXPECT_EQ(Loader::getValAtAddress(saved, 0, 16), 135);
    int64_t at = 542;
    for (int b = 0; b < 45; ++b) {
        const int level = b % 9;
        const int kind = b / 9;
        int64_t size = 0;
        if (kind == 0) {
            size = level <= 2 ? 31752 : 0;
        } else if (kind == 1) {
            size = level <= 2 ? 384 : 0;
        } else if (kind == 2) {
            size = level <= 2 ? 122 : 0;
        } else if (kind == 3) {
            size = 4096;
        } else {
            size = level == 0 ? 2 * 54 : (level == 1 ? 2 * 54 : 0);
        }
        EXPECT_EQ(U32(saved, 2 + 4 * b), size ? at : 0) << "block " << b;
        at += size;
    }
    for (int b = 45; b < 135; ++b) {
        EXPECT_EQ(U32(saved, 2 + 4 * b), 0) << "block " << b;
    }
    EXPECT_EQ(static_cast<int64_t>(saved.size()), at);

    // The unvisited level is the loaded one byte for byte; so is the visited level that play did not change.
    for (int block : {2, 11, 20, 1, 10, 19}) {
        const int64_t length = block < 9 ? 31752 : (block < 18 ? 384 : 122);
        EXPECT_TRUE(Slice(saved, U32(saved, 2 + 4 * block), length) ==
                    Slice(loaded, U32(loaded, 2 + 4 * block), length))
            << "block " << block;
    }

    // A restore sees the level as play left it.
    w.Restore(1);
    ASSERT_TRUE(w.world.SwitchLevel(0));
    const TileMap& restored = *w.world.Tilemaps[0];
    EXPECT_EQ(restored.Tiles[5][5].wallTexture, 9);
    EXPECT_EQ(restored.Overlays[3].link, 12);
    EXPECT_EQ(restored.Overlays[3].duration, 65535);
    EXPECT_EQ(restored.Overlays[3].tileX, 7);
    EXPECT_EQ(restored.Overlays[1].link, 5) << "loaded overlays survive";
    EXPECT_EQ(Notes(*w.world.AutoMaps[0]), (std::vector<std::string>{"HOME", "TRAP"}));
    EXPECT_TRUE(w.world.AutoMaps[2]->MapNotes.empty());
    EXPECT_EQ(w.world.AutoMaps[2]->AutoMapVisitedToBytes(), LevelArchiveWriter::UniformAutomap(0x13));

    // Saving right after the restore keeps the unvisited levels as the restored archive had them.
    engine::files::MakeDirectories(w.folder.PathOf("SAVE2"));
    ASSERT_TRUE(LevArk::WriteBackLevArkGK1(2));
    const Bytes again = w.ReadSave(2);
    for (int block : {1, 2, 10, 11, 19, 20, 37}) {
        const int64_t length = block < 9 ? 31752 : (block < 18 ? 384 : (block < 27 ? 122 : 108));
        EXPECT_TRUE(Slice(again, U32(again, 2 + 4 * block), length) == Slice(saved, U32(saved, 2 + 4 * block), length))
            << "block " << block;
    }
}

TEST_F(LevelArchive, gk2StoresRebuiltLevelsPlainlyAndKeepsUnvisitedBlocksWhole) {
    LevelWorld w(Scene(), GKClass::GAME_GK2);
    LevelArchiveWriter ark(Game::GK2);
    ark.SetLevel(0, LevelBlockBuilder::FullLevel(1), {}, {.compress = true});
    ark.SetLevel(1, LevelBlockBuilder::FullLevel(2), {}, {.compress = true});
    ark.SetLevel(2, LevelBlockBuilder::FullLevel(3), {}, {.reservedSpace = 40000});
    ark.SetLevel(3, LevelBlockBuilder::FullLevel(4));
    // Room reserved for less than the block holds: the data length still governs what is kept.
    ark.SetBlock(3, {.Bytes = LevelBlockBuilder::FullLevel(4).LevelBlock(Game::GK2), .ReservedSpace = 100});
    for (int level = 0; level < 4; ++level) {
        ark.SetAutomap(level, LevelArchiveWriter::UniformAutomap(0x21 + level), {.compress = level == 1});
    }
    ark.SetNotes(0, {{"HOME", 10, 20}});
    const Bytes loaded = w.WriteArchive(ark);

    ASSERT_TRUE(w.world.SwitchLevel(0));
    TileMap& played = *w.world.Tilemaps[0];
    played.Tiles[6][7].floorHeight = 12;
    played.Overlays[2] = {.header = 0, .link = 33, .duration = 40, .tileX = 9, .tileY = 10};
    engine::files::MakeDirectories(w.folder.PathOf("SAVE1"));
    testing_support::LogCapture log;
    ASSERT_TRUE(LevArk::WriteBackLevArkGK2(1));
    const Bytes saved = w.ReadSave(1);

    ASSERT_GE(saved.size(), 5126u);
    EXPECT_EQ(Slice(saved, 0, 6), (Bytes{64, 1, 0, 0, 0, 0}));
    // One line for the save, not one per block.
    const auto writing = std::count_if(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
        return line.find("Writing") != std::string::npos;
    });
    EXPECT_EQ(writing, 1);
    EXPECT_TRUE(log.Contains("of 320 blocks"));

    const Gk2Entry level0 = Entry2(saved, 0);
    EXPECT_EQ(level0.offset, 5126);
    EXPECT_EQ(level0.flag, 0) << "rebuilt blocks are stored plainly";
    EXPECT_EQ(level0.length, 0x7C08 + 384) << "the level block and its overlay table";

    const Gk2Entry old1 = Entry2(loaded, 1), new1 = Entry2(saved, 1);
    EXPECT_EQ(new1.flag, old1.flag);
    EXPECT_EQ(new1.length, old1.length);
    EXPECT_TRUE(Slice(saved, new1.offset, new1.length) == Slice(loaded, old1.offset, old1.length))
        << "an unvisited compressed level keeps its compressed bytes";

    const Gk2Entry old3 = Entry2(loaded, 3), new3 = Entry2(saved, 3);
    EXPECT_EQ(new3.reserved, 100);
    EXPECT_EQ(new3.length, old3.length);
    EXPECT_TRUE(Slice(saved, new3.offset, new3.length) == Slice(loaded, old3.offset, old3.length));

    EXPECT_EQ(Entry2(saved, 240).length, 54);
    EXPECT_EQ(Entry2(saved, 241).offset, 0) << "a level with an automap and no notes";
    EXPECT_EQ(Entry2(saved, 241).length, 0);

    // Each present block starts where the room of the one before ends; the last one takes its data length.
    int64_t end = 5126;
    const Gk2Entry* last = nullptr;
    std::vector<Gk2Entry> entries;
    for (int b = 0; b < 320; ++b) {
        entries.push_back(Entry2(saved, b));
    }
    for (int b = 0; b < 320; ++b) {
        const Gk2Entry& e = entries[b];
        if (e.length == 0) {
            EXPECT_EQ(e.offset, 0) << "block " << b;
            continue;
        }
        EXPECT_EQ(e.offset, last ? last->offset + std::max(last->reserved, last->length) : 5126) << "block " << b;
        last = &e;
        end = e.offset + e.length;
    }
    EXPECT_EQ(entries[3].offset, entries[2].offset + 40000);
    EXPECT_EQ(static_cast<int64_t>(saved.size()), end);
    ExpectSameImageInAReusedBuffer(w, saved, true);

    w.Restore(1);
    for (int level : {0, 1, 2, 3}) {
        ASSERT_TRUE(w.world.SwitchLevel(static_cast<int16_t>(level))) << level;
    }
    const TileMap& restored = *w.world.Tilemaps[0];
    EXPECT_EQ(restored.Tiles[6][7].floorHeight, 12);
    EXPECT_EQ(restored.Overlays[2].link, 33);
    EXPECT_EQ(restored.Overlays[2].tileY, 10);
    EXPECT_EQ(Notes(*w.world.AutoMaps[0]), std::vector<std::string>{"HOME"});
    EXPECT_EQ(w.world.AutoMaps[1]->AutoMapVisitedToBytes(), LevelArchiveWriter::UniformAutomap(0x22));
}

TEST_F(LevelArchive, theDemoIsSavedInTheGK1LayoutWithItsOneLevel) {
    LevelWorld w(Scene(), GKClass::GAME_GKDEMO);
    const Bytes level = LevelBlockBuilder::FullLevel(9).LevelBlock(Game::GK0);
    w.folder.Write("DATA/LEVEL13.ST", level);
    w.folder.Write("DATA/LEVEL13.TXM", LevelBlockBuilder::TextureMapBlock(Game::GK0, {}));
    ASSERT_TRUE(w.world.SwitchLevel(0));
    engine::files::MakeDirectories(w.folder.PathOf("SAVE1"));
    ASSERT_TRUE(LevArk::WriteBackLevArkGK1(1));
    const Bytes saved = w.ReadSave(1);
    ASSERT_EQ(U32(saved, 2), 542);
    EXPECT_TRUE(Slice(saved, 542, 31752) == level) << "the bare block, with the bytes it carries over";
    for (int b = 1; b < 9; ++b) {
        EXPECT_EQ(U32(saved, 2 + 4 * b), 0) << "block " << b;
    }
}

TEST_F(LevelArchive, aFailedWriteIsReportedAndLeavesNoFileBehind) {
    LevelWorld w(Scene(), GKClass::GAME_GK1);
    LevelArchiveWriter ark(Game::GK1);
    ark.SetLevel(0, LevelBlockBuilder::FullLevel(1));
    w.WriteArchive(ark);
    testing_support::LogCapture log;
    EXPECT_FALSE(LevArk::WriteBackLevArkGK1(1)) << "no level loaded";

    ASSERT_TRUE(w.world.SwitchLevel(0));
    w.folder.Write("SAVE3", {}); // a file where the slot's folder would go
    EXPECT_FALSE(LevArk::WriteBackLevArkGK1(3)) << "the save folder cannot be made";
    EXPECT_FALSE(engine::files::Exists(w.folder.PathOf("SAVE3/LEV.ARK")));
    EXPECT_TRUE(log.Contains("could not be written"));
    EXPECT_TRUE(log.Contains("Cannot make the folder " + w.folder.PathOf("SAVE3"))) << log.Joined();
}

TEST_F(LevelArchive, aSaveIntoASlotWhoseFolderIsMissingMakesTheFolder) {
    LevelWorld w(Scene(), GKClass::GAME_GK1);
    LevelArchiveWriter ark(Game::GK1);
    ark.SetLevel(0, LevelBlockBuilder::FullLevel(1));
    w.WriteArchive(ark);
    ASSERT_TRUE(w.world.SwitchLevel(0));
    ASSERT_FALSE(engine::files::Exists(w.folder.PathOf("SAVE4")));
    EXPECT_TRUE(LevArk::WriteBackLevArkGK1(4));
    EXPECT_TRUE(engine::files::IsFile(w.folder.PathOf("SAVE4/LEV.ARK")));
    EXPECT_FALSE(engine::files::Exists(w.folder.PathOf("SAVE4/LEV.ARK.tmp")));
}

TEST_F(LevelArchive, copyDataGivesZerosOutsideTheLoadedArchive) {
    LevArk::lev_ark_file_data = {1, 2, 3, 4};
    EXPECT_EQ(LevArk::CopyData(2, 4), (Bytes{3, 4, 0, 0}));
    EXPECT_EQ(LevArk::CopyData(-1, 3), (Bytes{0, 1, 2}));
    EXPECT_TRUE(LevArk::CopyData(0, -5).empty());
}

// A damaged table can name hundreds of blocks outside the image: what lies inside is kept, the rest is written as
// absent, and each kind is told in one line however many blocks it holds.
TEST_F(LevelArchive, aDamagedTableKeepsWhatLiesInsideAndTellsEachKindInOneLine) {
    GKClass::_RES = GKClass::GAME_GK2;
    Bytes loaded(5126 + 10, 0);
    const auto put = [&loaded](int64_t at, int64_t value) {
        for (int i = 0; i < 4; ++i) {
            loaded[static_cast<size_t>(at + i)] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
        }
    };
    put(0, 320);
    for (int b : {1, 2, 3}) {
        put(6 + 4 * b, b == 3 ? -16 : 0x7FFFFFF0);
        put(6 + 4 * (b + 640), 50);
    }
    for (int b : {4, 5}) {
        put(6 + 4 * b, 5128);
        put(6 + 4 * (b + 640), 100);
    }
    for (int i = 0; i < 10; ++i) {
        loaded[5126 + i] = static_cast<uint8_t>(i + 1);
    }
    testing_support::LogCapture log;
    const Bytes saved = LevArk::LevArkBytesGK2({}, loaded);
    for (int b : {1, 2, 3}) {
        EXPECT_EQ(Entry2(saved, b).offset, 0) << b;
        EXPECT_EQ(Entry2(saved, b).length, 0) << b;
    }
    for (int b : {4, 5}) {
        const Gk2Entry e = Entry2(saved, b);
        ASSERT_EQ(e.length, 8) << b;
        EXPECT_EQ(Slice(saved, e.offset, 8), (Bytes{3, 4, 5, 6, 7, 8, 9, 10})) << b;
    }
    const auto count = [&log](const std::string& fragment) {
        return std::count_if(log.Lines().begin(), log.Lines().end(),
                             [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    };
    EXPECT_EQ(count("LevArk : 3 loaded archive blocks lie outside the archive (5136 bytes), the first block 1 at "
                    "0x7FFFFFF0; they are written as absent"),
              1);
    EXPECT_EQ(count("LevArk : 2 loaded archive blocks run past the archive (5136 bytes), the first block 4 (100 "
                    "bytes at 0x1408); only the bytes inside them are kept"),
              1);
    EXPECT_EQ(count("LevArk : loaded archive block"), 0);

    // One such block is told as itself.
    GKClass::_RES = GKClass::GAME_GK1;
    Bytes gk1(LevArk::GK1_FIRST_BLOCK, 0);
    gk1[0] = LevArk::GK1_DIRECTORY_ENTRIES;
    gk1[2 + 4 * 9 + 3] = 0x80;
    const testing_support::LogCapture one;
    LevArk::LevArkBytesGK1({}, gk1);
    EXPECT_TRUE(one.Contains("LevArk : loaded archive block 9 at -0x80000000 lies outside the archive (542 bytes); "
                             "it is written as absent"))
        << one.Joined();
}
