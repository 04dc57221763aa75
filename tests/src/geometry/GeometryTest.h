#pragma once

#include "geometry/LevelMaterials.h"
#include "geometry/TileMapRenderer.h"
#include "world/TileInfo.h"
#include "world/TileMap.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/render/StaticPiece.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include "EngineTest.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

// A scene with the two level anchors turned as the game turns them, named layers, flat materials and a GK1 map of
// solid tiles whose texture map gives every index itself (entry i is i).
class GeometryTest : public EngineTest {
protected:
    using R = Hollowmark::TileMapRenderer;

    GeometryTest() {
        const char* names[] = {"MapMesh", "Lava", "Ice", "Nothing"};
        for (int i = 0; i < 4; ++i) {
            engine::Layers::SetName(8 + i, names[i]);
        }
        Hollowmark::LevelMaterials::MakeFlatMaterials(300);
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 64; ++y) {
                map->Tiles[x][y].InitTileInfo(map.get(), x, y, R::TILE_SOLID, 0, 0, 0, 0, 0, 0, 0, 0, 0);
                map->Tiles[x][y].Render = false; // buried until a test digs it out
            }
        }
        for (size_t i = 0; i < map->texture_map.size(); ++i) {
            map->texture_map[i] = static_cast<int16_t>(i);
        }
        map->CEILING_HEIGHT = 32;
        R::CEILING_HEIGHT = 32;
        levelModel.transform().rotation(LevelFrame());
        sceneryModel.transform().rotation(LevelFrame());
    }

    // The anchors' turn: local -x, +y, +z become world +x, +z and up.
    static glm::quat LevelFrame() {
        return glm::quat_cast(glm::mat3(glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)));
    }

    Hollowmark::TileInfo& Tile(int x, int y) { return map->Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
    // A drawn tile of the given type and heights with all six faces shown.
    Hollowmark::TileInfo& SetTile(int x, int y, int type, int floorHeight = 0, int ceilingHeight = 0) {
        Hollowmark::TileInfo& t = Tile(x, y);
        t.InitTileInfo(map.get(), x, y, type, floorHeight, ceilingHeight, 0, 0, 0, 0, 0, 0, 0);
        t.Render = true;
        t.VisibleFaces.fill(true);
        return t;
    }
    static void ShowOnly(Hollowmark::TileInfo& t, std::initializer_list<int> faces) {
        t.VisibleFaces.fill(false);
        for (int face : faces) {
            t.VisibleFaces[static_cast<size_t>(face)] = true;
        }
    }

    // Live children of an anchor.
    static std::vector<engine::SceneObject*> Pieces(engine::SceneObject& anchor) {
        std::vector<engine::SceneObject*> live;
        for (auto* child : anchor.transform().children()) {
            if (!child->sceneObject().pendingDestroy()) {
                live.push_back(&child->sceneObject());
            }
        }
        return live;
    }
    static std::vector<std::string> Names(engine::SceneObject& anchor) {
        std::vector<std::string> names;
        for (auto* piece : Pieces(anchor)) {
            names.push_back(piece->name());
        }
        return names;
    }
    static engine::SceneObject* Piece(engine::SceneObject& anchor, const std::string& name) {
        engine::Transform* found = anchor.transform().Find(name);
        return found ? &found->sceneObject() : nullptr;
    }
    // A piece's mesh as it was built, in its own frame: a level piece draws a range of its cell's buffers.
    // The meshes stay until the test ends.
    static const engine::Mesh& MeshOf(const engine::SceneObject& piece) {
        static std::vector<std::shared_ptr<engine::Mesh>> kept;
        if (kept.size() > 256) {
            kept.erase(kept.begin(), kept.begin() + 128);
        }
        kept.push_back(piece.GetComponent<engine::StaticPiece>()->ToMesh());
        return *kept.back();
    }
    static std::vector<std::shared_ptr<engine::Material>> MaterialsOf(const engine::SceneObject& piece) {
        return piece.GetComponent<engine::StaticPiece>()->materials();
    }

    // Sub-mesh k as it is laid out: its vertices and texture coordinates, from its first index on.
    struct Face {
        std::vector<glm::vec3> v;
        std::vector<glm::vec2> uv;
        std::vector<uint32_t> triangles; // relative to the face's first vertex
    };
    static Face FaceOf(const engine::SceneObject& piece, int k) {
        const engine::Mesh& mesh = MeshOf(piece);
        const auto& tris = mesh.GetTriangles(k);
        Face face;
        if (tris.empty()) {
            return face;
        }
        // A face's vertices follow one another; a face drawn as one triangle still owns all four (only the top
        // face, the first, is drawn so).
        const uint32_t first = k == 0 ? 0 : *std::min_element(tris.begin(), tris.end());
        uint32_t last = *std::max_element(tris.begin(), tris.end());
        if (k + 1 < mesh.subMeshCount() && !mesh.GetTriangles(k + 1).empty()) {
            const auto& next = mesh.GetTriangles(k + 1);
            last = *std::min_element(next.begin(), next.end()) - 1;
        } else {
            last = static_cast<uint32_t>(mesh.vertexCount()) - 1;
        }
        for (uint32_t i = first; i <= last; ++i) {
            face.v.push_back(mesh.vertices()[i]);
            face.uv.push_back(mesh.uvs()[i]);
        }
        for (uint32_t i : tris) {
            face.triangles.push_back(i - first);
        }
        return face;
    }
    static const engine::Material* MaterialFor(int textureNo) {
        return Hollowmark::LevelMaterials::Material(textureNo).get();
    }

    std::unique_ptr<Hollowmark::TileMap> map = std::make_unique<Hollowmark::TileMap>(0);
    engine::SceneObject& levelModel = Scene().CreateObject("LevelModel");
    engine::SceneObject& sceneryModel = Scene().CreateObject("SceneryModel");
};

// Points and texture coordinates compared to a thousandth.
template <typename V>::testing::AssertionResult Near(const std::vector<V>& actual, const std::vector<V>& expected) {
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << actual.size() << " values, expected " << expected.size();
    }
    for (size_t i = 0; i < actual.size(); ++i) {
        for (int c = 0; c < V::length(); ++c) {
            if (std::abs(actual[i][c] - expected[i][c]) > 1e-3f) {
                auto failure = ::testing::AssertionFailure();
                failure << "value " << i << " is (";
                for (int d = 0; d < V::length(); ++d) {
                    failure << (d ? ", " : "") << actual[i][d];
                }
                failure << "), expected (";
                for (int d = 0; d < V::length(); ++d) {
                    failure << (d ? ", " : "") << expected[i][d];
                }
                return failure << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}
