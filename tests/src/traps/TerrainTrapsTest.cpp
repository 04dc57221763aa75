// The tile-changing traps on a small map whose floor pieces stand under the level model.
#include "TrapTestSupport.h"

#include "TestSupport.h"

#include "core/GKEBase.h"

#include "traps/a_bridge_trap.h"
#include "traps/a_change_from_trap.h"
#include "traps/a_change_terrain_trap.h"
#include "traps/a_change_to_trap.h"
#include "traps/a_pit_trap.h"
#include "traps/an_oscillator_trap.h"
#include "world/TileInfo.h"
#include "world/TileMap.h"

#include "engine/scene/SceneObject.h"

#include <vector>

using namespace Hollowmark;
using namespace traps_test;
using OI = ObjectInteraction;

namespace {

// Fires the tile-changing traps directly through ExecuteTrap and compares the tiles before and
// after. Every tile starts solid with floor height 8, floor texture 3 and wall texture 5, and
// floor pieces stand only on the square from (8, 8) to (14, 14). A trap's result shows in the
// TileInfo values, in the re-render flags and in whether a tile's piece is still found under the
// level model. The re-render flags and the game setting are static, so tests reset the flags they
// check and the destructor puts the setting back.
class TerrainTraps : public TrapTest {
protected:
    TerrainTraps() {
        world->Tilemaps.resize(1);
        world->Tilemaps[0] = std::make_unique<TileMap>(0);
        world->LevelModel = &Scene().CreateObject("LevelModel");
        // The size constants are the highest valid indexes here, not counts, hence <= in both
        // loops.
        for (int x = 0; x <= TileMap::TileMapSizeX; ++x) {
            for (int y = 0; y <= TileMap::TileMapSizeY; ++y) {
                TileInfo& t = Tile(x, y);
                t.tileType = TileMap::TILE_SOLID;
                t.floorHeight = 8;
                t.floorTexture(3);
                t.wallTexture = 5;
            }
        }
        // Tiles outside these 49 have no piece; the tests that fire at (30, 30) depend on that.
        for (int x = 8; x <= 14; ++x) {
            for (int y = 8; y <= 14; ++y) {
                Piece(x, y);
            }
        }
    }
    ~TerrainTraps() override {
        // A test may switch both settings to GK2, and being static they would carry over into the
        // next test.
        GKClass::_RES = game;
        GKEBase::_RES = componentGame;
    }

    // Member initialisers run before the constructor body and before any test code, so these hold
    // the values from before a change.
    const std::string game = GKClass::_RES;
    const std::string componentGame = GKEBase::_RES;

    TileInfo& Tile(int x, int y) { return world->Tilemaps[0]->Tiles[x][y]; }
    void Piece(int x, int y) {
        Scene()
            .CreateObject(GameWorldController::GetTileName(x, y, TileMap::SURFACE_FLOOR))
            .transform()
            .SetParent(&world->LevelModel->transform());
    }
    bool HasPiece(int x, int y) {
        // A piece taken away by a trap is expected to be missing here at once, even before
        // FlushDestroys has run.
        engine::SceneObject* p = testing_support::Descendant(
            *world->LevelModel, GameWorldController::GetTileName(x, y, TileMap::SURFACE_FLOOR));
        return p != nullptr;
    }
    // A trap record with the fields that carry its parameters.
    template <typename B>
    B& TrapOf(int index, int item_id, int quality, int owner, int xpos, int ypos, int zpos, int heading = 0,
              int link = 0) {
        // Flags are 0, which would spend a trap fired through a chain. ExecuteTrap runs the effect
        // alone, so the same trap can be fired several times.
        B& trap = Make<B>(index, item_id, 0, link, quality, owner);
        trap.xpos(static_cast<int16_t>(xpos));
        trap.ypos(static_cast<int16_t>(ypos));
        trap.zpos(static_cast<int16_t>(zpos));
        trap.heading(static_cast<int16_t>(heading));
        return trap;
    }
};

TEST_F(TerrainTraps, changeTerrainRewritesTheAreaAndMarksItAndItsRingForTheRebuild) {
    struct Case {
        const char* what;
        int xpos, ypos, quality, owner, zpos, srcZpos;
        int type, floorTexture, floorHeight, wall;
    };
    // In these cases quality holds the type in bit 0 and the texture above it: 21 is texture 10
    // with type 1, and 4 is texture 2 with type 0. The height is zpos / 4, so 40 gives 10. With
    // zpos 120 the source's 48 counts instead and gives 12. Owner 63 leaves the wall as it was,
    // while 9 becomes the new wall.
    const Case cases[] = {
        {"one tile, T 10 keeps the texture", 0, 0, 21, 63, 40, 0, 1, 3, 10, 5},
        {"two by three, solid, new texture and GK2 wall", 1, 2, 4, 9, 16, 0, 0, 2, 4, 9},
        {"height 120 takes the source's", 0, 0, 1, 63, 120, 48, 1, 0, 12, 5},
    };
    GKClass::_RES = GKEBase::_RES = GKClass::GAME_GK2; // the GK2 wall texture
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, or the flag left by the previous case would satisfy the check at
        // the end.
        GameWorldController::WorldReRenderPending = false;
        for (int x = 8; x <= 14; ++x) {
            for (int y = 8; y <= 14; ++y) {
                Tile(x, y).NeedsReRender = false;
            }
        }
        Piece(10, 10);
        auto& src = TrapOf<a_change_to_trap>(299, 395, 0, 0, 0, 0, c.srcZpos);
        auto& trap = TrapOf<a_change_terrain_trap>(300, 398, c.quality, c.owner, c.xpos, c.ypos, c.zpos);
        trap.ExecuteTrap(&src, 10, 10, 0);
        for (int x = 8; x <= 14; ++x) {
            for (int y = 8; y <= 14; ++y) {
                const bool inArea = x >= 10 && x <= 10 + c.xpos && y >= 10 && y <= 10 + c.ypos;
                // The ring is one tile wider on each side. For xpos 1 and ypos 2 the area is x 10
                // to 11 and y 10 to 12, and the ring x 9 to 12 and y 9 to 13.
                const bool inRing = x >= 9 && x <= 11 + c.xpos && y >= 9 && y <= 11 + c.ypos;
                SCOPED_TRACE(testing::Message() << x << "," << y);
                EXPECT_EQ(Tile(x, y).NeedsReRender, inRing);
                EXPECT_EQ(HasPiece(x, y), !inRing);
                if (inArea) {
                    EXPECT_EQ(Tile(x, y).tileType, c.type);
                    EXPECT_EQ(Tile(x, y).floorTexture(), c.floorTexture);
                    EXPECT_EQ(Tile(x, y).floorHeight, c.floorHeight);
                    EXPECT_EQ(Tile(x, y).wallTexture, c.wall);
                    EXPECT_EQ(Tile(x, y).DimX, 1);
                }
            }
        }
        EXPECT_TRUE(GameWorldController::WorldReRenderPending);
        for (int x = 8; x <= 14; ++x) {
            for (int y = 8; y <= 14; ++y) {
                // Puts back what the trap took, so the next case starts from the same map. The old
                // pieces no longer count as present, although their objects go only with the flush
                // below.
                if (!HasPiece(x, y)) {
                    Piece(x, y);
                }
                TileInfo& t = Tile(x, y);
                t.tileType = TileMap::TILE_SOLID;
                t.floorHeight = 8;
                t.floorTexture(3);
                t.wallTexture = 5;
            }
        }
        Scene().FlushDestroys();
    }
}

TEST_F(TerrainTraps, changeTerrainSkipsAndLogsATileWithoutAFloorPiece) {
    testing_support::LogCapture log;
    auto& trap = TrapOf<a_change_terrain_trap>(300, 398, 1, 63, 0, 0, 40);
    trap.ExecuteTrap(&trap, 30, 30, 0);
    EXPECT_TRUE(log.Contains(" Unable to find tile for change terrain trap 30 30"));
    // Quality 1 would have made the type 1, so a solid tile shows that nothing was rewritten.
    EXPECT_EQ(Tile(30, 30).tileType, TileMap::TILE_SOLID);
    EXPECT_TRUE(Tile(30, 30).NeedsReRender); // the ring is still rebuilt
}

TEST_F(TerrainTraps, changeFromSwapsWallsEverywhereAndFloorsOfItsTextureFromItsPartner) {
    Tile(3, 3).wallTexture = 7;
    Tile(4, 4).floorTexture(2 | 8); // the trap's old floor texture: heading 2, zpos 16 gives bit 3
    Tile(4, 4).floorHeight = 6;
    Tile(5, 5).floorTexture(2); // bit 3 missing: not replaced
    // The partner supplies the new values: wall 11 from quality, type 1 from owner, and floor
    // texture 4 | 8 = 12 from heading 4 and zpos 16.
    TrapOf<a_change_to_trap>(301, 395, 11, 1, 0, 0, 16, 4);
    auto& from = TrapOf<a_change_from_trap>(300, 394, 7, 0, 0, 0, 16, 2, 301);
    // Fired at (0, 0), yet tiles (3, 3) and (4, 4) change: the whole map is searched, whatever
    // tile is handed in.
    from.ExecuteTrap(&from, 0, 0, 0);
    EXPECT_EQ(Tile(3, 3).wallTexture, 11);
    EXPECT_EQ(Tile(4, 4).floorTexture(), 4 | 8);
    EXPECT_EQ(Tile(4, 4).tileType, 1);
    EXPECT_EQ(Tile(4, 4).floorHeight, 6); // partner zpos 16 is above 14
    EXPECT_EQ(Tile(5, 5).floorTexture(), 2);
    EXPECT_TRUE(GameWorldController::WorldReRenderPending);
    EXPECT_TRUE(GameWorldController::FullReRender);

    GameWorldController::FullReRender = false;
    // Wall texture 11 now exists at (3, 3), so this trap would find a match. With link 0 it has no
    // partner and must change nothing.
    auto& alone = TrapOf<a_change_from_trap>(302, 394, 11, 0, 0, 0, 0, 0, 0);
    alone.ExecuteTrap(&alone, 0, 0, 0);
    EXPECT_EQ(Tile(3, 3).wallTexture, 11);
    EXPECT_FALSE(GameWorldController::FullReRender);
}

TEST_F(TerrainTraps, aPitOpensAndClosesOnAlternateFirings) {
    // The expected textures 7 and 4 are the low four bits of 0x17 and 0x14, and the closed height
    // 8 is zpos 32 / 4.
    auto& pit = TrapOf<a_pit_trap>(300, 387, 0x17, 0x14, 0, 0, 32);
    pit.ExecuteTrap(&pit, 10, 10, 0);
    EXPECT_EQ(Tile(10, 10).floorHeight, 0);
    EXPECT_EQ(Tile(10, 10).floorTexture(), 7);
    EXPECT_TRUE(Tile(10, 10).NeedsReRender);
    EXPECT_FALSE(HasPiece(10, 10));
    Scene().FlushDestroys();
    // The first firing removed the piece, and without one the pit does nothing, so the second
    // firing needs a new one.
    Piece(10, 10);
    pit.ExecuteTrap(&pit, 10, 10, 0);
    EXPECT_EQ(Tile(10, 10).floorHeight, 8);
    EXPECT_EQ(Tile(10, 10).floorTexture(), 4);

    pit.ExecuteTrap(&pit, 30, 30, 0); // no floor piece: nothing
    EXPECT_EQ(Tile(30, 30).floorHeight, 8);
}

TEST_F(TerrainTraps, theOscillatorTurnsAtItsTopAndBottom) {
    Tile(10, 10).floorHeight = 4;
    auto& osc = TrapOf<an_oscillator_trap>(300, 405, 2, 6, 0, 0, 0);
    std::vector<int> heights;
    for (int i = 0; i < 9; ++i) {
        osc.ExecuteTrap(&osc, 10, 10, 0);
        heights.push_back(Tile(10, 10).floorHeight);
    }
    // Each firing moves the floor by 2. It turns at 12 and again at 4 without staying at either
    // height for a second firing; the ninth value shows the lower turn.
    EXPECT_EQ(heights, (std::vector<int>{6, 8, 10, 12, 10, 8, 6, 4, 6}));
    EXPECT_FALSE(Tile(10, 10).NeedsReRender); // the piece itself moves
    EXPECT_TRUE(osc.WillFireRepeatedly());
}

TEST_F(TerrainTraps, bridgesAreLaidInARowAndRemovedAgain) {
    EXPECT_EQ(a_bridge_trap::Direction(3), glm::ivec2(1, 0));
    EXPECT_EQ(a_bridge_trap::Direction(5), glm::ivec2(0, -1));
    EXPECT_EQ(a_bridge_trap::Direction(9), glm::ivec2(0, 0));
    const auto bridgesAt = [&](int y) {
        std::vector<int> xs;
        for (const ObjectLoaderInfo& r : records) {
            // Records no longer in use are left out, so a removed bridge is not counted even if
            // its record still has the item id.
            if (r.isInUse() && r.item_id == a_bridge_trap::BridgeItemId && r.ObjectTileY == y) {
                xs.push_back(r.ObjectTileX);
            }
        }
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    // Quality 4 is the number of bridges and heading 3 the direction (1, 0), so they lie on x 9 to
    // 12. Owner 0x0A is 8 + 2, which matches flags 2 and enchantment 1.
    auto& lay = TrapOf<a_bridge_trap>(300, 408, 4, 0x0A, 0, 0, 24, 3);
    lay.ExecuteTrap(&lay, 9, 10, 0);
    EXPECT_EQ(bridgesAt(10), (std::vector<int>{9, 10, 11, 12}));
    for (const ObjectLoaderInfo& r : records) {
        if (r.isInUse() && r.item_id == a_bridge_trap::BridgeItemId) {
            EXPECT_EQ(r.flags, 2);
            EXPECT_EQ(r.enchantment, 1);
            EXPECT_EQ(r.zpos, 24);
            EXPECT_EQ(r.xpos, 4);
        }
    }
    lay.ExecuteTrap(&lay, 9, 10, 0); // already laid: no second row
    EXPECT_EQ(bridgesAt(10).size(), 4u);

    // Owner 32 makes the same kind of trap remove bridges. Quality 3 clears x 9, 10 and 11 and
    // leaves the one at 12.
    auto& remove = TrapOf<a_bridge_trap>(301, 408, 3, 32, 0, 0, 24, 3);
    remove.ExecuteTrap(&remove, 9, 10, 0);
    Scene().FlushDestroys();
    EXPECT_EQ(bridgesAt(10), (std::vector<int>{12}));
}

TEST_F(TerrainTraps, aBridgeWithNoFreeRecordMakesNothingAndLogs) {
    for (ObjectLoaderInfo& r : records) {
        // Only the records from NO_OF_MOBILE on are filled. The trap itself is made at a fixed
        // index and needs no free record.
        if (r.index >= ObjectLoader::NO_OF_MOBILE) {
            r.InUseFlag = 1;
        }
    }
    testing_support::LogCapture log;
    auto& lay = TrapOf<a_bridge_trap>(300, 408, 2, 0, 0, 0, 24, 3);
    lay.ExecuteTrap(&lay, 9, 10, 0);
    EXPECT_TRUE(log.Contains("has no free record for a bridge"));
}

} // namespace
