#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture2D.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// A texture a terrain shows, repeated once per `tileSize` of ground.
struct TerrainLayer {
    std::shared_ptr<Texture2D> diffuseTexture;
    glm::vec2 tileSize{1.0f, 1.0f};
};

// A height map of resolution x resolution samples over `size` (x and z the ground, y the height range), with a
// splat: each alpha-map cell shows one of the texture layers, turned by a number of quarter turns. Samples and
// cells are indexed [row][column]: the row runs along z, the column along x.
class TerrainData {
public:
    glm::vec3 size{1000.0f, 600.0f, 1000.0f};

    int heightmapResolution() const { return resolution_; }
    // Heights become 0 and the splat layer 0 unturned. Clamped to 2 .. 4097.
    void heightmapResolution(int value);
    int alphamapResolution() const { return resolution_; }

    // Heights are 0 to 1 of size.y.
    float GetHeight(int row, int column) const { return heights_[Index(row, column)]; }
    std::span<const float> heights() const { return heights_; }
    // A block of rows x columns heights, row by row, placed at (rowBase, columnBase); the part outside the map is
    // dropped. Values are clamped to 0 to 1.
    void SetHeights(int rowBase, int columnBase, std::span<const float> values, int rows, int columns);

    std::vector<TerrainLayer> terrainLayers;
    // The layer (an index into terrainLayers) and quarter turns (0-3) of every cell, row by row.
    void SetSplat(std::span<const uint8_t> layerOfCell, std::span<const uint8_t> turnsOfCell);
    int LayerAt(int row, int column) const { return layers_[Index(row, column)]; }
    int TurnsAt(int row, int column) const { return turns_[Index(row, column)]; }
    // The alpha-map weight of a layer at a cell: 1 for the layer the cell shows, else 0.
    float Weight(int row, int column, int layer) const { return LayerAt(row, column) == layer ? 1.0f : 0.0f; }

    // The surface normal at a sample, from the neighbouring heights.
    glm::vec3 NormalAt(int row, int column) const;

    // Bumped by every change, so that the terrain rebuilds what it draws.
    uint64_t heightsVersion() const { return heightsVersion_; }
    uint64_t splatVersion() const { return splatVersion_; }
    // Call after changing terrainLayers.
    void LayersChanged() { ++splatVersion_; }

private:
    size_t Index(int row, int column) const;

    int resolution_ = 33;
    std::vector<float> heights_ = std::vector<float>(33 * 33, 0.0f);
    std::vector<uint8_t> layers_ = std::vector<uint8_t>(33 * 33, 0);
    std::vector<uint8_t> turns_ = std::vector<uint8_t>(33 * 33, 0);
    uint64_t heightsVersion_ = 1;
    uint64_t splatVersion_ = 1;
};

// Draws its object's TerrainData as grid meshes of up to 64 by 64 cells, lit from above, each cell with its layer's
// texture turned by its quarter turns. The meshes and the splat textures are rebuilt on the first frame after the
// data changes (or by Rebuild), not while drawing is unchanged.
class Terrain : public Renderer {
public:
    static constexpr int kChunkCells = 64;
    // The layer textures are packed into one atlas of this many tiles a side; layers past 64 are not drawn.
    static constexpr int kAtlasTiles = 8;
    static constexpr int kAtlasTileSize = 64;
    static constexpr const char* kShader = "Terrain";

    std::shared_ptr<TerrainData> terrainData;

    // Builds the meshes and splat textures now when the data changed since the last build.
    void Rebuild() const;
    const std::vector<std::shared_ptr<Mesh>>& chunks() const { return chunks_; }
    const std::shared_ptr<Material>& material() const { return material_; }

    void Collect(RenderFrame& frame) const override;

private:
    void BuildMeshes() const;
    void BuildSplat() const;

    mutable std::vector<std::shared_ptr<Mesh>> chunks_;
    mutable std::shared_ptr<Material> material_;
    mutable std::vector<std::shared_ptr<Material>> materials_; // the one material, as a draw item's span
    mutable std::shared_ptr<Texture2D> control_;
    mutable std::shared_ptr<Texture2D> atlas_;
    mutable const TerrainData* builtFor_ = nullptr;
    mutable uint64_t heightsBuilt_ = 0;
    mutable uint64_t splatBuilt_ = 0;
};

} // namespace engine
