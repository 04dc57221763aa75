// Halcy maps: the 513 by 513 cell grid as the world's terrain, or as mesh pieces, and the textures of its cells.

#include "geometry/TileMapRenderer.h"

#include "geometry/HalcyArt.h"
#include "world/GameWorldController.h"

#include "core/ArtLoader.h"
#include "engine/core/Log.h"
#include "engine/render/Renderers.h"
#include "engine/render/Terrain.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include <array>

namespace Hollowmark {

namespace {

constexpr int kSize = TileMapRenderer::HALCY_MAP_SIZE;
constexpr size_t kCells = static_cast<size_t>(kSize) * kSize;
// Eight blocks of 64 cells cover rows and columns 0 to 511 of the 513. The last row and column get
// no quad of their own in the mesh form; they supply the far corner heights of the cells at 511.
constexpr int kBlocks = 8;
constexpr int kBlockCells = 64;
constexpr float kCellUnits = 12.0f;
// The terrain's extent: 12 units a cell as in the mesh form, and one unit a height step over the 8192 steps that
// the scaled heights span.
constexpr glm::vec3 kTerrainSize{512 * kCellUnits, 8192.0f, 512 * kCellUnits};

std::string TexturePath(int n) {
    return "Halcy/Textures/" + std::to_string(n);
}

} // namespace

void TileMapRenderer::DecodeHalcyCells(std::span<const uint8_t> data, HalcyCells& cells) {
    // Assigning sizes the three arrays and clears them, so a reused HalcyCells keeps nothing of
    // the map before, and cells past the end of short data stay at zero.
    cells.texture.assign(kCells, 0);
    cells.rotation.assign(kCells, 0);
    cells.height.assign(kCells, 0);
    // Bytes left over after the last whole cell, or beyond the 513 by 513 grid, are ignored.
    const size_t whole = std::min(kCells, data.size() / HALCY_CELL_BYTES);
    if (whole < kCells) {
        engine::LogErrorf("Halcy map: {} bytes hold {} of the {} cells; the rest are flat with texture 0", data.size(),
                          whole, kCells);
    }
    const uint8_t* p = data.data();
    for (size_t i = 0; i < whole; ++i, p += HALCY_CELL_BYTES) {
        cells.texture[i] = static_cast<uint8_t>(p[0] % 64);
        cells.rotation[i] = static_cast<uint8_t>((p[1] >> 2) & 3);
        // The height is a signed 12-bit number: p[2] holds its upper eight bits and the top half
        // of p[1] its lower four. With p[2] = 255 and p[1] = 0xF0, h is 255 * 16 + 15 = 4095, and
        // less 4096 that is -1. The range is -2048 to 2047.
        const int h = p[2] * 16 + (p[1] >> 4);
        cells.height[i] = static_cast<int16_t>(p[2] >= 128 ? h - 4096 : h);
    }
}

// Fills the terrain object that the scene already holds instead of making one under a parent. A
// missing Terrain or TerrainData is created once and refilled by later maps. The size is set only
// on newly made data, so a TerrainData that is already there keeps its own.
bool TileMapRenderer::RenderHalcyMapTerrain(engine::SceneObject* /*parent*/, std::span<const uint8_t> data) {
    GameWorldController* world = GameWorldController::instance;
    engine::SceneObject* holder = world ? world->HalcyTerrain.get() : nullptr;
    if (!holder) {
        engine::LogError("Halcy map: the scene has no terrain object");
        return true;
    }
    auto* terrain = holder->GetComponent<engine::Terrain>();
    if (!terrain) {
        terrain = &holder->AddComponent<engine::Terrain>();
    }
    if (!terrain->terrainData) {
        terrain->terrainData = std::make_shared<engine::TerrainData>();
        terrain->terrainData->size = kTerrainSize;
    }
    FillHalcyTerrain(*terrain->terrainData, data);
    return true;
}

void TileMapRenderer::FillHalcyTerrain(engine::TerrainData& terrain, std::span<const uint8_t> data) {
    static HalcyCells cells; // the map's scratch, kept for the next map
    DecodeHalcyCells(data, cells);
    std::vector<float> heights(kCells);
    std::array<int, 64> counts{};
    for (size_t i = 0; i < kCells; ++i) {
        // Adds 4096 and divides by 8192, which puts the heights between 0.25 and just under 0.75:
        // -2048 becomes 0.25 and 0 becomes 0.5.
        heights[i] = static_cast<float>(cells.height[i] + 4096) * 0.00012207031f;
        ++counts[cells.texture[i]];
    }
    // Layers are numbered without gaps over the textures that the map uses. If just textures 3 and
    // 10 occur, they become layers 0 and 1. Entries for unused textures stay 0 but are not read,
    // since the lookup below goes through the same cells that were counted.
    std::array<uint8_t, 64> layerOf{};
    std::vector<engine::TerrainLayer> layers;
    for (int n = 0; n < 64; ++n) {
        if (counts[static_cast<size_t>(n)] > 0) {
            layerOf[static_cast<size_t>(n)] = static_cast<uint8_t>(layers.size());
            layers.push_back({HalcyArt::Texture(TexturePath(n)), {1.0f, 1.0f}});
        }
    }
    // The count has to be read before the vector is moved from.
    engine::Log("Total textures for map is " + std::to_string(layers.size()));
    terrain.heightmapResolution(kSize);
    terrain.terrainLayers = std::move(layers);
    terrain.LayersChanged();
    std::vector<uint8_t> layerOfCell(kCells);
    for (size_t i = 0; i < kCells; ++i) {
        layerOfCell[i] = layerOf[cells.texture[i]];
    }
    terrain.SetSplat(layerOfCell, cells.rotation);
    terrain.SetHeights(0, 0, heights, kSize, kSize);
}

bool TileMapRenderer::RenderHalcyMap(engine::SceneObject& parent, std::span<const uint8_t> data) {
    HalcyCells cells;
    DecodeHalcyCells(data, cells);
    const auto at = [](int r, int c) { return static_cast<size_t>(r) * kSize + static_cast<size_t>(c); };
    // Texture corners for a cell's vertices in the order they are added below: (r, c), (r, c + 1),
    // (r + 1, c + 1), (r + 1, c). Each row is the row before it shifted by one corner, a quarter
    // turn. Rotation 1 has u along r and v along c, which is why GetHalcyTextures keeps the
    // unturned textures in its second group.
    static constexpr std::array<std::array<glm::vec2, 4>, 4> kUVs{{
        {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
        {{{1, 1}, {1, 0}, {0, 0}, {0, 1}}},
    }};
    const int layer = engine::Layers::NameToLayer("MapMesh");
    for (int K = 0; K < kBlocks; ++K) {
        for (int I = 0; I < kBlocks; ++I) {
            std::vector<glm::vec3> vertices;
            std::vector<glm::vec2> uvs;
            vertices.reserve(4 * kBlockCells * kBlockCells);
            uvs.reserve(vertices.capacity());
            std::array<std::vector<uint32_t>, 64> byTexture;
            for (int r = 64 * K; r < 64 * K + kBlockCells; ++r) {
                for (int c = 64 * I; c < 64 * I + kBlockCells; ++c) {
                    // The number of this cell's quad, taken before its vertices are added. Cells
                    // do not share vertices, because neighbours can differ in texture and
                    // rotation.
                    const auto e = static_cast<uint32_t>(vertices.size() / 4);
                    // Heights are negated, so higher ground lies at a smaller z. Here rr and cc
                    // reach 512 at most, the grid's last row and column.
                    const auto H = [&](int rr, int cc) { return -static_cast<float>(cells.height[at(rr, cc)]); };
                    const auto fr = static_cast<float>(r) * kCellUnits;
                    const auto fc = static_cast<float>(c) * kCellUnits;
                    vertices.emplace_back(fr, fc, H(r, c));
                    vertices.emplace_back(fr, fc + kCellUnits, H(r, c + 1));
                    vertices.emplace_back(fr + kCellUnits, fc + kCellUnits, H(r + 1, c + 1));
                    vertices.emplace_back(fr + kCellUnits, fc, H(r + 1, c));
                    const auto& uv = kUVs[cells.rotation[at(r, c)]];
                    uvs.insert(uvs.end(), uv.begin(), uv.end());
                    // Two triangles that meet along the diagonal from (r, c) to (r + 1, c + 1).
                    // Quad e = 1 adds 4, 5, 6 and 4, 6, 7.
                    byTexture[cells.texture[at(r, c)]].insert(
                        byTexture[cells.texture[at(r, c)]].end(),
                        {4 * e, 4 * e + 1, 4 * e + 2, 4 * e, 4 * e + 2, 4 * e + 3});
                }
            }
            auto mesh = engine::Mesh::Create();
            mesh->name = fmt::format("HALCYMAP_{}_{}", K, I);
            mesh->SetVertices(std::move(vertices));
            mesh->SetUVs(std::move(uvs));
            std::vector<std::shared_ptr<engine::Material>> materials;
            int subMesh = 0;
            for (int n = 0; n < 64; ++n) {
                // The submesh number and the material list advance together, so submesh i is drawn
                // with materials[i]. Skipping a texture in one but not the other would shift every
                // later texture.
                if (!byTexture[static_cast<size_t>(n)].empty()) {
                    (void)mesh->SetTriangles(std::move(byTexture[static_cast<size_t>(n)]), subMesh++);
                    materials.push_back(HalcyArt::Material("Halcy/Materials/halcy" + std::to_string(n)));
                }
            }
            // Normals are worked out from the faces, so this has to follow the triangles.
            mesh->RecalculateNormals();
            engine::SceneObject& piece = parent.scene().CreateObject(mesh->name, &parent);
            if (layer >= 0) {
                piece.layer(layer);
            }
            // The vertices already hold map coordinates, so each piece stays at the origin,
            // unturned; moving it to its block would count the offset twice.
            piece.transform().position(glm::vec3(0.0f));
            piece.transform().localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            piece.AddComponent<engine::MeshFilter>().mesh = mesh;
            piece.AddComponent<engine::MeshRenderer>().materials = std::move(materials);
        }
    }
    return true;
}

// The 64 textures in four turns, with texture n under rotation r at index r * 64 + n. A texture
// that is missing leaves its four entries null, and HalcyMegaTexure passes over those.
std::vector<TileMapRenderer::TexturePtr> TileMapRenderer::GetHalcyTextures() {
    std::vector<TexturePtr> all(256);
    for (int n = 0; n < 64; ++n) {
        const TexturePtr texture = HalcyArt::Texture(TexturePath(n));
        if (!texture) {
            continue;
        }
        const auto i = static_cast<size_t>(n);
        all[i] = ArtLoader::rotateTexture(texture, false);
        all[64 + i] = texture;
        all[128 + i] = ArtLoader::rotateTexture(texture, true);
        // Turned a second time from the entry made just above, so that one must come first.
        all[192 + i] = ArtLoader::rotateTexture(all[128 + i], true);
    }
    return all;
}

TileMapRenderer::TexturePtr TileMapRenderer::HalcyMegaTexure(std::span<const uint8_t> texture,
                                                             std::span<const uint8_t> rotation,
                                                             const std::vector<TexturePtr>& alltext, int SizeX,
                                                             int SizeY, int offsetX, int offsetY) {
    constexpr int side = HalcyArt::kSize;
    auto result = engine::Texture2D::Create(std::max(1, SizeX * side), std::max(1, SizeY * side));
    for (int i = 0; i < SizeX; ++i) {
        for (int j = 0; j < SizeY; ++j) {
            const int a = offsetX + i, b = offsetY + j;
            // The window may reach past the map's edge. Such cells are skipped and the others keep
            // their places in the picture.
            if (a < 0 || b < 0 || a >= kSize || b >= kSize) {
                continue;
            }
            const size_t cell = static_cast<size_t>(a) * kSize + static_cast<size_t>(b);
            if (cell >= texture.size() || cell >= rotation.size()) {
                continue;
            }
            // The same index that GetHalcyTextures fills: rotation 2 with texture 5 picks entry
            // 133.
            const size_t pick = static_cast<size_t>(rotation[cell]) * 64 + texture[cell];
            const TexturePtr& source = pick < alltext.size() ? alltext[pick] : nullptr;
            if (source) {
                result->SetPixels32(side * i, side * j, side, side, source->GetPixels32(0, 0, side, side));
            }
        }
    }
    result->Apply();
    return result;
}

} // namespace Hollowmark
