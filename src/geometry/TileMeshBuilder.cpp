#include "geometry/TileMeshBuilder.h"

#include "geometry/LevelMaterials.h"
#include "geometry/TileMapRenderer.h"
#include "world/TileInfo.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/StaticPiece.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <glm/geometric.hpp>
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

// A triangle's area-weighted normal, facing as front faces wind.
glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    return engine::kClockwiseFrontFaces ? glm::cross(b - a, c - a) : glm::cross(c - a, b - a);
}

glm::vec3 Unit(const glm::vec3& n) {
    const float len = glm::length(n);
    return len > 0.0f ? n / len : glm::vec3(0.0f);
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
    for (int face : {Faces::vEAST, Faces::vWEST, Faces::vNORTH, Faces::vSOUTH}) {
        const float o = TileMapRenderer::CalcCeilOffset(kSides[static_cast<size_t>(face)].bit, t);
        box.sides[static_cast<size_t>(face)] = {B, T, T, B, vB - o, vT - o};
    }
    return box;
}

int TileMeshBuilder::VisibleFaces(const TileInfo& t) {
    return static_cast<int>(std::count(t.VisibleFaces.begin(), t.VisibleFaces.end(), true));
}

TileMeshBuilder::Scratch& TileMeshBuilder::SharedScratch() {
    static Scratch scratch;
    return scratch;
}

TileMeshBuilder::TileMeshBuilder() : s_(SharedScratch()) {
    s_.vertices.clear();
    s_.normals.clear();
    s_.uvs.clear();
    s_.indices.clear();
    s_.counts.clear();
    s_.materialOf.clear();
    s_.materials.clear();
}

inline uint16_t TileMeshBuilder::MaterialPlace(const std::shared_ptr<engine::Material>& material) {
    const size_t count = s_.materials.size();
    for (size_t i = 0; i < count; ++i) {
        if (s_.materials[i].get() == material.get()) {
            return static_cast<uint16_t>(i);
        }
    }
    s_.materials.push_back(material);
    return static_cast<uint16_t>(s_.materials.size() - 1);
}

void TileMeshBuilder::Reserve(int faces) {
    const auto n = static_cast<size_t>(faces);
    s_.vertices.Reserve(n * 4);
    s_.normals.Reserve(n * 4);
    s_.uvs.Reserve(n * 4);
    s_.indices.Reserve(n * 6);
    s_.counts.Reserve(n);
    s_.materialOf.Reserve(n);
}

template <size_t N>
void TileMeshBuilder::AddFace(const std::array<glm::vec3, N>& v, const std::array<glm::vec2, N>& uv,
                              const std::shared_ptr<engine::Material>& material,
                              std::initializer_list<uint32_t> triangles) {
    const auto k = static_cast<uint32_t>(s_.vertices.size());
    glm::vec3* vertices = s_.vertices.Grow(N);
    glm::vec2* uvs = s_.uvs.Grow(N);
    for (size_t i = 0; i < N; ++i) {
        vertices[i] = v[i];
        uvs[i] = uv[i];
    }
    // The face's vertices are its own, so the mesh's area-weighted vertex normals come from this face alone:
    // summed and normalised here as the mesh would, in the same order.
    const size_t whole = triangles.size() / 3 * 3;
    uint32_t* indices = s_.indices.Grow(whole);
    std::array<glm::vec3, N> sum{};
    for (size_t i = 0; i < whole; i += 3) {
        const uint32_t* t = triangles.begin() + i;
        const glm::vec3 face = FaceNormal(v[t[0]], v[t[1]], v[t[2]]);
        sum[t[0]] += face;
        sum[t[1]] += face;
        sum[t[2]] += face;
        indices[i] = k + t[0];
        indices[i + 1] = k + t[1];
        indices[i + 2] = k + t[2];
    }
    glm::vec3* normals = s_.normals.Grow(N);
    for (size_t i = 0; i < N; ++i) {
        normals[i] = Unit(sum[i]);
    }
    *s_.counts.Grow(1) = static_cast<uint32_t>(whole);
    *s_.materialOf.Grow(1) = MaterialPlace(material);
}

void TileMeshBuilder::AddQuad(const std::array<glm::vec3, 4>& v, const std::array<glm::vec2, 4>& uv,
                              const std::shared_ptr<engine::Material>& material) {
    // AddFace's sums for (0, 1, 2) and (0, 2, 3) written out: vertices 0 and 2 share theirs, normalised once.
    const auto k = static_cast<uint32_t>(s_.vertices.size());
    glm::vec3* vertices = s_.vertices.Grow(4);
    glm::vec2* uvs = s_.uvs.Grow(4);
    for (size_t i = 0; i < 4; ++i) {
        vertices[i] = v[i];
        uvs[i] = uv[i];
    }
    const glm::vec3 first = glm::vec3(0.0f) + FaceNormal(v[0], v[1], v[2]);
    const glm::vec3 second = FaceNormal(v[0], v[2], v[3]);
    const glm::vec3 shared = Unit(first + second);
    glm::vec3* normals = s_.normals.Grow(4);
    normals[0] = shared;
    normals[1] = Unit(first);
    normals[2] = shared;
    normals[3] = Unit(glm::vec3(0.0f) + second);
    uint32_t* indices = s_.indices.Grow(6);
    indices[0] = k;
    indices[1] = k + 1;
    indices[2] = k + 2;
    indices[3] = k;
    indices[4] = k + 2;
    indices[5] = k + 3;
    *s_.counts.Grow(1) = 6;
    *s_.materialOf.Grow(1) = MaterialPlace(material);
}

void TileMeshBuilder::AddQuadTriangle(const std::array<glm::vec3, 4>& v, const std::array<glm::vec2, 4>& uv,
                                      const std::shared_ptr<engine::Material>& material,
                                      const std::array<uint32_t, 3>& triangle) {
    AddFace(v, uv, material, {triangle[0], triangle[1], triangle[2]});
}

void TileMeshBuilder::AddTriangle(const std::array<glm::vec3, 3>& v, const std::array<glm::vec2, 3>& uv,
                                  const std::shared_ptr<engine::Material>& material) {
    AddFace(v, uv, material, {0, 1, 2});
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
                AddQuad(v, uv, material);
            }
        } else if (face == Faces::vBOTTOM) {
            std::array<glm::vec3, 4> v;
            for (size_t i = 0; i < 4; ++i) {
                v[i] = At(box.bottomOrder[i], X, Y, box.bottom[box.bottomOrder[i]]);
            }
            const std::array<glm::vec2, 4> uv{{{0.0f, 0.0f}, {0.0f, box.dimY}, {box.dimX, box.dimY}, {box.dimX, 0.0f}}};
            AddQuad(v, uv, LevelMaterials::Material(TileMapRenderer::FloorTexture(Faces::fCEIL, t)));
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
    AddQuad(v, uv, LevelMaterials::Material(TileMapRenderer::WallTexture(info.bit, t)));
}

engine::SceneObject& TileMeshBuilder::Build(engine::SceneObject& parent, std::string name, glm::vec3 position,
                                            const TileInfo* tile) {
    engine::SceneObject& piece = parent.scene().CreateObject(std::move(name), &parent);
    if (tile) {
        TileMapRenderer::SetTileLayer(*tile, piece);
    } else if (const int layer = engine::Layers::NameToLayer("MapMesh"); layer >= 0) {
        piece.layer(layer);
    }
    piece.transform().localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // As Transform::position(value) would set it, with the anchor's inverse worked out once for its pieces.
    if (const glm::mat4& world = parent.transform().localToWorldMatrix(); world != s_.parentWorld) {
        s_.parentWorld = world;
        s_.parentInverse = glm::inverse(world);
    }
    piece.transform().localPosition(glm::vec3(s_.parentInverse * glm::vec4(position, 1.0f)));

    // Straight into the shared buffers of the piece's cell; the scratch store keeps its storage for the next one.
    auto& drawn = piece.AddComponent<engine::StaticPiece>();
    (void)drawn.Write(s_.vertices, s_.normals, s_.uvs, s_.indices, s_.counts, s_.materialOf, s_.materials);
    s_.materials.clear(); // the cell holds the materials it draws with
    if (TileMapRenderer::EnableCollision && !s_.counts.empty()) {
        piece.AddComponent<engine::MeshCollider>().staticPiece(&drawn);
    }
    return piece;
}

} // namespace Hollowmark
