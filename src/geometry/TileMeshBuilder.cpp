/*
 * Writes one static piece of level geometry at a time: a new child object under an anchor, its
 * faces appended to the StaticPiece component it carries. The constructor places the object and
 * opens room for the expected faces, the Add methods append quads or triangles with their
 * materials, and Build closes the piece and gives it a collider when collision is on. Boxes and
 * diagonal walls are described by corner and height first, gathered into a small batch on the
 * stack, then handed over in one call. The inverse of the last anchor's matrix is shared by all
 * builders, so a run of pieces under one anchor inverts it once.
 */
#include "geometry/TileMeshBuilder.h"

#include "geometry/LevelMaterials.h"
#include "geometry/TileMapRenderer.h"
#include "world/TileInfo.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/StaticPiece.h"
#include "engine/scene/Scene.h"

#include <glm/matrix.hpp>

#include <algorithm>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace Hollowmark {

namespace {

using Faces = TileMapRenderer;

// Side faces: their face bit and the two corners their vertices run between.
struct SideInfo {
    int bit;
    TileMeshBuilder::Corner first, second;
};
// Indexed by the v constants, so the rows must stay in the order 0 to 5. The four sides run one
// way round the tile (SW, SE, NE, NW, SW); swapping a row's corners would flip that face's winding
// and mirror its texture. The top and bottom rows only keep the indices aligned, since SideQuad is
// used for sides alone.
constexpr std::array<SideInfo, 6> kSides{{
    {Faces::fTOP, TileMeshBuilder::SW, TileMeshBuilder::SW},
    {Faces::fEAST, TileMeshBuilder::SE, TileMeshBuilder::NE},
    {Faces::fBOTTOM, TileMeshBuilder::SW, TileMeshBuilder::SW},
    {Faces::fWEST, TileMeshBuilder::NW, TileMeshBuilder::SW},
    {Faces::fNORTH, TileMeshBuilder::NE, TileMeshBuilder::NW},
    {Faces::fSOUTH, TileMeshBuilder::SW, TileMeshBuilder::SE},
}};

// The corners of each side face's four vertices.
constexpr auto kSideCorners = [] {
    std::array<std::array<uint8_t, 4>, 6> corners{};
    for (size_t face = 0; face < 6; ++face) {
        const auto first = static_cast<uint8_t>(kSides[face].first);
        const auto second = static_cast<uint8_t>(kSides[face].second);
        // Pairs with the height order bottom, top, top, bottom in UprightQuad: the east face
        // becomes SE, SE, NE, NE.
        corners[face] = {first, first, second, second};
    }
    return corners;
}();

// Heights at the corners of a tile or run that lie in one plane: the quad over them is flat.
bool Flat(const std::array<float, 4>& z) {
    // A slope with its two north corners at 0.15 gives 0 + 0.15 == 0.15 + 0 and is flat; a single
    // corner raised to 0.15 gives 0.15 against 0 and is not.
    return z[TileMeshBuilder::SW] + z[TileMeshBuilder::NE] == z[TileMeshBuilder::NW] + z[TileMeshBuilder::SE];
}

// a == b, compared as floats four at a time.
bool Same(const glm::mat4& a, const glm::mat4& b) {
#if defined(__SSE__)
    // Unaligned loads, because a glm matrix need not start on a 16-byte boundary.
    __m128 equal = _mm_cmpeq_ps(_mm_loadu_ps(&a[0][0]), _mm_loadu_ps(&b[0][0]));
    for (int c = 1; c < 4; ++c) {
        equal = _mm_and_ps(equal, _mm_cmpeq_ps(_mm_loadu_ps(&a[c][0]), _mm_loadu_ps(&b[c][0])));
    }
    return _mm_movemask_ps(equal) == 0xF;
#else
    return a == b;
#endif
}

} // namespace

TileMeshBuilder::Box TileMeshBuilder::FlatBox(const TileInfo& t, float B, float T, float vB, float vT) {
    Box box;
    // East is -x, so a run 3 tiles wide gets X = -3.6, while dimX stays 3 for the texture's U.
    box.X = -1.2f * static_cast<float>(t.DimX);
    box.Y = 1.2f * static_cast<float>(t.DimY);
    box.dimX = static_cast<float>(t.DimX);
    box.dimY = static_cast<float>(t.DimY);
    box.top.fill(T);
    box.bottom.fill(B);
    // Ceiling offsets are a Voltan matter: 0 for every other game, which a level's thousands of boxes ask first.
    const bool offsets = TileMapRenderer::_RES == TileMapRenderer::GAME_VOLTAN;
    for (int face : {Faces::vEAST, Faces::vWEST, Faces::vNORTH, Faces::vSOUTH}) {
        const float o = offsets ? TileMapRenderer::CalcCeilOffset(kSides[static_cast<size_t>(face)].bit, t) : 0.0f;
        // The offset comes off both ends, so the texture shifts without stretching: V 0.5 to 1.0
        // with an offset of 0.25 becomes 0.25 to 0.75.
        box.sides[static_cast<size_t>(face)] = {B, T, T, B, vB - o, vT - o};
    }
    return box;
}

int TileMeshBuilder::VisibleFaces(const TileInfo& t) {
    return static_cast<int>(std::count(t.VisibleFaces.begin(), t.VisibleFaces.end(), true));
}

TileMeshBuilder::Frame& TileMeshBuilder::SharedFrame() {
    static Frame frame;
    return frame;
}

// `position` is a world position. Without a tile the piece goes on the MapMesh layer, or keeps its
// default layer when that name has none. piece_ is made from object_, so object_ must be declared
// first in the class.
TileMeshBuilder::TileMeshBuilder(engine::SceneObject& parent, std::string name, glm::vec3 position,
                                 const TileInfo* tile, int faces)
    : object_(parent.scene().CreateObject(std::move(name), &parent)),
      piece_(object_.AddComponent<engine::StaticPiece>()) {
    if (tile) {
        TileMapRenderer::SetTileLayer(*tile, object_);
    } else if (const int layer = TileMapRenderer::MapMeshLayer(); layer >= 0) {
        object_.layer(layer);
    }
    // A new object has no rotation of its own. As Transform::position(value) would set it, with the anchor's
    // inverse worked out once for its pieces.
    Frame& f = SharedFrame();
    // Compares by value, so an anchor that has moved since the last piece also gets a fresh
    // inverse.
    if (const glm::mat4& world = parent.transform().localToWorldMatrix(); !Same(world, f.parentWorld)) {
        f.parentWorld = world;
        f.parentInverse = glm::inverse(world);
    }
    // The w of 1 makes the anchor's translation count: under an unrotated, unscaled anchor at (10,
    // 0, 0), world (12, 0, 3) becomes local (2, 0, 3).
    object_.transform().localPosition(glm::vec3(f.parentInverse * glm::vec4(position, 1.0f)));
    // Clamped before the cast, since a negative count would turn into a huge size. Five faces open
    // room for 20 vertices.
    const auto n = static_cast<size_t>(std::max(faces, 0));
    (void)piece_.Open(4 * n);
}

TileMeshBuilder::~TileMeshBuilder() {
    // Also runs after Build, so a built piece is closed twice and Close has to accept that.
    piece_.Close();
}

int TileMeshBuilder::subMeshCount() const {
    return piece_.subMeshCount();
}

void TileMeshBuilder::AddQuad(const std::array<glm::vec3, 4>& v, const std::array<glm::vec2, 4>& uv,
                              const std::shared_ptr<engine::Material>& material, bool flat) {
    piece_.AddQuad(v, uv, material, flat);
}

void TileMeshBuilder::AddTriangle(const std::array<glm::vec3, 3>& v, const std::array<glm::vec2, 3>& uv,
                                  const std::shared_ptr<engine::Material>& material) {
    piece_.AddTriangle(v, uv, material);
}

namespace {

using BoxQuad = engine::StaticPiece::BoxQuad;

// The corners of a box's tile or run in its anchor's frame, by Corner: where At places them.
std::array<glm::vec2, 4> CornersOf(const TileMeshBuilder::Box& box) {
    // BoxQuad::corner indexes this array, so its order must match the Corner values: SW, NW, NE,
    // SE.
    return {{{0.0f, 0.0f}, {0.0f, box.Y}, {box.X, box.Y}, {box.X, 0.0f}}};
}

// An upright face from corner `first` to `second` shaped by s, U running from 0 to u.
void UprightQuad(std::array<uint8_t, 4> corners, const TileMeshBuilder::Side& s, float u,
                 const std::shared_ptr<engine::Material>& material, BoxQuad& q) {
    q.corner = corners;
    q.z = {s.bottom0, s.top0, s.top1, s.bottom1};
    q.uv = {{{0.0f, s.vBottom}, {0.0f, s.vTop}, {u, s.vTop}, {u, s.vBottom}}};
    // Only the address is kept, so the shared_ptr referred to must stay alive and in place until
    // AddBoxQuads has run.
    q.material = &material;
    // Two vertical edges over two corners always share a plane, even when the top heights differ.
    q.flat = true;
}

// A side face, with the material of its side.
void SideQuad(const TileMeshBuilder::Box& box, int face, const TileInfo& t, const TileMap* textures, BoxQuad& q) {
    // East and west faces run along y. On a run 3 wide and 1 deep, the north face has U 0 to 3 and
    // the east face 0 to 1.
    const float u = face == Faces::vEAST || face == Faces::vWEST ? box.dimY : box.dimX;
    UprightQuad(kSideCorners[static_cast<size_t>(face)], box.sides[static_cast<size_t>(face)], u,
                LevelMaterials::Material(TileMapRenderer::WallTexture(kSides[static_cast<size_t>(face)].bit, t, textures)),
                q);
}

// The top or bottom face over the corners in `order`.
void FloorQuad(const std::array<TileMeshBuilder::Corner, 4>& order, const std::array<float, 4>& z, BoxQuad& q) {
    // Heights are looked up by corner but stored by vertex, so `order` can change the winding
    // without touching z. The caller still has to set uv and material.
    for (size_t i = 0; i < 4; ++i) {
        q.corner[i] = static_cast<uint8_t>(order[i]);
        q.z[i] = z[order[i]];
    }
    q.flat = Flat(z);
}

} // namespace

void TileMeshBuilder::AddBox(const Box& box, const TileInfo& t, const std::shared_ptr<engine::Material>* topMaterial) {
    const std::array<glm::vec2, 4> corners = CornersOf(box);
    const TileMap* textures = TileMapRenderer::TextureMap(t);
    std::array<BoxQuad, 6> quads;
    size_t n = 0;
    for (int face = 0; face < 6; ++face) {
        if (!t.VisibleFaces[static_cast<size_t>(face)]) {
            continue;
        }
        if (face == Faces::vTOP) {
            const std::shared_ptr<engine::Material>& material =
                topMaterial ? *topMaterial
                            : LevelMaterials::Material(TileMapRenderer::FloorTexture(Faces::fSELF, t, textures));
            // Goes by place in topOrder, not by corner: a different order also turns the texture
            // on the tile.
            const std::array<glm::vec2, 4> uv{{{0.0f, box.dimY}, {0.0f, 0.0f}, {box.dimX, 0.0f}, {box.dimX, box.dimY}}};
            // The triangle bypasses the batch, which holds whole quads only; all four corners are
            // passed along with the choice of triangle.
            if (box.topTriangle) { // the first face: nothing waits before it
                std::array<glm::vec3, 4> v;
                for (size_t i = 0; i < 4; ++i) {
                    v[i] = At(box.topOrder[i], box.X, box.Y, box.top[box.topOrder[i]]);
                }
                piece_.AddFace(v, uv, *box.topTriangle, material);
                continue;
            }
            BoxQuad& q = quads[n++];
            FloorQuad(box.topOrder, box.top, q);
            q.uv = uv;
            q.material = &material;
        } else if (face == Faces::vBOTTOM) {
            BoxQuad& q = quads[n++];
            FloorQuad(box.bottomOrder, box.bottom, q);
            q.uv = {{{0.0f, 0.0f}, {0.0f, box.dimY}, {box.dimX, box.dimY}, {box.dimX, 0.0f}}};
            q.material = &LevelMaterials::Material(TileMapRenderer::FloorTexture(Faces::fCEIL, t, textures));
        } else {
            SideQuad(box, face, t, textures, quads[n++]);
        }
    }
    piece_.AddBoxQuads(corners, {quads.data(), n});
}

// Adds the wall between two corners whatever the tile's visible faces say, then those of `sides`
// that are visible. `sides` takes v indices, not f bits. U spans 0 to dimX, so on a single tile
// one texture width covers the whole diagonal of about 1.7 units.
void TileMeshBuilder::AddWall(const Box& box, Corner from, Corner to, const Side& wall, std::span<const int> sides,
                              const TileInfo& t) {
    const TileMap* textures = TileMapRenderer::TextureMap(t);
    std::array<BoxQuad, 5> quads;
    const auto first = static_cast<uint8_t>(from);
    const auto second = static_cast<uint8_t>(to);
    UprightQuad({first, first, second, second}, wall, box.dimX,
                LevelMaterials::Material(TileMapRenderer::WallTexture(Faces::fSELF, t, textures)), quads[0]);
    size_t n = 1;
    for (const int face : sides) {
        // The array holds the wall and four sides; the size check drops further entries instead of
        // writing past its end.
        if (n < quads.size() && t.VisibleFaces[static_cast<size_t>(face)]) {
            SideQuad(box, face, t, textures, quads[n++]);
        }
    }
    piece_.AddBoxQuads(CornersOf(box), {quads.data(), n});
}

engine::SceneObject& TileMeshBuilder::Build() {
    // Closed before the collider is attached, so the collider is given a finished piece. A piece
    // without faces gets no collider, but its object is still returned.
    piece_.Close();
    if (TileMapRenderer::EnableCollision && piece_.subMeshCount() > 0) {
        object_.AddComponent<engine::MeshCollider>().staticPiece(&piece_);
    }
    return object_;
}

} // namespace Hollowmark
