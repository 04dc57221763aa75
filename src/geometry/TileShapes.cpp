// The shape builders of the level mesh: solid and open boxes, diagonals, slopes, valleys and ridges.

#include "geometry/LevelMaterials.h"
#include "geometry/TileMapRenderer.h"
#include "geometry/TileMeshBuilder.h"
#include "world/TileInfo.h"

#include "engine/scene/SceneObject.h"

namespace Hollowmark {

namespace {

using R = TileMapRenderer;
using C = TileMeshBuilder::Corner;

// Map y becomes world z and world y stays 0, although the faces inside a piece are laid out with z
// as their height. At 1.2 units a tile, tile (3, 5) stands at (3.6, 0, 6).
glm::vec3 TilePosition(int x, int y) {
    return {static_cast<float>(x) * 1.2f, 0.0f, static_cast<float>(y) * 1.2f};
}

// The open half's floor box reaches down below the level's floor, less far under tiles whose shape can change.
int OpenBottom(const TileInfo& t) {
    // The result is in height steps, which RenderPrism scales by 0.15: -16 puts the bottom at
    // -2.4. CEILING_HEIGHT is read at call time, so it has to hold the current map's value before
    // a tile is drawn.
    return t.TerrainChange ? -16 : -R::CEILING_HEIGHT;
}

// Sets two faces of the record for one piece and puts them back afterwards.
class FacesFor {
public:
    // Both old flags are read in the initializer list, before the body overwrites them. The object
    // has to live until the piece is drawn, because the builders read the flags straight from the
    // record.
    FacesFor(TileInfo& t, int faceA, bool a, int faceB, bool b)
        : t_(t), faceA_(faceA), faceB_(faceB), oldA_(t.VisibleFaces[static_cast<size_t>(faceA)]),
          oldB_(t.VisibleFaces[static_cast<size_t>(faceB)]) {
        t.VisibleFaces[static_cast<size_t>(faceA)] = a;
        t.VisibleFaces[static_cast<size_t>(faceB)] = b;
    }
    // Runs on every way out of the scope, early returns and exceptions included, so the change
    // cannot leak into the tile's next pass.
    ~FacesFor() {
        t_.VisibleFaces[static_cast<size_t>(faceA_)] = oldA_;
        t_.VisibleFaces[static_cast<size_t>(faceB_)] = oldB_;
    }
    // A copy would write the old flags back a second time, at the end of its own life.
    FacesFor(const FacesFor&) = delete;
    FacesFor& operator=(const FacesFor&) = delete;

private:
    TileInfo& t_;
    int faceA_, faceB_;
    bool oldA_, oldB_;
};

// Diagonal tiles by type 2 to 5: the corners the diagonal face runs between, and the closed half's two outer faces
// in face-index order.
struct Diagonal {
    C from, to;
    int closedA, closedB;
};
// Indexed by tile type minus 2. The closed faces are the two box sides on the far side of the
// diagonal from the open corner: with SE open the wall runs SW to NE and the closed half keeps its
// west and north sides.
constexpr Diagonal kDiagonals[4] = {
    {TileMeshBuilder::SW, TileMeshBuilder::NE, R::vWEST, R::vNORTH}, // SE open
    {TileMeshBuilder::NW, TileMeshBuilder::SE, R::vEAST, R::vNORTH}, // SW open
    {TileMeshBuilder::SE, TileMeshBuilder::NW, R::vWEST, R::vSOUTH}, // NE open
    {TileMeshBuilder::NE, TileMeshBuilder::SW, R::vEAST, R::vSOUTH}, // NW open
};

// The record's flags and the box's sides are indexed by face number, while CalcCeilOffset and
// WallTexture take a face bit; this translates from one to the other.
int FaceBit(int face) {
    switch (face) {
    case R::vEAST:
        return R::fEAST;
    case R::vWEST:
        return R::fWEST;
    case R::vNORTH:
        return R::fNORTH;
    case R::vSOUTH:
        return R::fSOUTH;
    default:
        return R::fSELF;
    }
}

// Builds the upright part of a diagonal tile: the wall along the diagonal plus those of the two
// closed sides that the record shows. Bottom and Top are height steps of 0.15, so a Top of 10 ends
// at 1.5.
void RenderPortion(engine::SceneObject& parent, int Bottom, int Top, TileInfo& t, const std::string& TileName,
                   const Diagonal& d) {
    const float B = static_cast<float>(Bottom) * 0.15f;
    const float T = static_cast<float>(Top) * 0.15f;
    float vB = 0;
    float vT = 0;
    R::CalcUV(Top, Bottom, vB, vT);

    // No tile is passed, so the piece gets the "MapMesh" layer and not one from the terrain. Three
    // faces is the most it can need: the diagonal and two sides.
    TileMeshBuilder piece(parent, TileName, TilePosition(t.tileX, t.tileY), nullptr, 3);
    // The outer faces are those of the 1 by 1 box, whatever run the record names.
    TileMeshBuilder::Box box = TileMeshBuilder::FlatBox(t, B, T, vB, vT);
    box.X = -1.2f;
    box.Y = 1.2f;
    box.dimX = 1.0f;
    box.dimY = 1.0f;
    const int closed[2] = {d.closedA, d.closedB};
    // The wall's values follow the field order of Side: bottom and top at the first corner, top
    // and bottom at the second, then the V of the lower and upper edge. Swapping the middle two
    // would cross the quad.
    piece.AddWall(box, d.from, d.to, {B, T, T, B, vB, vT}, closed, t);
    piece.Build();
}

// Splits a diagonal tile over the passes. The inverted pass draws the ceiling as a plain square,
// the dry pass draws the full-height wall, and the pass that matches the tile's water state draws
// the floor prism. On a dry tile, wall and floor therefore come from the same call, as two pieces.
void RenderDiagonalTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert,
                        void (*portion)(engine::SceneObject&, int, int, TileInfo&, const std::string&),
                        const Diagonal& d) {
    if (!t.Render) {
        return;
    }
    if (invert) {
        // The flag is kept and put back by hand around the call, so the floor passes still see the
        // record's own value.
        const bool bottom = t.VisibleFaces[R::vBOTTOM];
        t.VisibleFaces[R::vBOTTOM] = true;
        R::RenderOpenTile(parent, x, y, t, Water, true);
        t.VisibleFaces[R::vBOTTOM] = bottom;
        return;
    }
    // The wall stands in the dry pass even on a water tile; its open half goes with the tile's own pass.
    if (!Water) {
        portion(parent, 0, R::CEILING_HEIGHT, t, R::PieceName("Wall_", x, y));
    }
    if (Water == t.isWater()) {
        // The wall piece already supplies the two closed sides. Hiding them here keeps the open
        // half from drawing sides under the closed corner, and leaves the sides at the open corner
        // as the record has them.
        FacesFor closed(t, d.closedA, false, d.closedB, false);
        R::RenderDiagOpenTile(parent, x, y, t, Water, false);
    }
}

// Tilted corners by SlopeDir 6 to 17, as bits of the corners SW 1, NW 2, NE 4, SE 8: raised on a floor piece,
// lowered on a ceiling piece.
constexpr int Bit(C c) {
    // Relies on the Corner order SW, NW, NE, SE, which is also the index order of a box's top and
    // bottom heights: NE is 2, so its bit is 4. Reordering the enum would change these masks and
    // the height arrays together.
    return 1 << static_cast<int>(c);
}
constexpr int kSW = Bit(TileMeshBuilder::SW), kNW = Bit(TileMeshBuilder::NW), kNE = Bit(TileMeshBuilder::NE),
              kSE = Bit(TileMeshBuilder::SE);
// clang-format off
constexpr int kRaised[12] = {
    kNW | kNE,       kSW | kSE,       kNE | kSE,       kNW | kSW,       // slopes N, S, E, W
    kNW | kNE | kSW, kNW | kNE | kSE, kNE | kSE | kSW, kNW | kSW | kSE, // valleys NW, NE, SE, SW
    kSE,             kSW,             kNW,             kNE,             // ridges SE, SW, NW, NE
};
// Same index as kRaised, SlopeDir minus 6. With the direction pairs the tile methods pass, a
// ceiling lowers the corners diagonally opposite the ones its floor raises: slope N raises NW and
// NE and lowers SE and SW, so floor and ceiling tilt the same way.
constexpr int kLowered[12] = {
    kSW | kSE,       kNW | kNE,       kNW | kSW,       kNE | kSE,
    kNW,             kNE,             kSE,             kSW,
    kSW | kSE | kNE, kNW | kSW | kSE, kNW | kSW | kNE, kNW | kNE | kSE,
};
// clang-format on

// The extra triangles of the plane slopes (SlopeDir 6 to 9) on the two sides that meet the tilted edge. A vertex
// is at a corner, at the side's plain height and V or at the tilted ones (T + s on a floor, B - s on a ceiling).
struct ExtraVertex {
    // The corner gives the place in plan, `tilted` picks one of two heights together with its V,
    // and u runs 0 to 1 along the side from its first corner to its second.
    C corner;
    bool tilted;
    float u;
};
// The vertices go to AddTriangle in the order listed, so that order sets the winding of the face.
struct ExtraTriangle {
    int face;
    ExtraVertex v[3];
};
// By SlopeDir 6 to 9, the east or north side's triangle first.
constexpr ExtraTriangle kFloorExtras[4][2] = {
    {{R::vEAST, {{C::SE, false, 0}, {C::NE, true, 1}, {C::NE, false, 1}}},
     {R::vWEST, {{C::NW, false, 0}, {C::NW, true, 0}, {C::SW, false, 1}}}},
    {{R::vEAST, {{C::SE, false, 0}, {C::SE, true, 0}, {C::NE, false, 1}}},
     {R::vWEST, {{C::NW, false, 0}, {C::SW, true, 1}, {C::SW, false, 1}}}},
    {{R::vNORTH, {{C::NE, false, 0}, {C::NE, true, 0}, {C::NW, false, 1}}},
     {R::vSOUTH, {{C::SW, false, 0}, {C::SE, true, 1}, {C::SE, false, 1}}}},
    {{R::vNORTH, {{C::NE, false, 0}, {C::NW, true, 1}, {C::NW, false, 1}}},
     {R::vSOUTH, {{C::SW, false, 0}, {C::SW, true, 0}, {C::SE, false, 1}}}},
};
// Each triangle fills the wedge between the side's flat edge at B and the lowered corner. For
// slope N the east one joins SE at B - s, SE at B and NE at B, since SE is lowered and NE is not.
constexpr ExtraTriangle kCeilingExtras[4][2] = {
    {{R::vEAST, {{C::SE, true, 0}, {C::SE, false, 0}, {C::NE, false, 1}}},
     {R::vWEST, {{C::NW, false, 0}, {C::SW, false, 1}, {C::SW, true, 1}}}},
    {{R::vEAST, {{C::SE, false, 0}, {C::NE, false, 1}, {C::NE, true, 1}}},
     {R::vWEST, {{C::NW, true, 0}, {C::NW, false, 0}, {C::SW, false, 1}}}},
    {{R::vNORTH, {{C::NE, false, 0}, {C::NW, false, 1}, {C::NW, true, 1}}},
     {R::vSOUTH, {{C::SW, true, 0}, {C::SW, false, 0}, {C::SE, false, 1}}}},
    {{R::vNORTH, {{C::NE, true, 0}, {C::NE, false, 0}, {C::NW, false, 1}}},
     {R::vSOUTH, {{C::SW, false, 0}, {C::SE, false, 1}, {C::SE, true, 1}}}},
};

// The corners each side face runs between, in its vertex order.
constexpr C kSideFirst[6] = {C::SW, C::SE, C::SW, C::NW, C::NE, C::SW};
// Pair 1 runs SE to NE, so that side's first heights belong to SE and its second to NE. Entries 0
// and 2 are fillers for the faces that are not sides, and RenderSlopedCuboid does not read them.
constexpr C kSideSecond[6] = {C::SW, C::NE, C::SW, C::SW, C::NW, C::SE};

// The two pieces of a tilted tile: the floor piece in the tile's own pass, the ceiling piece in any pass.
void RenderTiltedTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water, bool invert, int floorDir,
                      int ceilingDir, const char* floorPrefix, const char* ceilingPrefix) {
    if (!t.Render) {
        return;
    }
    if (!invert) {
        // The ceiling branch below has no such test, so a caller that runs the inverted pass for
        // both water states would get the ceiling twice.
        if (Water != t.isWater()) {
            return;
        }
        // The floor block starts at height 0 and its plain corners lie at floorHeight; the tilted
        // ones rise voltanSteep steps above that.
        R::RenderSlopedCuboid(parent, x, y, t, false, 0, t.floorHeight, floorDir, t.voltanSteep, true,
                              R::PieceName(floorPrefix, x, y));
        return;
    }
    // Seen from below, a ceiling needs its underside and not its top. The side flags stay as the
    // record has them, and `faces` puts the two others back after the piece is drawn.
    FacesFor faces(t, R::vTOP, false, R::vBOTTOM, true);
    // The ceiling hangs down from CEILING_HEIGHT by ceilingHeight steps. With a ceilingHeight of 0
    // the box has no thickness and just the lowered corners reach below the top of the level.
    R::RenderSlopedCuboid(parent, x, y, t, false, R::CEILING_HEIGHT - t.ceilingHeight, R::CEILING_HEIGHT, ceilingDir,
                          t.voltanSteep, false, R::PieceName(ceilingPrefix, x, y));
}

} // namespace

// Draws the tile as one block from 0 to the ceiling. Null means that nothing was drawn, either
// because the tile is not rendered or because this is the other water pass.
engine::SceneObject* TileMapRenderer::RenderSolidTile(engine::SceneObject& parent, int x, int y, TileInfo& t,
                                                      bool Water) {
    if (!t.Render || Water != t.isWater()) {
        return nullptr;
    }
    // These two flags are written for good, not through FacesFor, so the record keeps them off
    // after the call.
    t.VisibleFaces[vTOP] = false;
    t.VisibleFaces[vBOTTOM] = false;
    return RenderCuboid(parent, x, y, t, Water, 0, CEILING_HEIGHT, PieceName("Tile_", x, y));
}

// One method serves floor and ceiling: the floor box runs from OpenBottom up to floorHeight, the
// inverted one fills the space above the tile's ceiling and shows its underside. Diagonal tiles
// come here for their ceiling too.
engine::SceneObject* TileMapRenderer::RenderOpenTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                                     bool invert) {
    if (!t.Render || Water != t.isWater()) {
        return nullptr;
    }
    if (!invert) {
        return RenderCuboid(parent, x, y, t, Water, OpenBottom(t), t.floorHeight, PieceName("Tile_", x, y));
    }
    FacesFor faces(t, vTOP, false, vBOTTOM, true);
    return RenderCuboid(parent, x, y, t, Water, CEILING_HEIGHT - t.ceilingHeight, CEILING_HEIGHT,
                        PieceName("Tile_", x, y));
}

// In this and the next three methods the portion and the kDiagonals entry have to name the same
// diagonal: the portion draws the closed sides and the entry hides them on the open half.
void TileMapRenderer::RenderDiagSETile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                       bool invert) {
    RenderDiagonalTile(parent, x, y, t, Water, invert, RenderDiagSEPortion, kDiagonals[0]);
}
void TileMapRenderer::RenderDiagSWTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                       bool invert) {
    RenderDiagonalTile(parent, x, y, t, Water, invert, RenderDiagSWPortion, kDiagonals[1]);
}
void TileMapRenderer::RenderDiagNETile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                       bool invert) {
    RenderDiagonalTile(parent, x, y, t, Water, invert, RenderDiagNEPortion, kDiagonals[2]);
}
void TileMapRenderer::RenderDiagNWTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                       bool invert) {
    RenderDiagonalTile(parent, x, y, t, Water, invert, RenderDiagNWPortion, kDiagonals[3]);
}

// The portion methods bind one kDiagonals entry each, which gives the four the common signature
// that RenderDiagonalTile takes as a function pointer.
void TileMapRenderer::RenderDiagSEPortion(engine::SceneObject& parent, int Bottom, int Top, TileInfo& t,
                                          const std::string& TileName) {
    RenderPortion(parent, Bottom, Top, t, TileName, kDiagonals[0]);
}
void TileMapRenderer::RenderDiagSWPortion(engine::SceneObject& parent, int Bottom, int Top, TileInfo& t,
                                          const std::string& TileName) {
    RenderPortion(parent, Bottom, Top, t, TileName, kDiagonals[1]);
}
void TileMapRenderer::RenderDiagNEPortion(engine::SceneObject& parent, int Bottom, int Top, TileInfo& t,
                                          const std::string& TileName) {
    RenderPortion(parent, Bottom, Top, t, TileName, kDiagonals[2]);
}
void TileMapRenderer::RenderDiagNWPortion(engine::SceneObject& parent, int Bottom, int Top, TileInfo& t,
                                          const std::string& TileName) {
    RenderPortion(parent, Bottom, Top, t, TileName, kDiagonals[3]);
}

// Draws the floor half alone. It does not hide the closed sides itself: RenderDiagonalTile
// switches them off in the record around the call.
engine::SceneObject* TileMapRenderer::RenderDiagOpenTile(engine::SceneObject& parent, int x, int y, TileInfo& t,
                                                         bool Water, bool /*invert*/) {
    if (!t.Render || Water != t.isWater()) {
        return nullptr;
    }
    return RenderPrism(parent, x, y, t, Water, OpenBottom(t), t.floorHeight, PieceName("Tile_", x, y));
}

// The prism is a flat box whose top is cut down to one triangle; its sides are simply those the
// record shows. For SE open, positions 0, 2 and 3 are SW, NE and SE, the half beside the open
// corner.
engine::SceneObject* TileMapRenderer::RenderPrism(engine::SceneObject& parent, int x, int y, TileInfo& t,
                                                  bool /*Water*/, int Bottom, int Top, const std::string& TileName) {
    // Positions of the top face's vertices: 0 SW, 1 NW, 2 NE, 3 SE.
    static constexpr std::array<uint32_t, 3> kSE{0, 2, 3}, kSW{0, 1, 3}, kNE{1, 2, 3}, kNW{0, 1, 2};
    float vB = 0;
    float vT = 0;
    CalcUV(Top, Bottom, vB, vT);
    TileMeshBuilder::Box box =
        TileMeshBuilder::FlatBox(t, static_cast<float>(Bottom) * 0.15f, static_cast<float>(Top) * 0.15f, vB, vT);
    // The box keeps a pointer to the chosen triangle, so the four index sets are static and
    // outlive it. They count on the default topOrder; another order would make the same numbers
    // pick other corners. A type outside the first three cases gets the NW triangle.
    switch (t.tileType) {
    case TILE_DIAG_SE:
        box.topTriangle = &kSE;
        break;
    case TILE_DIAG_SW:
        box.topTriangle = &kSW;
        break;
    case TILE_DIAG_NE:
        box.topTriangle = &kNE;
        break;
    default:
        box.topTriangle = &kNW;
        break;
    }
    TileMeshBuilder piece(parent, TileName, TilePosition(x, y), &t, TileMeshBuilder::VisibleFaces(t));
    piece.AddBox(box, t);
    // The builder ends with this scope, but it holds the object by reference, so the returned
    // address does not point into it.
    return &piece.Build();
}

// For the four plane slopes the direction comes from the record's tileType, not from the method
// called; the method itself decides nothing but the ceiling's name.
void TileMapRenderer::RenderSlopeNTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                       bool invert) {
    RenderTiltedTile(parent, x, y, t, Water, invert, t.tileType, t.tileType, "Tile_", "N_Ceiling_");
}
void TileMapRenderer::RenderSlopeSTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                       bool invert) {
    RenderTiltedTile(parent, x, y, t, Water, invert, t.tileType, t.tileType, "Tile_", "S_Ceiling_");
}
void TileMapRenderer::RenderSlopeETile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                       bool invert) {
    RenderTiltedTile(parent, x, y, t, Water, invert, t.tileType, t.tileType, "Tile_", "E_Ceiling_");
}
void TileMapRenderer::RenderSlopeWTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                       bool invert) {
    RenderTiltedTile(parent, x, y, t, Water, invert, t.tileType, t.tileType, "Tile_", "W_Ceiling_");
}
// Valleys and ridges pass fixed directions, and a valley floor goes with the ridge of the opposite
// corner as its ceiling. Here the floor raises NW, NE and SW, and the ceiling lowers SE, SW and
// NE.
void TileMapRenderer::RenderValleyNWTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                         bool invert) {
    RenderTiltedTile(parent, x, y, t, Water, invert, TILE_VALLEY_NW, TILE_RIDGE_SE, "VNW_", "VNW_Ceiling_");
}
void TileMapRenderer::RenderValleyNETile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                         bool invert) {
    RenderTiltedTile(parent, x, y, t, Water, invert, TILE_VALLEY_NE, TILE_RIDGE_SW, "VNE_", "VNE_Ceiling_");
}
void TileMapRenderer::RenderValleySETile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                         bool invert) {
    RenderTiltedTile(parent, x, y, t, Water, invert, TILE_VALLEY_SE, TILE_RIDGE_NW, "VSE_", "VSE_Ceiling_");
}
void TileMapRenderer::RenderValleySWTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                         bool invert) {
    RenderTiltedTile(parent, x, y, t, Water, invert, TILE_VALLEY_SW, TILE_RIDGE_NE, "VSW_", "VSW_Ceiling_");
}
// The reverse of the valleys: the floor raises the SE corner alone and the ceiling, drawn as
// valley NW, lowers the NW corner alone.
void TileMapRenderer::RenderRidgeSETile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                        bool invert) {
    RenderTiltedTile(parent, x, y, t, Water, invert, TILE_RIDGE_SE, TILE_VALLEY_NW, "TileRSE_", "RSE_Ceiling_");
}
void TileMapRenderer::RenderRidgeSWTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                        bool invert) {
    RenderTiltedTile(parent, x, y, t, Water, invert, TILE_RIDGE_SW, TILE_VALLEY_NE, "TileRSW_", "RSW_Ceiling_");
}
void TileMapRenderer::RenderRidgeNWTile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                        bool invert) {
    RenderTiltedTile(parent, x, y, t, Water, invert, TILE_RIDGE_NW, TILE_VALLEY_SE, "TileRNW_", "RNW_Ceiling_");
}
void TileMapRenderer::RenderRidgeNETile(engine::SceneObject& parent, int x, int y, TileInfo& t, bool Water,
                                        bool invert) {
    RenderTiltedTile(parent, x, y, t, Water, invert, TILE_RIDGE_NE, TILE_VALLEY_SW, "TileRNE_", "RNE_Ceiling_");
}

// Starts from a flat box, moves the tilted corners of its top (floor) or bottom (ceiling), fits
// the sides to them, picks the fold, and for plane slopes adds the two side triangles. Steepness
// is in the same height steps as Bottom and Top.
engine::SceneObject* TileMapRenderer::RenderSlopedCuboid(engine::SceneObject& parent, int x, int y, TileInfo& t,
                                                         bool /*Water*/, int Bottom, int Top, int SlopeDir,
                                                         int Steepness, bool Floor, const std::string& TileName) {
    // Keeps the table index SlopeDir - TILE_SLOPE_N inside the 12 entries, and inside the 4 of the
    // extras for plane slopes.
    if (SlopeDir < TILE_SLOPE_N || SlopeDir > TILE_RIDGE_NE) {
        return nullptr;
    }
    const float B = static_cast<float>(Bottom) * 0.15f;
    const float T = static_cast<float>(Top) * 0.15f;
    const float s = static_cast<float>(Steepness) * 0.15f;
    // A step is 0.15 high and 0.125 in V, so eight steps make 1.2 units, one tile width, and one
    // full texture repeat. A Steepness of 2 gives s = 0.3 and vS = 0.25.
    const float vS = static_cast<float>(Steepness) * 0.125f;
    float vB = 0;
    float vT = 0;
    CalcUV(Top, Bottom, vB, vT);

    TileMeshBuilder::Box box = TileMeshBuilder::FlatBox(t, B, T, vB, vT);
    // For a floor with SlopeDir 6 the mask is 2 + 4 = 6, so the top heights become T, T + s, T +
    // s, T in the order SW, NW, NE, SE.
    const int corners = (Floor ? kRaised : kLowered)[SlopeDir - TILE_SLOPE_N];
    const bool plane = SlopeDir <= TILE_SLOPE_W;
    for (int c = 0; c < 4; ++c) {
        if (corners & (1 << c)) {
            (Floor ? box.top : box.bottom)[static_cast<size_t>(c)] = Floor ? T + s : B - s;
        }
    }
    for (int face : {vEAST, vWEST, vNORTH, vSOUTH}) {
        TileMeshBuilder::Side& side = box.sides[static_cast<size_t>(face)];
        const C first = kSideFirst[face];
        const C second = kSideSecond[face];
        const bool atFirst = (corners & Bit(first)) != 0;
        const bool atSecond = (corners & Bit(second)) != 0;
        // On a plane slope the side below the raised edge grows to T + s. The two sides that run
        // up the slope stay rectangles ending at T, and the extra triangles cover the rest.
        if (Floor && plane) {
            if (atFirst && atSecond) {
                side.top0 = side.top1 = T + s;
                side.vTop += vS;
            }
        } else if (Floor) {
            // Valleys and ridges get no extra triangles, so here the side's own top edge follows
            // the corner heights.
            side.top0 = box.top[static_cast<size_t>(first)];
            side.top1 = box.top[static_cast<size_t>(second)];
        } else if (plane) {
            if (atFirst && atSecond) {
                side.bottom0 = side.bottom1 = B - s;
            }
            if (atFirst == atSecond) { // the lowered edge and the side across from it
                side.vBottom -= vS;
            }
        }
    }
    // A quad folds between its first and third vertex. The default top order folds SW to NE; this
    // one folds NW to SE, through the corner that differs from the other three. Valley NW leaves
    // SE low, so its crease runs down from NW to SE.
    if (SlopeDir == TILE_VALLEY_NW || SlopeDir == TILE_VALLEY_SE || SlopeDir == TILE_RIDGE_SE ||
        SlopeDir == TILE_RIDGE_NW) {
        box.topOrder = {TileMeshBuilder::NW, TileMeshBuilder::NE, TileMeshBuilder::SE, TileMeshBuilder::SW};
    }
    // The same rule for the underside, whose default order folds NW to SE. In these four
    // directions the odd corner is NE or SW, so the fold has to run between those two.
    if (SlopeDir == TILE_VALLEY_NE || SlopeDir == TILE_VALLEY_SW || SlopeDir == TILE_RIDGE_SW ||
        SlopeDir == TILE_RIDGE_NE) {
        box.bottomOrder = {TileMeshBuilder::NE, TileMeshBuilder::NW, TileMeshBuilder::SW, TileMeshBuilder::SE};
    }

    TileMeshBuilder piece(parent, TileName, TilePosition(x, y), &t, TileMeshBuilder::VisibleFaces(t) + (plane ? 2 : 0));
    piece.AddBox(box, t);
    if (plane) {
        const TileMap* textures = TextureMap(t);
        for (const ExtraTriangle& extra : (Floor ? kFloorExtras : kCeilingExtras)[SlopeDir - TILE_SLOPE_N]) {
            // A hidden side gets no triangle either, so it matches AddBox, which draws visible
            // faces.
            if (!t.VisibleFaces[static_cast<size_t>(extra.face)]) {
                continue;
            }
            const int bit = FaceBit(extra.face);
            const float o = CalcCeilOffset(bit, t);
            const float plainZ = Floor ? T : B;
            const float tiltedZ = Floor ? T + s : B - s;
            // The side's ceiling offset is taken off as FlatBox does for the quads, so the texture
            // runs on without a jump from the rectangle into the triangle. On a floor, one step up
            // adds 0.15 to the height and 0.125 to V.
            const float plainV = (Floor ? vT : vB) - o;
            const float tiltedV = Floor ? vT + vS - o : vB - vS - o;
            std::array<glm::vec3, 3> v;
            std::array<glm::vec2, 3> uv;
            for (size_t i = 0; i < 3; ++i) {
                const ExtraVertex& e = extra.v[i];
                v[i] = TileMeshBuilder::At(e.corner, box.X, box.Y, e.tilted ? tiltedZ : plainZ);
                uv[i] = {e.u, e.tilted ? tiltedV : plainV};
            }
            piece.AddTriangle(v, uv, LevelMaterials::Material(WallTexture(bit, t, textures)));
        }
    }
    return &piece.Build();
}

} // namespace Hollowmark
