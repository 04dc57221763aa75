/*
 * Checks how the records of a tile map become named mesh pieces, both through single RenderTile
 * calls and through whole GenerateLevelFromTileMap builds. A test shapes tiles with SetTile, may
 * narrow their faces with ShowOnly, renders under levelModel or sceneryModel, then reads faces,
 * materials and layers back from the pieces. The result also depends on shared state read during
 * rendering: GKClass::_RES, GKEBase::EditorMode, debugtextures, the layer names and the world
 * controller's LevelNo. That state has to be set before the render call it should affect. Expected
 * sizes use 1.2 per tile and 0.15 per height step.
 */
#include "GeometryTest.h"

#include "geometry/GeometryServices.h"
#include "geometry/TileContact.h"
#include "world/GameWorldController.h"

#include "core/GKEBase.h"

using namespace Hollowmark;

namespace {
using V3 = std::vector<glm::vec3>;
using V2 = std::vector<glm::vec2>;
} // namespace

class TileMapRendererTest : public GeometryTest {};

// The two digits are a minimum, not a limit: 7 is padded to 07, while 100 keeps its three digits.
// Other tests find pieces by these strings, so a change in padding breaks them too.
TEST_F(TileMapRendererTest, namesPiecesWithAtLeastTwoDigitsPerCoordinate) {
    EXPECT_EQ(R::PieceName("Tile_", 7, 33), "Tile_07_33");
    EXPECT_EQ(R::PieceName("Tile_", 100, 98), "Tile_100_98");
    EXPECT_EQ(R::PieceName("Wall_", 0, 5), "Wall_00_05");
}

TEST_F(TileMapRendererTest, aRunOfThreeOpenTilesIsOnePieceWithTheTextureAlongItsLength) {
    TileInfo& leader = SetTile(5, 5, R::TILE_OPEN, 8);
    // A DimY of 3 makes the leader's box 3 * 1.2 = 3.6 long, over rows 5 to 7. The two followers
    // have Render off, which leaves the leader as the run's one piece.
    leader.DimY = 3;
    leader.East = 5;
    ShowOnly(leader, {R::vTOP, R::vEAST});
    for (int y : {6, 7}) {
        SetTile(5, y, R::TILE_OPEN, 8).Render = false;
        Tile(5, y).Grouped = true;
    }

    R::GenerateLevelFromTileMap(levelModel, sceneryModel, GKClass::GAME_GK1, *map, nullptr, false);

    ASSERT_EQ(Names(levelModel), std::vector<std::string>{"Tile_05_05"}) << "followers of a run build nothing";
    const engine::SceneObject& piece = *Piece(levelModel, "Tile_05_05");
    ASSERT_EQ(MeshOf(piece).subMeshCount(), 2);
    const Face top = FaceOf(piece, 0);
    EXPECT_TRUE(Near(top.v, V3{{0, 0, 1.2f}, {0, 3.6f, 1.2f}, {-1.2f, 3.6f, 1.2f}, {-1.2f, 0, 1.2f}}));
    // The texture repeats once per tile: U goes from 0 to 1 across the width, and V from 3 at the
    // south edge down to 0 at the north edge.
    EXPECT_TRUE(Near(top.uv, V2{{0, 3}, {0, 0}, {1, 0}, {1, 3}}));
    EXPECT_EQ(top.triangles, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    // The floor box reaches down to -CEILING_HEIGHT; V runs 0.125 per step from there.
    const Face east = FaceOf(piece, 1);
    EXPECT_TRUE(Near(east.v, V3{{-1.2f, 0, -4.8f}, {-1.2f, 0, 1.2f}, {-1.2f, 3.6f, 1.2f}, {-1.2f, 3.6f, -4.8f}}));
    // On this side face the length lies in U and the height in V. The floor at 8 steps gives 8 *
    // 0.125 = 1, and the bottom, 32 steps below zero, gives -4.
    EXPECT_TRUE(Near(east.uv, V2{{0, -4}, {0, 1}, {3, 1}, {3, -4}}));
    EXPECT_EQ(MaterialsOf(piece)[0].get(), MaterialFor(48)) << "GK1 floors read texture-map entry 48 on";
    EXPECT_EQ(MaterialsOf(piece)[1].get(), MaterialFor(5));

    // In the world the run covers x 6 to 7.2 and z 6 to 9.6, its floor 1.2 up.
    const engine::Transform& frame = piece.transform();
    // The frame turns local -x into world x, local y into world z and local z into world height.
    // Its origin is the tile index times the tile width, here 5 * 1.2 = 6.
    EXPECT_TRUE(Near(V3{frame.TransformPoint(top.v[0]), frame.TransformPoint(top.v[2])},
                     V3{{6.0f, 1.2f, 6.0f}, {7.2f, 1.2f, 9.6f}}));
}

TEST_F(TileMapRendererTest, waterLavaAndOtherTerrainsChooseTheLayerPassAndContact) {
    enum Contact { None, Water, Mud, Lava };
    struct Case {
        const char* what;
        const std::string* game;
        int type;
        int terrain;
        bool nothing;
        int floorTexture;
        bool waterPass;
        const char* layer;
        Contact contact;
    };
    // Terrain picks the layer and the pass, but the contact needs more: solid water has none, and
    // texture 193 makes mud under GK2. The GK1 row stores 145, which shows entry 48 + 145 = 193
    // and still counts as water, so the texture number alone must not decide.
    const Case cases[] = {
        {"open water", &GKClass::GAME_GK1, R::TILE_OPEN, 16, false, 0, true, "Water", Water},
        {"solid water", &GKClass::GAME_GK1, R::TILE_SOLID, 16, false, 0, true, "Water", None},
        {"GK2 mud", &GKClass::GAME_GK2, R::TILE_OPEN, 16, false, 193, true, "Water", Mud},
        {"GK1 water showing texture 193", &GKClass::GAME_GK1, R::TILE_OPEN, 16, false, 145, true, "Water", Water},
        {"lava", &GKClass::GAME_GK1, R::TILE_OPEN, 32, false, 0, false, "Lava", Lava},
        {"ice", &GKClass::GAME_GK1, R::TILE_OPEN, 192, false, 0, false, "Ice", None},
        {"nothing", &GKClass::GAME_GK1, R::TILE_OPEN, 0, true, 0, false, "Nothing", None},
        {"land", &GKClass::GAME_GK1, R::TILE_OPEN, 0, false, 0, false, "MapMesh", None},
    };
    int x = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GKClass::_RES = *c.game;
        TileInfo& t = SetTile(x, 1, c.type);
        t._floorTexture = static_cast<int16_t>(c.floorTexture);
        t._terrain = c.terrain;
        t.isNothing = c.nothing;
        // Each tile belongs to one of the two passes. If the flipped flag also gave a piece,
        // running both passes would draw the tile twice.
        EXPECT_EQ(R::RenderTile(levelModel, x, 1, t, !c.waterPass, false, false, true), nullptr)
            << "nothing in the other pass";
        engine::SceneObject* piece = R::RenderTile(levelModel, x, 1, t, c.waterPass, false, false, true);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(engine::Layers::LayerToName(piece->layer()), c.layer);
        // Indexed by the local Contact enum, so both lists must keep the same order.
        const TileContact::Kind kinds[] = {TileContact::Kind::None, TileContact::Kind::Water, TileContact::Kind::Mud,
                                           TileContact::Kind::Lava};
        // The lookup goes by tile coordinates. Each case has its own column, so the answer cannot
        // be left over from an earlier one.
        EXPECT_EQ(TileContact::KindAt(x, 1), kinds[c.contact]);
        EXPECT_EQ(piece->GetComponent<TileContact>(), nullptr) << "pieces carry no contact component";
        ++x;
    }
}

TEST_F(TileMapRendererTest, aPieceTakesItsTerrainsLayerAsTheLayerIsNamedWhenItIsBuilt) {
    TileInfo& t = SetTile(1, 1, R::TILE_OPEN);
    EXPECT_EQ(R::RenderTile(levelModel, 1, 1, t, false, false, false, true)->layer(), 8);
    // The name moves from layer 8 to layer 20 between two otherwise equal calls. A layer number
    // cached at the first build would still give 8.
    engine::Layers::SetName(8, "Stone");
    engine::Layers::SetName(20, "MapMesh");
    EXPECT_EQ(R::RenderTile(levelModel, 1, 1, t, false, false, false, true)->layer(), 20);
}

TEST_F(TileMapRendererTest, textureNumbersComeThroughTheTextureMapAndFallBackToEntryZero) {
    // Entry 0 holds 77 so that a fallback to it can be told from a plain 0, and entry 50 holds a
    // value that is itself out of range.
    map->texture_map[0] = 77;
    map->texture_map[50] = 600;
    map->texture_map[9] = 9;
    TileInfo& t = SetTile(3, 3, R::TILE_OPEN);
    t.North = -1; // the map edge
    t.South = 600;
    t.East = 9;
    t.wallTexture = 12;
    t.voltanCeilingTexture = 20;
    t._floorTexture = 2;
    EXPECT_EQ(R::WallTexture(R::fNORTH, t), 77) << "side index -1 reads entry 0";
    EXPECT_EQ(R::WallTexture(R::fSOUTH, t), 77) << "an index above 512 reads entry 0";
    EXPECT_EQ(R::WallTexture(R::fEAST, t), 9);
    EXPECT_EQ(R::WallTexture(R::fSELF, t), 12);
    EXPECT_EQ(R::FloorTexture(R::fCEIL, t), 20);
    // Two kinds of bad number end differently. A bad index, like -1 or 600 above, reads entry 0
    // and gives 77. A bad value found in the map, here at 48 + 2 = 50, gives 0.
    EXPECT_EQ(R::FloorTexture(R::fSELF, t), 0) << "entry 50 holds 600, above 512";
    GKClass::_RES = GKClass::GAME_GK2;
    EXPECT_EQ(R::FloorTexture(R::fSELF, t), 2) << "GK2 reads the floor index as it stands";
    R::debugtextures = true;
    EXPECT_EQ(R::FloorTexture(R::fCEIL, t), 2) << "raw floor index for any face";
    EXPECT_EQ(R::WallTexture(R::fSOUTH, t), 0);
    EXPECT_EQ(R::WallTexture(R::fEAST, t), 9);
    // The flag is shared, so it goes off before the edge face is built, which expects the mapped
    // 77. The game stays GK2, which changes the floor lookup but not the wall lookup.
    R::debugtextures = false;

    ShowOnly(t, {R::vNORTH});
    engine::SceneObject* piece = R::RenderTile(levelModel, 3, 3, t, false, false, false, true);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(MaterialsOf(*piece)[0].get(), MaterialFor(77)) << "the edge face shows texture-map entry 0";
}

TEST_F(TileMapRendererTest, openSolidAndCeilingBoxesSpanTheirHeights) {
    TileInfo& open = SetTile(2, 2, R::TILE_OPEN, 8, 6);
    TileInfo& changing = SetTile(3, 2, R::TILE_OPEN, 8);
    changing.TerrainChange = true;
    TileInfo& solid = SetTile(4, 2, R::TILE_SOLID);

    auto zRange = [](const engine::SceneObject* piece) {
        const engine::Bounds& b = MeshOf(*piece).bounds();
        return std::pair{b.min().z, b.max().z};
    };
    auto floorRange = zRange(R::RenderTile(levelModel, 2, 2, open, false, false, false, true));
    // Floor height 8 puts the top at 8 * 0.15 = 1.2, and the box reaches 32 steps below zero, to
    // -4.8. With TerrainChange set it stops at 16 steps, -2.4.
    EXPECT_NEAR(floorRange.first, -4.8f, 1e-4f);
    EXPECT_NEAR(floorRange.second, 1.2f, 1e-4f);
    EXPECT_NEAR(zRange(R::RenderTile(levelModel, 3, 2, changing, false, false, false, true)).first, -2.4f, 1e-4f)
        << "a tile whose shape can change reaches down 16 steps";

    engine::SceneObject* wall = R::RenderTile(levelModel, 4, 2, solid, false, false, false, true);
    EXPECT_NEAR(zRange(wall).first, 0.0f, 1e-4f);
    EXPECT_NEAR(zRange(wall).second, 4.8f, 1e-4f);
    EXPECT_EQ(MeshOf(*wall).subMeshCount(), 4) << "the four sides only";
    // Rendering a solid tile writes to its record, and the cleared flags stay that way after the
    // call. The ceiling piece below changes flags too, but restores them.
    EXPECT_FALSE(solid.VisibleFaces[R::vTOP]);
    EXPECT_FALSE(solid.VisibleFaces[R::vBOTTOM]) << "a solid tile keeps top and bottom cleared";

    // The ceiling piece: the downward face instead of the top, from CEILING_HEIGHT - ceilingHeight; the record is
    // put back afterwards.
    open.VisibleFaces[R::vBOTTOM] = false;
    engine::SceneObject* ceiling = R::RenderTile(levelModel, 2, 2, open, false, false, true, false);
    ASSERT_NE(ceiling, nullptr);
    EXPECT_NEAR(zRange(ceiling).first, 26 * 0.15f, 1e-4f);
    EXPECT_EQ(ceiling->name(), "Tile_02_02");
    ASSERT_EQ(MeshOf(*ceiling).subMeshCount(), 5);
    const Face down = FaceOf(*ceiling, 1); // after the east face
    EXPECT_TRUE(Near(down.v, V3{{0, 1.2f, 3.9f}, {0, 0, 3.9f}, {-1.2f, 0, 3.9f}, {-1.2f, 1.2f, 3.9f}}));
    EXPECT_TRUE(Near(down.uv, V2{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_TRUE(open.VisibleFaces[R::vTOP]);
    EXPECT_FALSE(open.VisibleFaces[R::vBOTTOM]);
    EXPECT_EQ(R::RenderTile(levelModel, 2, 2, open, false, false, true, true), nullptr) << "both skipped";
}

TEST_F(TileMapRendererTest, aTileThatIsNotDrawnYieldsNoPieceOfAnyShape) {
    for (int type = 0; type <= 17; ++type) {
        for (int flag = 0; flag <= 3; ++flag) {
            TileInfo& t = SetTile(type + 1, flag + 1, type, 4, 4);
            t.voltanSlopeFlag = static_cast<int16_t>(flag);
            t.Render = false;
            for (bool water : {false, true}) {
                // The first call asks for floor and ceiling, the second skips the floor. Running
                // both in the dry and the water pass catches a shape that ignores Render on one
                // path only.
                R::RenderTile(levelModel, type + 1, flag + 1, t, water, false, false, false);
                R::RenderTile(levelModel, type + 1, flag + 1, t, water, false, true, false);
            }
        }
    }
    EXPECT_TRUE(Pieces(levelModel).empty());
}

TEST_F(TileMapRendererTest, theMazeFloorAndTheEditorsSolidTopReplaceTheTopMaterial) {
    auto& world = Scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();
    // The level number and the game are both varied below. LevelNo is read again for each piece:
    // at level 5 the same tile falls back to map entry 48 + 4 = 52.
    world.LevelNo = 6;
    TileInfo& maze = SetTile(1, 1, R::TILE_OPEN);
    maze._floorTexture = 4;
    ShowOnly(maze, {R::vTOP});
    EXPECT_EQ(MaterialsOf(*R::RenderTile(levelModel, 1, 1, maze, false, false, false, true))[0],
              LevelMaterials::SpecialMaterials[0]);
    world.LevelNo = 5;
    EXPECT_EQ(MaterialsOf(*R::RenderTile(levelModel, 1, 1, maze, false, false, false, true))[0].get(), MaterialFor(52))
        << "level 6 only";
    world.LevelNo = 6;
    GKClass::_RES = GKClass::GAME_GK2;
    EXPECT_NE(MaterialsOf(*R::RenderTile(levelModel, 1, 1, maze, false, false, false, true))[0],
              LevelMaterials::SpecialMaterials[0])
        << "GK1 only";

    GKClass::_RES = GKClass::GAME_GK1;
    // In the editor a solid tile gains a fifth face. The top comes first in the face order, so it
    // takes sub-mesh 0, ahead of the four sides.
    GKEBase::EditorMode = true;
    TileInfo& solid = SetTile(3, 1, R::TILE_SOLID);
    engine::SceneObject* piece = R::RenderTile(levelModel, 3, 1, solid, false, false, false, true);
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(MeshOf(*piece).subMeshCount(), 5);
    EXPECT_EQ(MaterialsOf(*piece)[0], LevelMaterials::EditorSolidMaterial);
    EXPECT_NEAR(FaceOf(*piece, 0).v[0].z, 4.8f, 1e-4f) << "the top face at CEILING_HEIGHT";
    EXPECT_TRUE(solid.VisibleFaces[R::vTOP]) << "the record keeps the top face";
}

TEST_F(TileMapRendererTest, voltanSideFacesLineTheirTextureUpWithTheCeiling) {
    GKClass::_RES = GKClass::GAME_VOLTAN;
    map->VOLTAN_CEILING_HEIGHT = 32;
    TileInfo& t = SetTile(1, 1, R::TILE_OPEN, 0, 10);
    // The offsets fit one sum: 32 minus the side height minus 8, reduced by 8 while it is 8 or
    // more, times 0.125. Height 27 gives -3, so -0.375; 20 gives 4, so 0.5; 0 gives 24, which
    // drops to 0. Negative sums are not wrapped: 40 gives -16, so -2.
    const struct {
        int sideHeight;
        float offset;
    } cases[] = {{27, -0.375f}, {24, 0.0f}, {31, -0.875f}, {20, 0.5f}, {0, 0.0f}, {40, -2.0f}};
    for (const auto& c : cases) {
        t.voltanWestCeilHeight = static_cast<int16_t>(c.sideHeight);
        EXPECT_FLOAT_EQ(R::CalcCeilOffset(R::fWEST, t), c.offset) << "side ceiling height " << c.sideHeight;
    }
    // The tile's own ceiling height is 10: 32 - 10 - 8 = 14, reduced to 6, times 0.125.
    EXPECT_FLOAT_EQ(R::CalcCeilOffset(R::fSELF, t), 0.75f) << "other faces use the tile's own ceiling height";

    t.voltanWestCeilHeight = 27;
    ShowOnly(t, {R::vWEST});
    engine::SceneObject* piece = R::RenderTile(levelModel, 1, 1, t, false, false, false, true);
    // The offset is subtracted from both ends of V, so -4 to 0 becomes -3.625 to 0.375. The span
    // stays 4: the texture shifts without stretching.
    EXPECT_TRUE(Near(FaceOf(*piece, 0).uv, V2{{0, -4 + 0.375f}, {0, 0.375f}, {1, 0.375f}, {1, -4 + 0.375f}}));

    GKClass::_RES = GKClass::GAME_GK1;
    EXPECT_FLOAT_EQ(R::CalcCeilOffset(R::fWEST, t), 0.0f) << "only Voltan offsets its walls";
}

TEST_F(TileMapRendererTest, aFullGKBuildAddsOneCeilingAndTheStorageTilesAndReplacesTheOldPieces) {
    SetTile(10, 10, R::TILE_OPEN, 4);
    // The level ceiling takes its texture from the record of tile 0, 0, so this 14 must show up in
    // its material below.
    Tile(0, 0).voltanCeilingTexture = 14;
    engine::SceneObject& stale = Scene().CreateObject("Tile_01_01", &levelModel);
    engine::SceneObject& staleScenery = Scene().CreateObject("door frame", &sceneryModel);
    auto& world = Scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();

    R::GenerateLevelFromTileMap(levelModel, sceneryModel, GKClass::GAME_GK1, *map, nullptr, false);

    // Removal is deferred: the old objects can still be read here, marked as pending, while the
    // name lists already leave them out.
    EXPECT_TRUE(stale.pendingDestroy());
    EXPECT_TRUE(staleScenery.pendingDestroy());
    EXPECT_EQ(Names(levelModel), std::vector<std::string>{"Tile_10_10"});
    // The first name is the level ceiling, built as if it were tile 0, 0. The other nine are the
    // storage tiles, 98 to 100 on both axes, outside the 64 by 64 area that the ceiling covers.
    const std::vector<std::string> scenery{"Tile_00_00", "Tile_98_98",  "Tile_98_99",  "Tile_98_100", "Tile_99_98",
                                           "Tile_99_99", "Tile_99_100", "Tile_100_98", "Tile_100_99", "Tile_100_100"};
    ASSERT_EQ(Names(sceneryModel), scenery);

    const engine::SceneObject& ceiling = *Pieces(sceneryModel)[0];
    EXPECT_EQ(world.ceiling.get(), &ceiling) << "the world controller keeps the ceiling for the editor's view";
    ASSERT_EQ(MeshOf(ceiling).subMeshCount(), 1) << "one downward face";
    const Face face = FaceOf(ceiling, 0);
    // One quad spans the level: 64 * 1.2 = 76.8 on each side, at 32 * 0.15 = 4.8, with one texture
    // repeat per tile.
    EXPECT_TRUE(Near(face.v, V3{{0, 76.8f, 4.8f}, {0, 0, 4.8f}, {-76.8f, 0, 4.8f}, {-76.8f, 76.8f, 4.8f}}));
    EXPECT_TRUE(Near(face.uv, V2{{0, 0}, {0, 64}, {64, 64}, {64, 0}}));
    EXPECT_EQ(MaterialsOf(ceiling)[0].get(), MaterialFor(14));
    EXPECT_EQ(engine::Layers::LayerToName(ceiling.layer()), "MapMesh");
    for (size_t i = 1; i < scenery.size(); ++i) {
        EXPECT_EQ(MeshOf(*Pieces(sceneryModel)[i]).vertexCount(), 0u) << scenery[i] << " shows no face";
    }
}

TEST_F(TileMapRendererTest, aPartialBuildRendersOnlyTheMarkedTilesAndClearsEveryMark) {
    SetTile(4, 4, R::TILE_OPEN, 2);
    SetTile(5, 4, R::TILE_OPEN, 2);
    engine::SceneObject& kept = Scene().CreateObject("Tile_20_20", &levelModel);
    int refreshes = 0;
    GeometryServices::RefreshEditorTileMap = [&] { ++refreshes; };

    // The final true asks for a partial build, in which marks decide what is rendered and existing
    // pieces stay. Both open tiles are unmarked, so neither appears.
    R::GenerateLevelFromTileMap(levelModel, sceneryModel, GKClass::GAME_GK1, *map, nullptr, true);
    EXPECT_EQ(Names(levelModel), std::vector<std::string>{"Tile_20_20"}) << "nothing marked, nothing built";
    EXPECT_TRUE(Pieces(sceneryModel).empty());

    Tile(5, 4).NeedsReRender = true;
    Tile(30, 30).NeedsReRender = true; // buried: visited, not drawn
    GKEBase::EditorMode = true;
    R::GenerateLevelFromTileMap(levelModel, sceneryModel, GKClass::GAME_GK1, *map, nullptr, true);
    EXPECT_EQ(Names(levelModel), (std::vector<std::string>{"Tile_20_20", "Tile_05_04"}));
    EXPECT_FALSE(kept.pendingDestroy());
    EXPECT_FALSE(Tile(5, 4).NeedsReRender);
    // The mark goes even though the tile gave no piece. If it stayed, each later partial build
    // would visit the tile again.
    EXPECT_FALSE(Tile(30, 30).NeedsReRender);
    EXPECT_EQ(refreshes, 1) << "the editor refreshes its map after a partial build";
}

TEST_F(TileMapRendererTest, voltanBuildsEachTilesOwnCeilingInOnePassAndNoLevelCeiling) {
    // The game is set here as well as passed to the build, because the texture and offset helpers
    // read _RES.
    GKClass::_RES = GKClass::GAME_VOLTAN;
    SetTile(2, 2, R::TILE_OPEN, 4, 20);
    TileInfo& slope = SetTile(3, 2, R::TILE_SLOPE_N, 4, 20);
    slope.voltanSlopeFlag = R::SLOPE_BOTH_PARALLEL;
    TileInfo& wet = SetTile(4, 2, R::TILE_OPEN, 4, 20);
    // Water terrain is drawn in the water pass, which this build does not run, so Tile_04_02 is
    // missing from the expected names.
    wet._terrain = 16;

    R::GenerateLevelFromTileMap(levelModel, sceneryModel, GKClass::GAME_VOLTAN, *map, nullptr, false);

    EXPECT_EQ(Names(levelModel), (std::vector<std::string>{"Tile_02_02", "Tile_03_02", "N_Ceiling_03_02"}))
        << "an open tile still yields its floor only; no water pass";
    EXPECT_TRUE(Pieces(sceneryModel).empty()) << "no level ceiling, storage tiles, pillars or door frames";
}
