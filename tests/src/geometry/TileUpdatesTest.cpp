/*
 * Exercises R::UpdateTile and R::DestroyTile on a small built level, first as changes to the map's
 * records alone and then with scene pieces redrawn at once. Snapshot holds references by piece
 * name, and a reference taken before an update turns empty when its piece is removed, so comparing
 * two snapshots tells rebuilt pieces from untouched ones. The fixture has to join world and map
 * before an update, because the calls take no map and work on the current level's.
 */
#include "GeometryTest.h"

#include "TestSupport.h"

#include "geometry/TileContact.h"
#include "world/GameWorldController.h"
#include "world/LevelServices.h"

#include "core/GKEBase.h"
#include "engine/scene/Ref.h"

#include <map>

using namespace Hollowmark;

namespace {

constexpr int kWaterLayer = 4; // "Water" is a default layer

// The geometry scene with the world controller holding the map as level 0's, the level anchor as its LevelModel,
// and an open room from (8, 8) to (14, 14) with a south-east diagonal at (11, 11), built.
class TileUpdatesTest : public GeometryTest {
protected:
    TileUpdatesTest() {
        GKClass::_RES = GKClass::GAME_GK1;
        world.enabled(false);
        world.Tilemaps.resize(1);
        world.Tilemaps[0].reset(map.get()); // the fixture owns the map
        // LevelNo is the index into Tilemaps, so it has to name the slot filled just above.
        world.LevelNo = 0;
        world.LevelModel = &levelModel;
        world.InventoryMarker = &Scene().CreateObject("InventoryMarker");
        for (int x = 8; x <= 14; ++x) {
            for (int y = 8; y <= 14; ++y) {
                SetTile(x, y, R::TILE_OPEN, 4).wallTexture = 3;
            }
        }
        SetTile(11, 11, R::TILE_DIAG_SE, 4).wallTexture = 3;
        R::GenerateLevelFromTileMap(levelModel, sceneryModel, GKClass::GAME_GK1, *map, nullptr, false);
        Scene().FlushDestroys();
    }
    // Tilemaps[0] is an owning pointer to a map the fixture also owns; letting go here, before the
    // base class is torn down, prevents a double delete.
    ~TileUpdatesTest() override { (void)world.Tilemaps[0].release(); }

    // Keyed by name, so pieces come in the same order in each snapshot, and two snapshots are
    // equal when the same names refer to the same objects.
    std::map<std::string, engine::Ref<engine::SceneObject>> Snapshot() {
        std::map<std::string, engine::Ref<engine::SceneObject>> pieces;
        for (engine::SceneObject* piece : Pieces(levelModel)) {
            pieces[piece->name()] = piece;
        }
        return pieces;
    }

    GameWorldController& world = Scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();
};

TEST_F(TileUpdatesTest, theRecordAndItsNeighboursFacingSidesChangeWithoutTouchingTheScene) {
    const auto before = Snapshot();
    struct Case {
        const char* what;
        int x, y, type, wall;
        int oldSteep, steep;
    };
    const Case cases[] = {
        {"open to slope north", 10, 9, R::TILE_SLOPE_N, 3, 3, 1},
        {"open to valley", 12, 9, R::TILE_VALLEY_NE, 3, 3, 3},
        {"open to open, new wall", 13, 13, R::TILE_OPEN, 7, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileInfo& t = Tile(c.x, c.y);
        t.voltanSteep = static_cast<int16_t>(c.oldSteep);
        // All four sides start at a known 3, so the third case, which passes wall 7, can show that
        // the tile's own North is not overwritten.
        t.North = t.South = t.East = t.West = 3;
        R::UpdateTile(c.x, c.y, static_cast<int16_t>(c.type), 6, 5, static_cast<int16_t>(c.wall), false);
        EXPECT_EQ(t.tileType, c.type);
        EXPECT_EQ(t.floorHeight, 6);
        EXPECT_EQ(t.floorTexture(), 5);
        EXPECT_EQ(t.wallTexture, c.wall);
        EXPECT_EQ(t.voltanSteep, c.steep);
        EXPECT_EQ(t.North, 3) << "an open tile keeps its own sides";
    }
    // The neighbour's side that faces (13, 13) takes wall 7: y grows northwards, so the tile at y
    // 12 changes its North and the one at y 14 its South.
    EXPECT_EQ(Tile(13, 12).North, 7);
    EXPECT_EQ(Tile(13, 14).South, 7);
    EXPECT_EQ(Tile(12, 13).East, 7);
    EXPECT_EQ(Tile(14, 13).West, 7);
    EXPECT_EQ(Snapshot(), before) << "nothing is drawn again without RenderImmediate";

    // Solid with a new wall: all four sides take it; solid with the same wall: the sides stay.
    Tile(20, 20).North = 1;
    R::UpdateTile(20, 20, R::TILE_SOLID, 0, 0, 9, false);
    EXPECT_EQ((std::array<int, 4>{Tile(20, 20).North, Tile(20, 20).South, Tile(20, 20).East, Tile(20, 20).West}),
              (std::array<int, 4>{9, 9, 9, 9}));
    // Wall texture 9 equals the one passed in, so the odd North of 1 survives.
    Tile(21, 20).North = 1;
    Tile(21, 20).wallTexture = 9;
    R::UpdateTile(21, 20, R::TILE_SOLID, 0, 0, 9, false);
    EXPECT_EQ(Tile(21, 20).North, 1);

    // At the map's east edge only the neighbours on the map follow.
    R::UpdateTile(63, 10, R::TILE_SOLID, 0, 0, 11, false);
    EXPECT_EQ(Tile(63, 9).North, 11);
    EXPECT_EQ(Tile(63, 11).South, 11);
    EXPECT_EQ(Tile(62, 10).East, 11);

    testing_support::LogCapture log;
    // Column 64 is the first past the edge of the 64-wide map; the call reports this to the log,
    // so the capture has to exist before it.
    R::UpdateTile(64, 10, R::TILE_OPEN, 0, 0, 1, true);
    EXPECT_TRUE(log.Contains("not on the current level's map")) << log.Joined();
}

TEST_F(TileUpdatesTest, drawnAtOnceANewWallRebuildsTheTileAndItsEightNeighboursUnderTheirNames) {
    const auto before = Snapshot();
    ASSERT_TRUE(before.count("Wall_11_11"));
    R::UpdateTile(11, 11, R::TILE_DIAG_SE, 4, 0, 7, true);

    const auto after = Snapshot();
    std::vector<std::string> namesBefore, namesAfter;
    for (const auto& [name, piece] : before) {
        namesBefore.push_back(name);
    }
    for (const auto& [name, piece] : after) {
        namesAfter.push_back(name);
    }
    EXPECT_EQ(namesAfter, namesBefore) << "the same pieces, once each";
    for (const auto& [name, old] : before) {
        // Names end in _xx_yy, so an underscore on both sides matches the x part, and the last two
        // characters give y. Tile_11_12 counts as rebuilt; Tile_12_09 does not, as its y is 9.
        const bool neighbourhood = name.find("_10_") != std::string::npos || name.find("_11_") != std::string::npos ||
                                   name.find("_12_") != std::string::npos;
        const int y = std::stoi(name.substr(name.size() - 2));
        const bool rebuilt = neighbourhood && y >= 10 && y <= 12;
        EXPECT_EQ(!old, rebuilt) << name << (rebuilt ? " is removed at once" : " is left alone");
    }
    // The faces that look at the changed tile show its new wall.
    EXPECT_EQ(MaterialsOf(*after.at("Tile_11_12").get())[R::vSOUTH].get(), MaterialFor(7));
    EXPECT_EQ(MaterialsOf(*after.at("Tile_10_11").get())[R::vEAST].get(), MaterialFor(7));

    // The same wall again: only the tile itself is drawn again.
    const auto second = Snapshot();
    R::UpdateTile(11, 11, R::TILE_OPEN, 4, 0, 7, true);
    const auto third = Snapshot();
    // This snapshot was taken before the update, so its references to the tile's old pieces are
    // now empty, while third holds the new Tile_11_11.
    EXPECT_FALSE(second.at("Tile_11_11"));
    EXPECT_FALSE(second.at("Wall_11_11"));
    EXPECT_FALSE(third.count("Wall_11_11")) << "an open tile has no wall piece";
    EXPECT_TRUE(third.count("Tile_11_11"));
    EXPECT_TRUE(second.at("Tile_10_11")) << "neighbours stay when the wall is unchanged";
}

TEST_F(TileUpdatesTest, aWaterTileDrawnAtOnceKeepsItsSurfaceAndItsContact) {
    // Floor texture 2 is water: GK1 reads its terrain at texture-map entry 2 + 48, plus 46.
    LevelServices::TerrainAt = [](int index) { return index == 96 ? 16 : 0; };
    // The stub gives terrain 16 for entry 96 alone, so the tile turns to water through the floor
    // texture 2 passed here and not through an earlier state.
    R::UpdateTile(9, 9, R::TILE_OPEN, 4, 2, 3, true);
    ASSERT_TRUE(Tile(9, 9).isWater()) << "the terrain follows the floor texture";
    engine::SceneObject* piece = Piece(levelModel, "Tile_09_09");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->layer(), kWaterLayer);
    EXPECT_EQ(TileContact::KindAt(9, 9), TileContact::Kind::Water);
    R::DestroyTile(9, 9);
    EXPECT_EQ(Piece(levelModel, "Tile_09_09"), nullptr);
    EXPECT_EQ(TileContact::KindAt(9, 9), TileContact::Kind::None);
}

} // namespace
