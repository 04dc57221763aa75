/*
 * Checks the level generator from single regions up to the finished tile map. A seed drives the
 * shared random numbers, the generator builds nested base, room and cave regions and merges them
 * into one grid of cells, and CreateTileMap converts that grid into tiles. Tests of single regions
 * seed the random numbers themselves or use regions whose outcome does not depend on them. The
 * last tests cover the developer arguments and the seed field that feed the generator.
 */
#include "tools/KelldeepGenerator.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "tools/CaveRegion.h"
#include "tools/IngameEditor.h"
#include "tools/RoomRegion.h"
#include "world/GameScene.h"
#include "world/TileMap.h"

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Hollowmark::CaveRegion;
using Hollowmark::KelldeepGenerator;
using Hollowmark::Region;
using Hollowmark::RoomRegion;
using Hollowmark::TileMap;

namespace {

// Gives each test its own generator component in the test scene, which owns it. RegionIndex is
// static and is therefore not part of that fresh start.
class Generator : public EngineTest {
protected:
    KelldeepGenerator& generator =
        Scene().CreateObject("KelldeepGenerator").AddComponent<KelldeepGenerator>();
};

// Flattens a grid, column by column, into pairs of layout and floor height, so two levels can be
// compared with one ==. RoomMap is left out of the comparison.
std::vector<std::pair<int, int>> Cells(const Region::CellGrid& grid) {
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < grid.Columns(); ++x) {
        for (int y = 0; y < grid.Rows(); ++y) {
            cells.emplace_back(grid(x, y).TileLayoutMap, grid(x, y).FloorHeight);
        }
    }
    return cells;
}

// The number of 4-connected open areas of a region's grid.
int OpenAreas(const Region& region) {
    const Region::CellGrid& map = region.Map;
    // A Grid is created from its last indices and not from its sizes, hence the - 1: for a grid of
    // 65 columns the argument is 64.
    Region::Grid<int> seen(map.Columns() - 1, map.Rows() - 1, 0);
    int areas = 0;
    for (int x = 0; x < map.Columns(); ++x) {
        for (int y = 0; y < map.Rows(); ++y) {
            if (map(x, y).TileLayoutMap == Region::SOLID || seen(x, y)) {
                continue;
            }
            ++areas;
            std::vector<std::pair<int, int>> stack{{x, y}};
            // Cells are marked when they are pushed, not when they are popped, so none enters the
            // stack twice.
            seen(x, y) = 1;
            while (!stack.empty()) {
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = cx + dx, ny = cy + dy;
                    // Contains has to come first, because the neighbour of an edge cell may lie
                    // outside both grids.
                    if (map.Contains(nx, ny) && !seen(nx, ny) && map(nx, ny).TileLayoutMap != Region::SOLID) {
                        seen(nx, ny) = 1;
                        stack.emplace_back(nx, ny);
                    }
                }
            }
        }
    }
    return areas;
}

} // namespace

TEST_F(Generator, theSameSeedGivesTheSameCellsAlthoughTheRegionNumbersRunOn) {
    generator.GenerateLevel(4242);
    const auto first = Cells(generator.mappings);
    const int regions = KelldeepGenerator::RegionIndex;
    // Disturbs the shared random state between the two runs. The second level can match the first
    // only if GenerateLevel sets the state from its own seed.
    engine::Random::InitState(99); // whatever ran before
    generator.GenerateLevel(4242);
    EXPECT_EQ(Cells(generator.mappings), first);
    // Both runs make the same number of regions, so a count that starts at 0 and is never reset
    // has doubled. With 10 regions per run it would go from 10 to 20.
    EXPECT_EQ(KelldeepGenerator::RegionIndex, 2 * regions) << "the numbers are never reset";
    EXPECT_EQ(generator.Seed, 4242);

    generator.GenerateLevel(4243);
    EXPECT_NE(Cells(generator.mappings), first) << "another seed, another level";
}

TEST_F(Generator, everyLevelKeepsItsEdgesSolidAndItsLastColumnAndRowByTheLargeRegionsKind) {
    for (int seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        // Created anew for each seed, so the search below cannot pick up the region line of an
        // earlier level.
        testing_support::LogCapture log;
        generator.GenerateLevel(seed);
        const Region::CellGrid& m = generator.mappings;
        ASSERT_EQ(m.Columns(), 65);
        ASSERT_EQ(m.Rows(), 65);
        // The large region is the second made, always at (1, 1), 62 by 62.
        std::string kind;
        for (const std::string& line : log.Lines()) {
            if (line.find(" at 1,1 62x62") != std::string::npos) {
                // Takes the four characters from position 7 of the log line as the kind of region.
                // The checks below compare them with "Base", so they depend on the wording of that
                // log line.
                kind = line.substr(7, 4);
                break;
            }
        }
        ASSERT_FALSE(kind.empty());
        bool anyOpen = false;
        for (int i = 0; i <= 63; ++i) {
            ASSERT_EQ(m(0, i).TileLayoutMap, Region::SOLID) << "column 0, row " << i;
            ASSERT_EQ(m(i, 0).TileLayoutMap, Region::SOLID) << "row 0, column " << i;
            if (i >= 1) {
                // The large region starts at 1 and its own last index is 62, so it ends in column
                // 63 of the level. A base region has no walls and leaves that column open, while
                // rooms and caves wall their own edge. Index 0 is skipped because it belongs to
                // the solid first row and column.
                ASSERT_EQ(m(63, i).TileLayoutMap, kind == "Base" ? Region::OPEN : Region::SOLID) << kind << " " << i;
                ASSERT_EQ(m(i, 63).TileLayoutMap, kind == "Base" ? Region::OPEN : Region::SOLID) << kind << " " << i;
            }
        }
        for (int x = 0; x <= 63; ++x) {
            for (int y = 0; y <= 63; ++y) {
                const auto& cell = m(x, y);
                ASSERT_EQ(cell.RoomMap, 0) << "every placed room is covered by its region";
                // Floor heights are even numbers from 0 to 24.
                ASSERT_TRUE(cell.FloorHeight >= 0 && cell.FloorHeight <= 24 && cell.FloorHeight % 2 == 0);
                // Column and row 63 do not count as floor inside, since a base region has them
                // open in any case.
                anyOpen = anyOpen || (x < 63 && y < 63 && cell.TileLayoutMap != Region::SOLID);
            }
        }
        EXPECT_TRUE(anyOpen || kind == "Base") << "a room or a cave leaves floor inside";
    }
}

TEST_F(Generator, aCaveKeepsItsEdgesSolidAndOnlyItsLargestAreaAtFloorHeightZero) {
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(static_cast<uint32_t>(seed));
        const CaveRegion cave(0, 1, 1, 1, 40 + seed, 30, 0, nullptr);
        // Width and height are last indices, so the loops include them: a cave of width 41 has
        // columns 0 to 41.
        const int w = cave.MapWidth(), h = cave.MapHeight();
        for (int x = 0; x <= w; ++x) {
            for (int y = 0; y <= h; ++y) {
                // The solid border is one cell thick on the low sides and two on the high sides.
                // For a width of 41 it covers columns 0, 40 and 41.
                const bool edge = x == 0 || y == 0 || x == w - 1 || x == w || y == h - 1 || y == h;
                if (edge) {
                    ASSERT_EQ(cave.Map(x, y).TileLayoutMap, Region::SOLID) << x << "," << y;
                }
                ASSERT_EQ(cave.Map(x, y).FloorHeight, 0);
            }
        }
        // The smaller areas have been filled in, so one connected area remains. Zero would fail
        // too, which rules out a cave that closed up completely.
        EXPECT_EQ(OpenAreas(cave), 1);
    }
}

TEST_F(Generator, ofTwoLargestAreasTheOneFoundFirstInTheColumnScanRemains) {
    engine::Random::InitState(5);
    // The constructor already carves a random cave. Its cells are overwritten below, so the result
    // rests on the hand-made layout and not on the seed.
    CaveRegion cave(0, 1, 0, 0, 10, 10, 0, nullptr);
    for (int x = 0; x <= 10; ++x) {
        for (int y = 0; y <= 10; ++y) {
            cave.Map(x, y).TileLayoutMap = Region::SOLID;
        }
    }
    // Two areas of four cells; the one at x = 6 lies lower but is scanned later.
    for (const auto& [x, y] : {std::pair{6, 1}, {6, 2}, {7, 1}, {7, 2}, {2, 6}, {2, 7}, {3, 6}, {3, 7}, {8, 8}}) {
        cave.Map(x, y).TileLayoutMap = Region::OPEN;
    }
    // The flood grid remembers which cells already belong to an area. It must be cleared after the
    // cells were changed by hand, or marks from before would hide them from the new search.
    cave.Flood = Region::Grid<int>(10, 10, 0);
    cave.FillCaves();
    // The list starts with a 0, and the areas follow in the order they are found. The scan goes
    // through x first, so the block at x = 2 comes before the one at x = 6, and the single cell at
    // 8,8 is last.
    EXPECT_EQ(cave.floodSizes, (std::vector<int>{0, 4, 4, 1}));
    // Both blocks have four cells. On a tie the earlier one stays open, and the later one becomes
    // rock together with the single cell.
    EXPECT_EQ(cave.Map(2, 6).TileLayoutMap, Region::OPEN);
    EXPECT_EQ(cave.Map(6, 1).TileLayoutMap, Region::SOLID);
    EXPECT_EQ(cave.Map(8, 8).TileLayoutMap, Region::SOLID);

    // A cave open everywhere is one area of every cell, filled without recursion.
    for (int x = 0; x <= 10; ++x) {
        for (int y = 0; y <= 10; ++y) {
            cave.Map(x, y).TileLayoutMap = Region::OPEN;
        }
    }
    cave.Flood = Region::Grid<int>(10, 10, 0);
    cave.FillCaves();
    // Indices 0 to 10 both ways make 11 x 11 = 121 cells, all in one area.
    EXPECT_EQ(cave.floodSizes.back(), 121);
}

TEST_F(Generator, aNarrowCaveInARoomOpensWhileOneInABaseRegionStaysRock) {
    const Region base(0, 1, 0, 0, 20, 20, 0, nullptr);
    const RoomRegion room(1, 1, 0, 0, 20, 20, 0, nullptr);
    struct Case {
        const Region* parent;
        int layer;
        int open;
    };
    // Two columns: every cell solid after smoothing, and every cell on the edge.
    for (const Case c : {Case{&room, 2, 2 * 11}, Case{&base, 2, 0}, Case{nullptr, 1, 0}, Case{nullptr, 2, 22}}) {
        SCOPED_TRACE(c.parent ? c.parent->RegionType() : "none");
        // The constructor takes a parent that is not const, while the table holds const pointers
        // because the parents are const objects.
        const CaveRegion cave(2, c.layer, 3, 3, 1, 10, 0, const_cast<Region*>(c.parent));
        int open = 0;
        for (int x = 0; x <= 1; ++x) {
            for (int y = 0; y <= 10; ++y) {
                open += cave.Map(x, y).TileLayoutMap != Region::SOLID ? 1 : 0;
                EXPECT_EQ(cave.Map(x, y).FloorHeight, 0);
            }
        }
        EXPECT_EQ(open, c.open);
    }
}

TEST_F(Generator, aRoomIsWalledAndPlacesItsRoomsInsideItsRing) {
    engine::Random::InitState(11);
    const RoomRegion room(0, 1, 1, 1, 62, 62, 6, nullptr);
    ASSERT_FALSE(room.SubRegions.empty());
    EXPECT_LE(room.SubRegions.size(), 12u) << "two passes of at most six";
    const int base = room.BaseHeight;
    // With a last index of 62, the walls are at 0 and 62 on both axes.
    for (int i = 0; i <= 62; ++i) {
        EXPECT_EQ(room.Map(0, i).TileLayoutMap, Region::SOLID);
        EXPECT_EQ(room.Map(62, i).TileLayoutMap, Region::SOLID);
        EXPECT_EQ(room.Map(i, 0).TileLayoutMap, Region::SOLID);
        EXPECT_EQ(room.Map(i, 62).TileLayoutMap, Region::SOLID);
    }
    EXPECT_EQ(room.Map(31, 31).FloorHeight, base);
    for (size_t a = 0; a < room.SubRegions.size(); ++a) {
        const Region& r = *room.SubRegions[a];
        EXPECT_EQ(r.layer, 2);
        EXPECT_EQ(r.ParentRegion, &room);
        // Rooms start at 1 or later and end at 61 or earlier, counting their last cell, so none
        // replaces a cell of the walls at 0 and 62.
        EXPECT_GE(r.originX(), 1);
        EXPECT_GE(r.originY(), 1);
        EXPECT_LE(r.originX() + r.MapWidth(), 61);
        EXPECT_LE(r.originY() + r.MapHeight(), 61);
        // Starts after a, so each pair is compared once and no room is compared with itself.
        for (size_t b = a + 1; b < room.SubRegions.size(); ++b) {
            const Region& s = *room.SubRegions[b];
            // The comparison is strict because origin plus width is the last column a room still
            // uses. A room from 5 with width 3 ends in column 8, so a neighbour that starts at 8
            // shares a column and one that starts at 9 is apart.
            const bool apart = r.originX() + r.MapWidth() < s.originX() || s.originX() + s.MapWidth() < r.originX() ||
                               r.originY() + r.MapHeight() < s.originY() || s.originY() + s.MapHeight() < r.originY();
            EXPECT_TRUE(apart) << a << " and " << b << " overlap";
        }
    }
}

TEST_F(Generator, roomsInRegionsTwoOrThreeCellsWideAreAtMostOneColumnWide) {
    for (const int width : {1, 2}) {
        const Region region(0, 2, 0, 0, width, 20, 0, nullptr);
        // The sizes are drawn at random, so the limits are checked over repeated draws.
        for (int i = 0; i < 20; ++i) {
            const Region::RoomCandidate r = region.NewRoom(width - 1, 19, 15, 15, 3, 3);
            EXPECT_EQ(r.x, 1);
            // dimX is a last offset, like the widths of regions: 0 means a single column and -1
            // means none at all. The large sizes asked for must not push the room out of a region
            // this narrow.
            EXPECT_LE(r.dimX, 0);
            EXPECT_GE(r.dimX, -1);
            EXPECT_LE(r.y + r.dimY, 19);
        }
    }
}

TEST_F(Generator, theTileMapFollowsTheCellsByTheConversionTable) {
    generator.GenerateLevel(7);
    // A few cells set by hand for the floor textures that placement never leaves.
    generator.mappings(5, 5) = {};
    generator.mappings(5, 5).TileLayoutMap = 1;
    generator.mappings(5, 5).RoomMap = -3;
    // Unlike the cell above, this one is not reset first, so it keeps the floor height the
    // generator gave it.
    generator.mappings(5, 6).TileLayoutMap = 1;
    generator.mappings(5, 6).RoomMap = 14;
    const auto tm = generator.CreateTileMap(2);
    EXPECT_EQ(tm->thisLevelNo, 2);
    EXPECT_EQ(tm->CEILING_HEIGHT, 32);
    EXPECT_EQ(tm->TextureMapSize, 64);
    for (int i = 0; i < 64; ++i) {
        // The entries count up to 57 and then start again at 1: entry 58 is 1 and entry 63 is 6.
        EXPECT_EQ(tm->TextureMapAt(i), i <= 57 ? i : i - 57) << i;
    }
    EXPECT_EQ(tm->TextureMapAt(64), 0) << "past the generated texture map";
    // Neither index is in the range 0 to 63. The writes must change nothing, which the next read
    // confirms for 64.
    tm->TextureMapAt(64, 9);
    tm->TextureMapAt(-1, 9);
    EXPECT_EQ(tm->TextureMapAt(64), 0) << "writes past it are ignored";
    tm->TextureMapAt(63, 9);
    EXPECT_EQ(tm->TextureMapAt(63), 9);

    // The floor texture of an open cell comes from its RoomMap: -3 gives texture 3, and 14 gives
    // 10.
    EXPECT_EQ(tm->Tiles[5][5].floorTexture(), 3);
    EXPECT_EQ(tm->Tiles[5][6].floorTexture(), 10);
    int solid = 0, open = 0;
    for (int x = 0; x <= 63; ++x) {
        for (int y = 0; y <= 63; ++y) {
            const auto& cell = generator.mappings(x, y);
            const auto& t = tm->Tiles[x][y];
            ASSERT_EQ(t.tileX, x);
            ASSERT_EQ(t.tileY, y);
            ASSERT_EQ(t.wallTexture, 1);
            ASSERT_EQ(t.ceilingHeight, 0);
            ASSERT_EQ(t.flags, 0);
            ASSERT_EQ(t.noMagic, 0);
            ASSERT_EQ(t.doorBit, 0);
            // Neighbour values are 1 inside the map and -1 where the neighbour would lie outside
            // it, so the last row has no north and the first column no west.
            ASSERT_EQ(t.North, y < 63 ? 1 : -1);
            ASSERT_EQ(t.West, x > 0 ? 1 : -1);
            if (cell.TileLayoutMap == 0) {
                ++solid;
                ASSERT_EQ(t.tileType, TileMap::TILE_SOLID);
                // Solid tiles have a fixed floor height of 30 and floor texture 1, whatever the
                // cell held. Open tiles take over the cell's height.
                ASSERT_EQ(t.floorHeight, 30);
                ASSERT_EQ(t.floorTexture(), 1);
            } else {
                ++open;
                ASSERT_EQ(t.tileType, TileMap::TILE_OPEN);
                ASSERT_EQ(t.floorHeight, cell.FloorHeight);
                // Leaves out the two cells that were given a RoomMap by hand. Generated cells have
                // a RoomMap of 0 and so get texture 0.
                if (!(x == 5 && (y == 5 || y == 6))) {
                    ASSERT_EQ(t.floorTexture(), 0);
                }
            }
        }
    }
    // Makes sure that both branches above were entered, since a level all of one kind would pass
    // them without testing the other.
    EXPECT_GT(solid, 0);
    EXPECT_GT(open, 0);
}

TEST_F(Generator, aMapReadFromALevelBlockAfterwardsHasTheWholeTextureMapAgain) {
    generator.GenerateLevel(7);
    const auto tm = generator.CreateTileMap(0);
    Hollowmark::DataLoader::GKBlock none;
    // A generated map limits its texture map to 64 entries. Reading a level block into the same
    // object has to lift that limit, even when the blocks are empty as they are here, or later
    // lookups past 63 would still give 0.
    tm->BuildTileMapGK(0, none, none, none);
    EXPECT_EQ(tm->TextureMapSize, TileMap::TEXTURE_MAP_ENTRIES);
}

TEST_F(Generator, theScenesDefaultSeedPutsItsStartTileOnOpenFloor) {
    // Ties three constants together: after a change to the seed, to the start tile or to the order
    // of random draws in the generator, the player could begin inside rock.
    generator.GenerateLevel(Hollowmark::GameScene::kDefaultSeed);
    EXPECT_NE(generator.mappings(Hollowmark::GameScene::kDefaultStartX, Hollowmark::GameScene::kDefaultStartY)
                  .TileLayoutMap,
              Region::SOLID);
}

TEST(GameSceneDeveloperArguments, switchTheGeneratorAndReportsOnAndRefuseAnythingElse) {
    using Values = Hollowmark::GameScene::DeveloperValues;
    struct Case {
        std::vector<std::string> arguments;
        bool accepted;
        bool generator;
        int seed, x, y;
        bool reports;
    };
    // Untouched defaults, used in the table so that the expected values follow the real ones when
    // those change.
    const Values d;
    // The generator option takes no number, a seed, or a seed with a start tile: "9,3,60" means
    // seed 9 and tile 3,60. Two numbers, four numbers, text and a start column of 0 are refused.
    // For refused rows the remaining columns are fillers.
    const Case cases[] = {
        {{}, true, false, d.Seed, d.startX, d.startY, false},
        {{"--generate-levels"}, true, true, d.Seed, d.startX, d.startY, false},
        {{"--generate-levels=-7"}, true, true, -7, d.startX, d.startY, false},
        {{"--generate-levels=9,3,60", "--reports"}, true, true, 9, 3, 60, true},
        {{"--generate-levels=9,0,5"}, false, false, 0, 0, 0, false},
        {{"--generate-levels=9,3"}, false, false, 0, 0, 0, false},
        {{"--generate-levels=x"}, false, false, 0, 0, 0, false},
        {{"--generate-levels=1,2,3,4"}, false, false, 0, 0, 0, false},
        {{"--levels"}, false, false, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "" : c.arguments[0]);
        // Fresh for each case, so a value read from one set of arguments cannot satisfy the next.
        Values values;
        std::string error;
        ASSERT_EQ(Hollowmark::GameScene::ReadDeveloperArguments(c.arguments, values, error), c.accepted);
        if (!c.accepted) {
            // A refusal must come with a message. The values are not looked at in that case, so
            // nothing is promised about them.
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(values.EnableKelldeepGenerator, c.generator);
        EXPECT_EQ(values.Seed, c.seed);
        EXPECT_EQ(values.startX, c.x);
        EXPECT_EQ(values.startY, c.y);
        EXPECT_EQ(values.CreateReports, c.reports);
        // The one reports option switches on both the object report and the archive dump.
        EXPECT_EQ(values.DumpScdArk, c.reports);
    }
}

TEST(IngameEditorSeed, isTheWholeFieldAsADecimalInteger) {
    using Hollowmark::IngameEditor;
    EXPECT_EQ(IngameEditor::ParseSeed("77"), 77);
    EXPECT_EQ(IngameEditor::ParseSeed(" -3 "), -3);
    EXPECT_EQ(IngameEditor::ParseSeed("+5"), 5);
    // The text must be a number from end to end, so "7x" is refused instead of being read as 7.
    // "99999999999" is too large for 32 bits, and a sign needs digits right after it.
    for (const char* text : {"", "  ", "x7", "7x", "1.5", "99999999999", "+", "+-1"}) {
        EXPECT_FALSE(IngameEditor::ParseSeed(text).has_value()) << text;
    }
}
