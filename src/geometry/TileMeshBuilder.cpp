#include "geometry/TileMeshBuilder.h"

#include "geometry/LevelMaterials.h"
#include "geometry/TileMapRenderer.h"
#include "world/TileInfo.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/StaticPiece.h"
#include "engine/scene/Scene.h"

#include <glm/matrix.hpp>

#include <algorithm>

namespace Hollowmark {

namespace {

using Faces = TileMapRenderer;

// Side faces: their face bit and the two corners their vertices run between.
struct SideInfo {
    int bit;
    TileMeshBuilder::Corner first, second;
};
constexpr std::array<SideInfo, 6> kSides{{
    {Faces::fTOP, TileMeshBuilder::SW, TileMeshBuilder::SW},
    {Faces::fEAST, TileMeshBuilder::SE, TileMeshBuilder::NE},
    {Faces::fBOTTOM, TileMeshBuilder::SW, TileMeshBuilder::SW},
    {Faces::fWEST, TileMeshBuilder::NW, TileMeshBuilder::SW},
    {Faces::fNORTH, TileMeshBuilder::NE, TileMeshBuilder::NW},
    {Faces::fSOUTH, TileMeshBuilder::SW, TileMeshBuilder::SE},
}};

// Heights at the corners of a tile or run that lie in one plane: the quad over them is flat.
bool Flat(const std::array<float, 4>& z) {
    return z[TileMeshBuilder::SW] + z[TileMeshBuilder::NE] == z[TileMeshBuilder::NW] + z[TileMeshBuilder::SE];
}

} // namespace

glm::vec3 TileMeshBuilder::At(Corner c, float X, float Y, float z) {
    switch (c) {
    case SW:
        return {0.0f, 0.0f, z};
    case NW:
        return {0.0f, Y, z};
    case NE:
        return {X, Y, z};
    case SE:
        break;
    }
    return {X, 0.0f, z};
}

TileMeshBuilder::Box TileMeshBuilder::FlatBox(const TileInfo& t, float B, float T, float vB, float vT) {
    Box box;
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
    if (const glm::mat4& world = parent.transform().localToWorldMatrix(); world != f.parentWorld) {
        f.parentWorld = world;
        f.parentInverse = glm::inverse(world);
    }
    object_.transform().localPosition(glm::vec3(f.parentInverse * glm::vec4(position, 1.0f)));
    const auto n = static_cast<size_t>(std::max(faces, 0));
    (void)piece_.Open(4 * n);
}

TileMeshBuilder::~TileMeshBuilder() {
    piece_.Close();
}

int TileMeshBuilder::subMeshCount() const {
    return piece_.subMeshCount();
}

void TileMeshBuilder::AddQuad(const std::array<glm::vec3, 4>& v, const std::array<glm::vec2, 4>& uv,
                              const std::shared_ptr<engine::Material>& material, bool flat) {
    piece_.AddQuad(v, uv, material, flat);
}

void TileMeshBuilder::AddQuadTriangle(const std::array<glm::vec3, 4>& v, const std::array<glm::vec2, 4>& uv,
                                      const std::shared_ptr<engine::Material>& material,
                                      const std::array<uint32_t, 3>& triangle) {
    piece_.AddFace(v, uv, triangle, material);
}

void TileMeshBuilder::AddTriangle(const std::array<glm::vec3, 3>& v, const std::array<glm::vec2, 3>& uv,
                                  const std::shared_ptr<engine::Material>& material) {
    static constexpr std::array<uint32_t, 3> kTriangle{0, 1, 2};
    piece_.AddFace(v, uv, kTriangle, material);
}

void TileMeshBuilder::AddBox(const Box& box, const TileInfo& t, const std::shared_ptr<engine::Material>* topMaterial) {
    const float X = box.X;
    const float Y = box.Y;
    for (int face = 0; face < 6; ++face) {
        if (!t.VisibleFaces[static_cast<size_t>(face)]) {
            continue;
        }
        if (face == Faces::vTOP) {
            std::array<glm::vec3, 4> v;
            for (size_t i = 0; i < 4; ++i) {
                v[i] = At(box.topOrder[i], X, Y, box.top[box.topOrder[i]]);
            }
            const std::array<glm::vec2, 4> uv{{{0.0f, box.dimY}, {0.0f, 0.0f}, {box.dimX, 0.0f}, {box.dimX, box.dimY}}};
            const std::shared_ptr<engine::Material>& material =
                topMaterial ? *topMaterial : LevelMaterials::Material(TileMapRenderer::FloorTexture(Faces::fSELF, t));
            if (box.topTriangle) {
                AddQuadTriangle(v, uv, material, *box.topTriangle);
            } else {
                AddQuad(v, uv, material, Flat(box.top));
            }
        } else if (face == Faces::vBOTTOM) {
            std::array<glm::vec3, 4> v;
            for (size_t i = 0; i < 4; ++i) {
                v[i] = At(box.bottomOrder[i], X, Y, box.bottom[box.bottomOrder[i]]);
            }
            const std::array<glm::vec2, 4> uv{{{0.0f, 0.0f}, {0.0f, box.dimY}, {box.dimX, box.dimY}, {box.dimX, 0.0f}}};
            AddQuad(v, uv, LevelMaterials::Material(TileMapRenderer::FloorTexture(Faces::fCEIL, t)), Flat(box.bottom));
        } else {
            AddSide(box, face, t);
        }
    }
}

void TileMeshBuilder::AddSide(const Box& box, int face, const TileInfo& t) {
    const SideInfo& info = kSides[static_cast<size_t>(face)];
    const Side& s = box.sides[static_cast<size_t>(face)];
    const float X = box.X;
    const float Y = box.Y;
    const float u = face == Faces::vEAST || face == Faces::vWEST ? box.dimY : box.dimX;
    const std::array<glm::vec3, 4> v{At(info.first, X, Y, s.bottom0), At(info.first, X, Y, s.top0),
                                     At(info.second, X, Y, s.top1), At(info.second, X, Y, s.bottom1)};
    const std::array<glm::vec2, 4> uv{{{0.0f, s.vBottom}, {0.0f, s.vTop}, {u, s.vTop}, {u, s.vBottom}}};
    AddQuad(v, uv, LevelMaterials::Material(TileMapRenderer::WallTexture(info.bit, t)), true); // upright: flat
}

engine::SceneObject& TileMeshBuilder::Build() {
    piece_.Close();
    if (TileMapRenderer::EnableCollision && piece_.subMeshCount() > 0) {
        object_.AddComponent<engine::MeshCollider>().staticPiece(&piece_);
    }
    return object_;
}

} // namespace Hollowmark
