/*
 * Checks the geometry of sloped, valley, ridge and diagonal tiles: corner heights, texture
 * coordinates, triangle order, piece names and the direction faces point. Tests reach the shapes
 * through RenderTile, which picks pieces from the tile's type and slope kind, or by calling one
 * shape's builder directly. They then read sub-meshes by index, in the order top, east, bottom,
 * west, north, south, with hidden faces left out and a slope's extra triangles last. A face's
 * index therefore depends on which faces are visible. The last two tests check the shapes as a
 * whole, by face normals and by ray casts against the colliders.
 */
#include "GeometryTest.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

#include <glm/geometric.hpp>

#include <set>

using namespace Hollowmark;

namespace {
using V3 = std::vector<glm::vec3>;
using V2 = std::vector<glm::vec2>;
using Tris = std::vector<uint32_t>;

// Corners in the piece's local frame, where y grows to the north and x falls to the east, so the
// east side is at -1.2.
constexpr glm::vec2 kSW{0, 0}, kNW{0, 1.2f}, kNE{-1.2f, 1.2f}, kSE{-1.2f, 0};
glm::vec3 At(glm::vec2 corner, float z) {
    return {corner.x, corner.y, z};
}

// The corners of a face whose height is not `plain`, by name.
std::set<std::string> MovedCorners(const std::vector<glm::vec3>& v, float plain) {
    std::set<std::string> moved;
    for (const glm::vec3& p : v) {
        // Movement in either direction counts, so the caller has to know whether the piece raises
        // or lowers its corners. The result is a set, which makes it independent of the order in
        // which the face lists its corners.
        if (std::abs(p.z - plain) > 1e-4f) {
            // 0.6 is half a tile, so each corner falls clearly on one side of both tests.
            moved.insert(std::string(p.y > 0.6f ? "N" : "S") + (p.x < -0.6f ? "E" : "W"));
        }
    }
    return moved;
}
} // namespace

class TileShapesTest : public GeometryTest {};

TEST_F(TileShapesTest, aSlopeNorthFloorRisesAtItsNorthEdgeWithTwoExtraTriangles) {
    TileInfo& t = SetTile(4, 4, R::TILE_SLOPE_N, 8);
    // Two steps of 0.15 raise the edge by 0.3, from 1.2 to 1.5.
    t.voltanSteep = 2;
    t.East = 5;
    t.West = 6;
    ASSERT_EQ(t.voltanSlopeFlag, R::SLOPE_FLOOR_ONLY) << "every GK tile";
    R::RenderTile(levelModel, 4, 4, t, false, false, false, true);

    const engine::SceneObject* piece = Piece(levelModel, "Tile_04_04");
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(MeshOf(*piece).subMeshCount(), 8) << "six faces and two triangles";
    const Face top = FaceOf(*piece, 0);
    EXPECT_TRUE(Near(top.v, V3{At(kSW, 1.2f), At(kNW, 1.5f), At(kNE, 1.5f), At(kSE, 1.2f)}));
    EXPECT_TRUE(Near(top.uv, V2{{0, 1}, {0, 0}, {1, 0}, {1, 1}}));
    const Face north = FaceOf(*piece, 4);
    EXPECT_TRUE(Near(north.v, V3{At(kNE, 0), At(kNE, 1.5f), At(kNW, 1.5f), At(kNW, 0)}));
    // V follows the real height: 10 steps * 0.125 = 1.25. Unlike an open tile's box, this one
    // starts at height 0.
    EXPECT_TRUE(Near(north.uv, V2{{0, 0}, {0, 1.25f}, {1, 1.25f}, {1, 0}}));
    const Face east = FaceOf(*piece, 1);
    EXPECT_TRUE(Near(east.v, V3{At(kSE, 0), At(kSE, 1.2f), At(kNE, 1.2f), At(kNE, 0)}));

    // The east face stays a rectangle up to 1.2, and this triangle fills the wedge between it and
    // the tilted top. Its V runs on from 1 to 1.25 and it takes the east texture, so the pattern
    // continues from the face below.
    const Face eastExtra = FaceOf(*piece, 6);
    EXPECT_TRUE(Near(eastExtra.v, V3{At(kSE, 1.2f), At(kNE, 1.5f), At(kNE, 1.2f)}));
    EXPECT_TRUE(Near(eastExtra.uv, V2{{0, 1}, {1, 1.25f}, {1, 1}}));
    EXPECT_EQ(eastExtra.triangles, (Tris{0, 1, 2}));
    const Face westExtra = FaceOf(*piece, 7);
    EXPECT_TRUE(Near(westExtra.v, V3{At(kNW, 1.2f), At(kNW, 1.5f), At(kSW, 1.2f)}));
    EXPECT_TRUE(Near(westExtra.uv, V2{{0, 1}, {0, 1.25f}, {1, 1}}));
    EXPECT_EQ(MaterialsOf(*piece)[6].get(), MaterialFor(5));
    EXPECT_EQ(MaterialsOf(*piece)[7].get(), MaterialFor(6));

    // Built under the other parent, because the first piece has the same name and a lookup in
    // levelModel could return that one.
    ShowOnly(t, {R::vTOP, R::vNORTH, R::vSOUTH});
    R::RenderSlopeNTile(sceneryModel, 4, 4, t, false, false);
    EXPECT_EQ(MeshOf(*Piece(sceneryModel, "Tile_04_04")).subMeshCount(), 3) << "no triangles on hidden sides";
}

TEST_F(TileShapesTest, aSlopeNorthCeilingComesDownAtItsSouthEdge) {
    TileInfo& t = SetTile(4, 4, R::TILE_SLOPE_N, 8, 8);
    t.voltanSteep = 2;
    R::RenderSlopeNTile(levelModel, 4, 4, t, false, true);

    // From height 24 (3.6) to 32 (4.8), lowered by 0.3 along the south edge.
    const engine::SceneObject* piece = Piece(levelModel, "N_Ceiling_04_04");
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(MeshOf(*piece).subMeshCount(), 7) << "no top face, five faces and two triangles";
    EXPECT_TRUE(t.VisibleFaces[R::vTOP]) << "the record is put back";
    // With the top face off, every index moves down by one: east is 0 and bottom is 1.
    const Face bottom = FaceOf(*piece, 1);
    EXPECT_TRUE(Near(bottom.v, V3{At(kNW, 3.6f), At(kSW, 3.3f), At(kSE, 3.3f), At(kNE, 3.6f)}));
    const Face south = FaceOf(*piece, 4);
    EXPECT_TRUE(Near(south.v, V3{At(kSW, 3.3f), At(kSW, 4.8f), At(kSE, 4.8f), At(kSE, 3.3f)}));
    // The lowered edge is at 22 steps, and 22 * 0.125 = 2.75. The ceiling's upper limit, 32 steps,
    // gives 4.
    EXPECT_TRUE(Near(south.uv, V2{{0, 2.75f}, {0, 4}, {1, 4}, {1, 2.75f}}));
    const Face north = FaceOf(*piece, 3);
    EXPECT_TRUE(Near(north.v, V3{At(kNE, 3.6f), At(kNE, 4.8f), At(kNW, 4.8f), At(kNW, 3.6f)}));
    EXPECT_TRUE(Near(north.uv, V2{{0, 2.75f}, {0, 4}, {1, 4}, {1, 2.75f}})) << "the side across starts low in V too";
    const Face east = FaceOf(*piece, 0);
    EXPECT_TRUE(Near(east.uv, V2{{0, 3}, {0, 4}, {1, 4}, {1, 3}}));
    const Face eastExtra = FaceOf(*piece, 5);
    EXPECT_TRUE(Near(eastExtra.v, V3{At(kSE, 3.3f), At(kSE, 3.6f), At(kNE, 3.6f)}));
    // The wedge hangs below the side face: its V goes from 2.75 at the lowered corner to 3 at the
    // untilted height, where the side face begins.
    EXPECT_TRUE(Near(eastExtra.uv, V2{{0, 2.75f}, {0, 3}, {1, 3}}));
}

TEST_F(TileShapesTest, aValleyNorthWestFoldsAlongItsLowCornersDiagonal) {
    TileInfo& t = SetTile(4, 4, R::TILE_VALLEY_NW, 8);
    t.voltanSteep = 2;
    R::RenderTile(levelModel, 4, 4, t, false, false, false, true);

    const engine::SceneObject* piece = Piece(levelModel, "VNW_04_04");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(MeshOf(*piece).subMeshCount(), 6);
    const Face top = FaceOf(*piece, 0);
    // Four corners that are not in one plane look different depending on the diagonal that splits
    // them. The triangles 0, 1, 2 and 0, 2, 3 share the line from vertex 0 to vertex 2, so the
    // starting corner chooses the fold.
    EXPECT_TRUE(Near(top.v, V3{At(kNW, 1.5f), At(kNE, 1.5f), At(kSE, 1.2f), At(kSW, 1.5f)}))
        << "NW first, so the quad folds along NW-SE";
    EXPECT_TRUE(Near(top.uv, V2{{0, 1}, {0, 0}, {1, 0}, {1, 1}})) << "the coordinates keep the box's order";
    EXPECT_EQ(top.triangles, (Tris{0, 1, 2, 0, 2, 3}));
    const Face east = FaceOf(*piece, 1);
    // The side's upper edge follows the tilt itself, so a valley needs no extra triangles and has
    // six sub-meshes where a slope has eight.
    EXPECT_TRUE(Near(east.v, V3{At(kSE, 0), At(kSE, 1.2f), At(kNE, 1.5f), At(kNE, 0)}));
    EXPECT_TRUE(Near(east.uv, V2{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
}

TEST_F(TileShapesTest, valleysAndRidgesTiltTheCornersTheirNamesSay) {
    using Builder = void (*)(engine::SceneObject&, int, int, TileInfo&, bool, bool);
    struct Case {
        Builder builder;
        const char* floorName;
        std::set<std::string> raised; // floor piece, top face
        const char* ceilingName;
        std::set<std::string> lowered; // ceiling piece, bottom face
        bool ceilingFoldsNE;           // bottom face starting at NE
    };
    // On the floor, a valley raises every corner but the one across from its name, and a ridge
    // raises just the named one. On the ceiling, a valley lowers every corner but the named one,
    // and a ridge lowers just the one across. The fold runs through the odd corner out: the two
    // lists of NW and SE shapes start at NW, those of NE and SW shapes at NE.
    const Case cases[] = {
        {R::RenderValleyNWTile, "VNW_", {"NW", "NE", "SW"}, "VNW_Ceiling_", {"SW", "SE", "NE"}, false},
        {R::RenderValleyNETile, "VNE_", {"NW", "NE", "SE"}, "VNE_Ceiling_", {"NW", "SW", "SE"}, true},
        {R::RenderValleySETile, "VSE_", {"NE", "SE", "SW"}, "VSE_Ceiling_", {"NW", "SW", "NE"}, false},
        {R::RenderValleySWTile, "VSW_", {"NW", "SW", "SE"}, "VSW_Ceiling_", {"NW", "NE", "SE"}, true},
        {R::RenderRidgeSETile, "TileRSE_", {"SE"}, "RSE_Ceiling_", {"NW"}, false},
        {R::RenderRidgeSWTile, "TileRSW_", {"SW"}, "RSW_Ceiling_", {"NE"}, true},
        {R::RenderRidgeNWTile, "TileRNW_", {"NW"}, "RNW_Ceiling_", {"SE"}, false},
        {R::RenderRidgeNETile, "TileRNE_", {"NE"}, "RNE_Ceiling_", {"SW"}, true},
    };
    int x = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floorName);
        // The type stays open because the builders are called directly, so the shape comes from
        // the builder and not from the record.
        TileInfo& t = SetTile(x, 1, R::TILE_OPEN, 8, 8);
        t.voltanSteep = 2;
        c.builder(levelModel, x, 1, t, false, false);
        c.builder(levelModel, x, 1, t, false, true);
        const engine::SceneObject* floor = Piece(levelModel, R::PieceName(c.floorName, x, 1));
        const engine::SceneObject* ceiling = Piece(levelModel, R::PieceName(c.ceilingName, x, 1));
        ASSERT_NE(floor, nullptr);
        ASSERT_NE(ceiling, nullptr);
        EXPECT_EQ(MovedCorners(FaceOf(*floor, 0).v, 1.2f), c.raised);
        const Face bottom = FaceOf(*ceiling, 1);
        // 3.6 is the untilted ceiling, (32 - 8) * 0.15.
        EXPECT_EQ(MovedCorners(bottom.v, 3.6f), c.lowered);
        EXPECT_NEAR(bottom.v[0].x, c.ceilingFoldsNE ? -1.2f : 0.0f, 1e-4f);
        EXPECT_NEAR(bottom.v[0].y, 1.2f, 1e-4f);
        // Sides of a tilted ceiling run from the flat bottom up.
        EXPECT_NEAR(FaceOf(*ceiling, 0).v[0].z, 3.6f, 1e-4f);
        ++x;
    }
}

TEST_F(TileShapesTest, aDiagonalWaterTileGetsItsWallInTheDryPassAndItsOpenHalfInTheWaterPass) {
    TileInfo& t = SetTile(6, 6, R::TILE_DIAG_SE, 4);
    t._terrain = 16;
    t.wallTexture = 30;
    t.West = 31;

    // The two passes share one tile: the solid half is drawn dry and the open half as water.
    // Checking the names after each pass shows which call made which piece.
    R::RenderTile(levelModel, 6, 6, t, false, false, false, true);
    ASSERT_EQ(Names(levelModel), std::vector<std::string>{"Wall_06_06"});
    R::RenderTile(levelModel, 6, 6, t, true, false, false, true);
    ASSERT_EQ(Names(levelModel), (std::vector<std::string>{"Wall_06_06", "Tile_06_06"}));

    const engine::SceneObject& wall = *Piece(levelModel, "Wall_06_06");
    EXPECT_EQ(engine::Layers::LayerToName(wall.layer()), "MapMesh") << "the wall is not water";
    ASSERT_EQ(MeshOf(wall).subMeshCount(), 3) << "the diagonal face, then west and north";
    const Face diagonal = FaceOf(wall, 0);
    // The diagonal face runs at full height from 0 to 4.8, whatever the floor height, and uses the
    // tile's own wallTexture. The outer faces use the textures of their sides.
    EXPECT_TRUE(Near(diagonal.v, V3{At(kSW, 0), At(kSW, 4.8f), At(kNE, 4.8f), At(kNE, 0)}));
    EXPECT_TRUE(Near(diagonal.uv, V2{{0, 0}, {0, 4}, {1, 4}, {1, 0}}));
    EXPECT_EQ(MaterialsOf(wall)[0].get(), MaterialFor(30));
    EXPECT_EQ(MaterialsOf(wall)[1].get(), MaterialFor(31));

    const engine::SceneObject& half = *Piece(levelModel, "Tile_06_06");
    EXPECT_EQ(engine::Layers::LayerToName(half.layer()), "Water");
    ASSERT_EQ(MeshOf(half).subMeshCount(), 4) << "top, east, bottom and south: the closed half's faces are off";
    const Face top = FaceOf(half, 0);
    // All four corners remain in the vertex list, and the half is cut out by leaving one triangle.
    // The index that is missing, 1, is the NW corner in the closed half.
    EXPECT_EQ(top.triangles, (Tris{0, 2, 3})) << "one triangle over SW, NE and SE";
    EXPECT_TRUE(Near(top.v, V3{At(kSW, 0.6f), At(kNW, 0.6f), At(kNE, 0.6f), At(kSE, 0.6f)}));
    // West and north are switched off while the open half is built. If they stayed off, a later
    // build of the wall would lose its outer faces.
    EXPECT_TRUE(t.VisibleFaces[R::vWEST] && t.VisibleFaces[R::vNORTH]) << "the record is put back";
}

TEST_F(TileShapesTest, eachDiagonalClosesTheHalfAcrossFromItsOpenCorner) {
    struct Case {
        int type;
        Tris triangle;
        glm::vec2 from, to;
        int outerA, outerB;
    };
    // The top's vertices are numbered SW, NW, NE, SE from 0 to 3, and each triangle leaves out the
    // corner across from the open one. For the SW shape that is 2, the NE corner.
    const Case cases[] = {
        {R::TILE_DIAG_SE, {0, 2, 3}, kSW, kNE, R::vWEST, R::vNORTH},
        {R::TILE_DIAG_SW, {0, 1, 3}, kNW, kSE, R::vEAST, R::vNORTH},
        {R::TILE_DIAG_NE, {1, 2, 3}, kSE, kNW, R::vWEST, R::vSOUTH},
        {R::TILE_DIAG_NW, {0, 1, 2}, kNE, kSW, R::vEAST, R::vSOUTH},
    };
    int x = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TileInfo& t = SetTile(x, 1, c.type, 4);
        // One of the two outer faces is shown and the other hidden. The wall must then have two
        // sub-meshes, the diagonal and the visible side, and the open half just its top.
        ShowOnly(t, {R::vTOP, c.outerB});
        R::RenderTile(levelModel, x, 1, t, false, false, false, true);
        const engine::SceneObject* wall = Piece(levelModel, R::PieceName("Wall_", x, 1));
        const engine::SceneObject* half = Piece(levelModel, R::PieceName("Tile_", x, 1));
        ASSERT_NE(wall, nullptr);
        ASSERT_NE(half, nullptr);
        EXPECT_EQ(FaceOf(*half, 0).triangles, c.triangle);
        EXPECT_EQ(MeshOf(*half).subMeshCount(), 1) << "the open half never shows the closed half's faces";
        ASSERT_EQ(MeshOf(*wall).subMeshCount(), 2) << "an outer face only when it is visible";
        EXPECT_TRUE(Near(FaceOf(*wall, 0).v, V3{At(c.from, 0), At(c.from, 4.8f), At(c.to, 4.8f), At(c.to, 0)}));
        ++x;
    }
}

TEST_F(TileShapesTest, theSlopeKindChoosesTheFloorAndCeilingPieces) {
    GKClass::_RES = GKClass::GAME_VOLTAN;
    struct Case {
        int type;
        int flag;
        std::vector<std::string> prefixes;
    };
    // Ceiling names can look crossed but describe matching shapes. A valley NW floor is low only
    // at SE, and the RNW ceiling is lowered only at SE, so the two run parallel. The VSE ceiling
    // is lowered everywhere but at SE, which makes it the opposite. A flat ceiling shares the
    // floor's Tile_ prefix, and the unknown kind 4 builds nothing.
    const Case cases[] = {
        {R::TILE_SLOPE_N, R::SLOPE_BOTH_PARALLEL, {"Tile_", "N_Ceiling_"}},
        {R::TILE_SLOPE_N, R::SLOPE_BOTH_OPPOSITE, {"Tile_", "S_Ceiling_"}},
        {R::TILE_SLOPE_N, R::SLOPE_FLOOR_ONLY, {"Tile_", "Tile_"}},
        {R::TILE_SLOPE_N, R::SLOPE_CEILING_ONLY, {"Tile_", "N_Ceiling_"}},
        {R::TILE_SLOPE_W, R::SLOPE_BOTH_OPPOSITE, {"Tile_", "E_Ceiling_"}},
        {R::TILE_VALLEY_NW, R::SLOPE_BOTH_PARALLEL, {"VNW_", "RNW_Ceiling_"}},
        {R::TILE_VALLEY_NW, R::SLOPE_BOTH_OPPOSITE, {"VNW_", "VSE_Ceiling_"}},
        {R::TILE_VALLEY_SW, R::SLOPE_CEILING_ONLY, {"Tile_", "RSW_Ceiling_"}},
        {R::TILE_RIDGE_SE, R::SLOPE_BOTH_PARALLEL, {"TileRSE_", "VSE_Ceiling_"}},
        {R::TILE_RIDGE_NE, R::SLOPE_BOTH_OPPOSITE, {"TileRNE_", "RSW_Ceiling_"}},
        {R::TILE_RIDGE_NE, 4, {}},
        {R::TILE_DIAG_SW, R::SLOPE_BOTH_PARALLEL, {"Wall_", "Tile_", "Tile_"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.flag);
        // A new parent per case keeps the name list to this case's pieces, although tile 2, 3 is
        // used again and again.
        engine::SceneObject& anchor = Scene().CreateObject("anchor");
        TileInfo& t = SetTile(2, 3, c.type, 6, 6);
        t.voltanSlopeFlag = static_cast<int16_t>(c.flag);
        R::RenderTile(anchor, 2, 3, t, false, false, false, false);
        std::vector<std::string> expected;
        for (const std::string& prefix : c.prefixes) {
            expected.push_back(R::PieceName(prefix.c_str(), 2, 3));
        }
        EXPECT_EQ(Names(anchor), expected);
        if (c.flag == R::SLOPE_CEILING_ONLY) {
            // The floor piece comes first, and with height 6 its top lies at 6 * 0.15 = 0.9.
            EXPECT_NEAR(MeshOf(*Pieces(anchor)[0]).bounds().max().z, 0.9f, 1e-4f) << "a flat floor";
        }
    }
}

TEST_F(TileShapesTest, everyFaceOfEveryShapeFacesOutward) {
    // Every face shown; the floor pieces as GK builds them, the ceiling pieces as Voltan does.
    int x = 0;
    for (int type = R::TILE_SOLID; type <= R::TILE_RIDGE_NE; ++type) {
        for (bool ceiling : {false, true}) {
            // A solid tile has no ceiling piece to check.
            if (type == R::TILE_SOLID && ceiling) {
                continue;
            }
            ++x;
            engine::SceneObject& anchor = Scene().CreateObject("anchor");
            TileInfo& t = SetTile(x, 2, type, 8, 8);
            t.voltanSteep = 3;
            // Tilted ceilings need a kind that tilts both surfaces, while the floor run keeps the
            // kind that GK tiles have.
            t.voltanSlopeFlag = ceiling ? R::SLOPE_BOTH_PARALLEL : R::SLOPE_FLOOR_ONLY;
            GKClass::_RES = ceiling ? GKClass::GAME_VOLTAN : GKClass::GAME_GK1;
            R::RenderTile(anchor, x, 2, t, false, false, ceiling, !ceiling);
            // The game is shared state, so it goes back before the next tile is set up.
            GKClass::_RES = GKClass::GAME_GK1;
            for (engine::SceneObject* piece : Pieces(anchor)) {
                SCOPED_TRACE(piece->name());
                const engine::Mesh& mesh = MeshOf(*piece);
                // For a convex shape, the line from the centre to a face points outward, so it can
                // be compared with the normal that the triangle's winding gives.
                const glm::vec3 centre = mesh.bounds().center;
                const bool diagonalWall = piece->name().rfind("Wall_", 0) == 0;
                const glm::vec3 openSide = type == R::TILE_DIAG_SE   ? glm::vec3(kSE, 0)
                                           : type == R::TILE_DIAG_SW ? glm::vec3(kSW, 0)
                                           : type == R::TILE_DIAG_NE ? glm::vec3(kNE, 0)
                                                                     : glm::vec3(kNW, 0);
                for (int s = 0; s < mesh.subMeshCount(); ++s) {
                    const auto& tris = mesh.GetTriangles(s);
                    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                        const glm::vec3 a = mesh.vertices()[tris[i]];
                        const glm::vec3 b = mesh.vertices()[tris[i + 1]];
                        const glm::vec3 c = mesh.vertices()[tris[i + 2]];
                        const glm::vec3 normal = glm::cross(b - a, c - a);
                        // The centre of a diagonal wall's bounds lies in the plane of the diagonal
                        // face itself, so the usual direction would be at right angles to the
                        // normal and the product about 0. The direction from the tile's middle to
                        // the open corner is used instead.
                        const glm::vec3 outward =
                            diagonalWall && s == 0 ? openSide - glm::vec3(kNE * 0.5f, 0) : (a + b + c) / 3.0f - centre;
                        EXPECT_GT(glm::dot(normal, outward), 0.0f) << "sub-mesh " << s;
                    }
                }
            }
        }
    }
}

TEST_F(TileShapesTest, aRayCastDownOntoATiltedTileHitsAtTheHeightItsShapeGives) {
    // A slope north over world x and z 4.8 to 6, rising 0.3 from 1.2 towards the north; a valley north-west over
    // x 7.2 to 8.4, low (1.2) only at its south-east corner and folded along the NW-SE diagonal (x + z = 13.2).
    TileInfo& slope = SetTile(4, 4, R::TILE_SLOPE_N, 8);
    slope.voltanSteep = 2;
    TileInfo& valley = SetTile(6, 4, R::TILE_VALLEY_NW, 8);
    valley.voltanSteep = 2;
    R::RenderTile(levelModel, 4, 4, slope, false, false, false, true);
    R::RenderTile(levelModel, 6, 4, valley, false, false, false, true);

    // The valley points lie on either side of the fold: 8.1 + 5.7 = 13.8 and 8.1 + 5.0 = 13.1,
    // against 13.2. At the first, height follows z: 1.2 + 0.75 * 0.3 = 1.425. At the second it
    // follows x: 1.5 - 0.75 * 0.3 = 1.275. Folded along the other diagonal, they would give 1.5
    // and 1.325, so these heights also prove the fold.
    const struct {
        const char* what;
        float x, z, height;
        const char* piece;
    } cases[] = {
        {"slope, a quarter of the way north", 5.4f, 5.1f, 1.275f, "Tile_04_04"},
        {"slope, three quarters of the way north", 5.4f, 5.7f, 1.425f, "Tile_04_04"},
        {"valley, north-east of the fold", 8.1f, 5.7f, 1.425f, "VNW_06_04"},
        {"valley, south-west of the fold", 8.1f, 5.0f, 1.275f, "VNW_06_04"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RaycastHit hit;
        // The ray starts at 10, above the 4.8 ceiling limit, and goes straight down, so it meets
        // the tilted top first. The assertion stops the test on a miss, before hit is read.
        ASSERT_TRUE(engine::Physics::Raycast({c.x, 10.0f, c.z}, {0.0f, -1.0f, 0.0f}, hit));
        EXPECT_NEAR(hit.point.y, c.height, 1e-3f);
        EXPECT_EQ(hit.collider->sceneObject().name(), c.piece);
    }
}
