/*
 * Covers the automap's two stored forms, the 4096-byte visited map and the list of 54-byte notes,
 * by building their bytes, reading them into an AutoMap and comparing. The readers for GK1 and GK2
 * take the archive's bytes and a level number, and AutoMapVisitedToBytes and AutoMapNotesToBytes
 * turn the result back into bytes for round trips. What a display type means depends on the static
 * GKClass::_RES, so tests that rely on the game set it first. Some tests damage size fields or
 * point outside the data to pin down where reading ends.
 */
#include "hud/AutoMap.h"

#include "TestSupport.h"
#include "core/GKEBase.h"
#include "world/TileInfo.h"

#include "fixtures/LevelArchiveWriter.h"
#include "fixtures/Lzss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using fixtures::LevelArchiveWriter;
using Hollowmark::AutoMap;
using Hollowmark::GKClass;
using Bytes = std::vector<uint8_t>;
using Game = LevelArchiveWriter::Game;

namespace {

// Text, position and order of the notes are folded into strings such as KELP@17,42, so one
// comparison covers them all.
std::vector<std::string> Texts(const AutoMap& map) {
    std::vector<std::string> texts;
    for (const auto& note : map.MapNotes) {
        texts.push_back(note.NoteText + "@" + std::to_string(note.PosX) + "," + std::to_string(note.PosY));
    }
    return texts;
}

} // namespace

TEST(AutoMap, aNoteIsStoredUpperCasedWithItsFillerAndPosition) {
    AutoMap map;
    map.MapNotes.emplace_back(17, 42, "kelp");
    const Bytes bytes = map.AutoMapNotesToBytes();
    // One note takes 50 bytes of text and two 16-bit positions, 54 in all; the text ends in a
    // zero, and 0x6F fills the 45 bytes left after the four letters.
    ASSERT_EQ(bytes.size(), 54u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "KELP");
    EXPECT_EQ(bytes[4], 0);
    EXPECT_EQ(Bytes(bytes.begin() + 5, bytes.begin() + 50), Bytes(45, 0x6F));
    EXPECT_EQ(Bytes(bytes.begin() + 50, bytes.end()), (Bytes{0x11, 0x00, 0x2A, 0x00}));

    AutoMap back;
    AutoMap::ProcessAutoMapNotes(back, bytes, 0, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(Texts(back), std::vector<std::string>{"KELP@17,42"});
    EXPECT_TRUE(AutoMap().AutoMapNotesToBytes().empty()) << "no notes, no block";
}

TEST(AutoMap, notesThatWouldEndTheBlockAreKeptInsideTheMapScreenOrLeftOut) {
    AutoMap map;
    // MapNote's constructor holds positions to 0..320 and 0..200, so 400, 250 and -3 become 320,
    // 200 and 0.
    map.MapNotes.emplace_back(400, 250, "far");
    map.MapNotes.emplace_back(5, 6, "");
    map.MapNotes.emplace_back(-3, 7, "near");
    // Sixty letters are cut to 50, which fills the text field and leaves no room for a zero, so
    // reading has to stop at the field's end.
    map.MapNotes.emplace_back(8, 9, std::string(60, 'z'));
    const Bytes bytes = map.AutoMapNotesToBytes();
    AutoMap back;
    AutoMap::ProcessAutoMapNotes(back, bytes, 0, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(Texts(back), (std::vector<std::string>{"FAR@320,200", "NEAR@0,7", std::string(50, 'Z') + "@8,9"}));
}

TEST(AutoMap, gk1NotesBlocksEndAtTheNextNotesBlockAndTheLastOneAtTheEndOfTheFile) {
    GKClass::_RES = GKClass::GAME_GK1;
    LevelArchiveWriter ark(Game::GK1);
    ark.SetNotes(0, {{"ONE", 10, 20}, {"TWO", 30, 40}});
    ark.SetNotes(4, {{"LAST", 50, 60}}); // the last block of the file
    ark.SetAutomap(4, LevelArchiveWriter::UniformAutomap(0x41));
    const Bytes bytes = ark.Bytes();

    AutoMap first, last, none;
    first.InitAutoMapGK1(0, bytes);
    last.InitAutoMapGK1(4, bytes);
    none.InitAutoMapGK1(2, bytes);
    EXPECT_EQ(Texts(first), (std::vector<std::string>{"ONE@10,20", "TWO@30,40"}));
    EXPECT_EQ(Texts(last), std::vector<std::string>{"LAST@50,60"});
    EXPECT_TRUE(none.MapNotes.empty());
    // In the byte 0x41 the high four bits are display type 4 and the low four bits tile type 1.
    EXPECT_EQ(last.Tiles[63][0].DisplayType, 4);
    EXPECT_EQ(last.Tiles[63][0].tileType, 1);
    EXPECT_EQ(last.AutoMapVisitedToBytes(), LevelArchiveWriter::UniformAutomap(0x41));
}

TEST(AutoMap, aFreshGK1ArchiveGivesEachLevelANoteWithItsNumber) {
    GKClass::_RES = GKClass::GAME_GK1;
    const Bytes bytes = LevelArchiveWriter(Game::GK1).Bytes();
    for (int level : {0, 8}) {
        AutoMap map;
        map.InitAutoMapGK1(level, bytes);
        EXPECT_EQ(Texts(map), std::vector<std::string>{std::to_string(level) + "@0,0"});
    }
}

TEST(AutoMap, gk2VisitedMapsAreReadCompressedOrInPlace) {
    GKClass::_RES = GKClass::GAME_GK2;
    Bytes visited(4096, 0);
    // The map is stored by rows, index 64 * y + x, here 323; the high half of 0x31 gives display
    // type 3 and the low half tile type 1.
    visited[64 * 5 + 3] = 0x31; // tile (3, 5): stairs, open
    visited[4095] = 0x12;
    LevelArchiveWriter ark(Game::GK2);
    ark.SetAutomap(0, visited, {.compress = true});
    ark.SetAutomap(1, visited);
    ark.SetNotes(1, {{"X", 1, 2}});
    const Bytes bytes = ark.Bytes();
    for (int level : {0, 1}) {
        AutoMap map;
        map.InitAutoMapGK2(level, bytes);
        EXPECT_EQ(map.Tiles[3][5].DisplayType, 3) << level;
        EXPECT_EQ(map.AutoMapVisitedToBytes(), visited) << level;
        EXPECT_EQ(map.MapNotes.size(), level == 1 ? 1u : 0u);
    }
}

TEST(AutoMap, compressedNotesAreReadWholeHoweverManyAndWhateverSizeTheBlockClaims) {
    GKClass::_RES = GKClass::GAME_GK2;
    // Around the depths it is unpacked to, four notes and eight times deeper each pass, and past three passes.
    for (const int count : {3, 4, 5, 32, 33, 300}) {
        std::vector<fixtures::LevelArchiveWriter::Note> notes;
        for (int n = 0; n < count; ++n) {
            // Positions stay below 300 and 190, inside the map screen, so the limits change none
            // of them; with 300 notes the last is N299 at y 109.
            notes.push_back({"N" + std::to_string(n), static_cast<uint16_t>(n % 300), static_cast<uint16_t>(n % 190)});
        }
        LevelArchiveWriter ark(Game::GK2);
        ark.SetNotes(4, notes, {.compress = true});
        Bytes bytes = ark.Bytes();
        // The archive's directory holds 4-byte offsets from byte 6, low byte first. Entry 244, at
        // byte 982, leads to level 4's notes; three bytes suffice for an archive this small.
        const size_t at = bytes[6 + 4 * 244] | bytes[6 + 4 * 244 + 1] << 8 | bytes[6 + 4 * 244 + 2] << 16;
        for (const uint32_t claim : {0u, 0x7FFFFFFFu}) {
            SCOPED_TRACE(testing::Message() << count << " notes, size claim " << claim);
            // A claim of 0 is a marker for leaving the block's own size as written; the other
            // value goes over the block's first four bytes, low byte first.
            if (claim != 0) {
                for (size_t b = 0; b < 4; ++b) {
                    bytes[at + b] = static_cast<uint8_t>(claim >> (8 * b));
                }
            }
            const testing_support::LogCapture log;
            AutoMap map;
            map.InitAutoMapGK2(4, bytes);
            ASSERT_EQ(map.MapNotes.size(), static_cast<size_t>(count));
            // The damaged claim is told by the first part's unpacking and by the stream that goes deeper, not once a
            // pass.
            const auto told = std::count_if(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
                return line.find("is more than its") != std::string::npos;
            });
            // Three notes fit the first part, so one message is expected; more of them need the
            // deeper stream, which reports once more however many passes it takes.
            EXPECT_EQ(told, claim == 0 ? 0 : count <= 3 ? 1 : 2);
            EXPECT_EQ(map.MapNotes.back().NoteText, "N" + std::to_string(count - 1));
            EXPECT_EQ(map.MapNotes.back().PosY, (count - 1) % 190);
        }
    }
}

TEST(AutoMap, aCompressedVisitedMapOfLiteralsOnlyReadsWholeWhateverSizeItClaims) {
    GKClass::_RES = GKClass::GAME_GK2;
    // No three bytes repeat: the stream is all literals, the longest a map's stream can be.
    Bytes visited(4096);
    for (size_t i = 0; i < visited.size(); ++i) {
        visited[i] = static_cast<uint8_t>((i * 2654435761u) >> 24);
    }
    LevelArchiveWriter ark(Game::GK2);
    ark.SetAutomap(2, visited, {.compress = true});
    ark.SetAutomap(3, Bytes(4096, 0x44));
    Bytes bytes = ark.Bytes();
    // Entry 162, at byte 654, leads to level 2's visited map.
    const size_t at = bytes[6 + 4 * 162] | bytes[6 + 4 * 162 + 1] << 8 | bytes[6 + 4 * 162 + 2] << 16;
    for (const uint32_t claim : {4096u, 0x7FFFFFFFu}) {
        bytes[at] = claim & 0xFF, bytes[at + 1] = (claim >> 8) & 0xFF, bytes[at + 2] = (claim >> 16) & 0xFF,
        bytes[at + 3] = (claim >> 24) & 0xFF;
        AutoMap map;
        map.InitAutoMapGK2(2, bytes);
        EXPECT_EQ(map.AutoMapVisitedToBytes(), visited) << claim;
    }
}

TEST(AutoMap, aVisitedMapOutsideTheArchiveLeavesTheMissingTilesUnseen) {
    const Bytes bytes(100, 0x22);
    AutoMap map;
    // Starting at 50 leaves 50 of the 100 bytes, enough for tiles 0 to 49 of row 0; the low half
    // of 0x22 gives them type 2.
    map.ProcessAutomap(bytes, 50);
    EXPECT_EQ(map.Tiles[49][0].tileType, 2);
    EXPECT_EQ(map.Tiles[50][0].tileType, 0);
    // Read into the same map, so tile (0, 0) going from 2 to 0 shows that old contents are
    // cleared.
    map.ProcessAutomap(bytes, -1000);
    EXPECT_EQ(map.Tiles[0][0].tileType, 0);
}

TEST(AutoMap, aNoteMadeOffTheMapScreenIsHeldAtItsEdge) {
    const Hollowmark::MapNote note(400, -5, "edge");
    EXPECT_EQ(note.PosX, 320);
    EXPECT_EQ(note.PosY, 0);
    EXPECT_FALSE(note.guid.empty());
}

TEST(AutoMap, markingKeepsStairsGivesDisplayTypesByGameAndReadsAStoredTenAsUnseen) {
    for (const std::string& game : {GKClass::GAME_GK1, GKClass::GAME_GK2}) {
        GKClass::_RES = game;
        const bool gk2 = game == GKClass::GAME_GK2;
        AutoMap map;
        const int16_t stairs = gk2 ? AutoMap::DisplayTypeStairGK2 : AutoMap::DisplayTypeStairGK1;
        map.MarkTileDisplayType(3, 4, stairs);
        // MarkTile sets the type but leaves a stairs display in place, while MarkTileDisplayType
        // below overwrites it.
        map.MarkTile(3, 4, AutoMap::TILE_OPEN, AutoMap::DisplayTypeLava);
        EXPECT_TRUE(map.GetIsStair(3, 4)) << game;
        EXPECT_EQ(map.GetTileType(3, 4), AutoMap::TILE_OPEN);
        map.MarkTileDisplayType(3, 4, AutoMap::DisplayTypeLava);
        EXPECT_TRUE(map.GetIsLava(3, 4)) << "the display-type mark changes stairs";

        // Both marks are off the 64 x 64 map and must be dropped, without wrapping round to a tile
        // such as (0, 0).
        map.MarkTile(64, 0, 1, 0);
        map.MarkTile(0, -1, 1, 0);
        EXPECT_EQ(map.GetTileType(64, 0), 0);
        EXPECT_FALSE(map.GetTileVisited(0, 0));

        map.MarkTile(5, 5, AutoMap::TILE_VALLEY_NW, 0);
        EXPECT_EQ(map.GetTileType(5, 5), 0) << "a stored 10 reads as unseen";
        EXPECT_TRUE(map.GetTileVisited(5, 5));
        // EditorMode is static and must go back to false before the next pass; while on, it shows
        // the stored type and makes the unmarked tile (60, 60) count as visited.
        Hollowmark::GKEBase::EditorMode = true;
        EXPECT_EQ(map.GetTileType(5, 5), AutoMap::TILE_VALLEY_NW);
        EXPECT_TRUE(map.GetTileVisited(60, 60));
        Hollowmark::GKEBase::EditorMode = false;

        // The first kind that applies: bridge, water, lava, ice, door.
        Hollowmark::TileInfo t;
        t.isDoor = true;
        EXPECT_EQ(AutoMap::GetDisplayType(t), gk2 ? 1 : 4);
        t.hasBridge = true;
        EXPECT_EQ(AutoMap::GetDisplayType(t), gk2 ? 6 : 9);
        t.hasBridge = t.isDoor = false;
        EXPECT_EQ(AutoMap::GetDisplayType(t), AutoMap::DisplayTypeClear);
        map.MarkTile(6, 6, 1, gk2 ? 1 : 4);
        EXPECT_TRUE(map.GetIsDoor(6, 6)) << game;
        map.MarkTile(7, 7, 1, 10);
        EXPECT_EQ(map.GetIsBridge(7, 7), !gk2);
        // The games swap two codes: 4 is a door in GK1 and water in GK2, 1 is water in GK1 and a
        // door in GK2.
        map.MarkTile(7, 7, 1, gk2 ? 4 : 1);
        EXPECT_TRUE(map.GetIsWater(7, 7)) << game;
    }
    GKClass::_RES = GKClass::GAME_GK1;
}

TEST(AutoMap, theVisitedMapRoundTripsWithTileTypesMaskedToFourBits) {
    GKClass::_RES = GKClass::GAME_GK1;
    AutoMap map;
    map.MarkTile(0, 0, AutoMap::TILE_OPEN, AutoMap::DisplayTypeWaterGK1);
    map.MarkTile(63, 63, AutoMap::TILE_SLOPE_W, AutoMap::DisplayTypeStairGK1);
    map.MarkTile(10, 20, AutoMap::TILE_RIDGE_NE, AutoMap::DisplayTypeDoorGK1); // 17 does not fit four bits
    const Bytes bytes = map.AutoMapVisitedToBytes();
    ASSERT_EQ(bytes.size(), 4096u);
    // 17 & 0xF is 1, so the byte at 1290 is 0x41 and the type would read back as 1; the display
    // type survives, and the read-back below compares that alone for this tile.
    EXPECT_EQ(bytes[64 * 20 + 10], (4 << 4) | (17 & 0xF));
    AutoMap back;
    back.ProcessAutomap(bytes, 0);
    EXPECT_EQ(back.Tiles[0][0].tileType, AutoMap::TILE_OPEN);
    EXPECT_EQ(back.Tiles[0][0].DisplayType, AutoMap::DisplayTypeWaterGK1);
    EXPECT_EQ(back.Tiles[63][63].tileType, AutoMap::TILE_SLOPE_W);
    EXPECT_EQ(back.Tiles[63][63].DisplayType, AutoMap::DisplayTypeStairGK1);
    EXPECT_EQ(back.Tiles[10][20].DisplayType, AutoMap::DisplayTypeDoorGK1);
    EXPECT_EQ(back.AutoMapVisitedToBytes(), bytes);
}

TEST(AutoMap, anAutomapReadAgainHoldsWhatANewOneWould) {
    for (const Game game : {Game::GK1, Game::GK2}) {
        GKClass::_RES = game == Game::GK1 ? GKClass::GAME_GK1 : GKClass::GAME_GK2;
        LevelArchiveWriter seen(game);
        seen.SetAutomap(1, LevelArchiveWriter::UniformAutomap(0x41));
        seen.SetNotes(1, {{"OLD", 1, 2}});
        LevelArchiveWriter other(game);
        other.SetNotes(2, {{"ELSEWHERE", 3, 4}});
        const Bytes first = seen.Bytes(), second = other.Bytes();
        AutoMap again, fresh;
        const auto init = [game](AutoMap& map, const Bytes& ark) {
            game == Game::GK1 ? map.InitAutoMapGK1(1, ark) : map.InitAutoMapGK2(1, ark);
        };
        init(again, first);
        // The second archive sets nothing for level 1; its note belongs to level 2. Tiles or the
        // OLD note left from the first read would make again differ from fresh.
        init(again, second);
        init(fresh, second);
        EXPECT_EQ(again.AutoMapVisitedToBytes(), fresh.AutoMapVisitedToBytes());
        EXPECT_EQ(Texts(again), Texts(fresh));
    }
}
