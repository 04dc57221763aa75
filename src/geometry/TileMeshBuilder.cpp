#include "geometry/TileMeshBuilder.h"

#include "geometry/LevelMaterials.h"
#include "geometry/TileMapRenderer.h"
#include "world/TileInfo.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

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

// The collider shares the piece's mesh.
void AddMeshCollider(engine::SceneObject& piece, const std::shared_ptr<engine::Mesh>& mesh) {
    piece.AddComponent<engine::MeshCollider>().sharedMesh(mesh);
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

void TileMeshBuilder::Reserve(int faces) {
    vertices_.reserve(static_cast<size_t>(faces) * 4);
    uvs_.reserve(static_cast<size_t>(faces) * 4);
    triangles_.reserve(static_cast<size_t>(faces));
    materials_.reserve(static_cast<size_t>(faces));
}

void TileMeshBuilder::AddQuad(const std::array<glm::vec3, 4>& v, const std::array<glm::vec2, 4>& uv,
                        std::shared_ptr<engine::Material> material) {
    const auto k = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), v.begin(), v.end());
    uvs_.insert(uvs_.end(), uv.begin(), uv.end());
    triangles_.push_back({k, k + 1, k + 2, k, k + 2, k + 3});
    materials_.push_back(std::move(material));
}

void TileMeshBuilder::AddQuadTriangle(const std::array<glm::vec3, 4>& v, const std::array<glm::vec2, 4>& uv,
                                std::shared_ptr<engine::Material> material, const std::array<uint32_t, 3>& triangle) {
    const auto k = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), v.begin(), v.end());
    uvs_.insert(uvs_.end(), uv.begin(), uv.end());
    triangles_.push_back({k + triangle[0], k + triangle[1], k + triangle[2]});
    materials_.push_back(std::move(material));
}

void TileMeshBuilder::AddTriangle(const std::array<glm::vec3, 3>& v, const std::array<glm::vec2, 3>& uv,
                            std::shared_ptr<engine::Material> material) {
    const auto k = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), v.begin(), v.end());
    uvs_.insert(uvs_.end(), uv.begin(), uv.end());
    triangles_.push_back({k, k + 1, k + 2});
    materials_.push_back(std::move(material));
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
            auto material =
                topMaterial ? *topMaterial : LevelMaterials::Material(TileMapRenderer::FloorTexture(Faces::fSELF, t));
            if (box.topTriangle) {
                AddQuadTriangle(v, uv, std::move(material), *box.topTriangle);
            } else {
                AddQuad(v, uv, std::move(material));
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
    auto mesh = engine::Mesh::Create();
    mesh->name = name;
    engine::SceneObject& piece = parent.scene().CreateObject(std::move(name), &parent);
    if (tile) {
        TileMapRenderer::SetTileLayer(*tile, piece);
    } else if (const int layer = engine::Layers::NameToLayer("MapMesh"); layer >= 0) {
        piece.layer(layer);
    }
    piece.transform().localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    piece.transform().position(position);

    mesh->SetVertices(std::move(vertices_));
    mesh->SetUVs(std::move(uvs_));
    const int count = static_cast<int>(triangles_.size());
    mesh->SetSubMeshCount(count);
    for (int i = 0; i < count; ++i) {
        (void)mesh->SetTriangles(std::move(triangles_[static_cast<size_t>(i)]), i);
    }
    mesh->RecalculateNormals(); // the bounds came with the vertices

    piece.AddComponent<engine::MeshFilter>().mesh = mesh;
    piece.AddComponent<engine::MeshRenderer>().materials = std::move(materials_);
    if (TileMapRenderer::EnableCollision && count > 0) {
        AddMeshCollider(piece, mesh);
    }
    vertices_ = {};
    uvs_ = {};
    triangles_ = {};
    materials_ = {};
    return piece;
}

} // namespace Hollowmark
