/*
 * Holds a square grid of heights plus, for each cell, a texture layer and a quarter-turn count,
 * and turns them into chunk meshes, two textures and one material for drawing. Edits to the data
 * raise one of two version counters. Collect first calls Rebuild, which compares those counters
 * with the ones it last built from and remakes the meshes, the splat textures or both. The shader
 * then finds a fragment's cell from the mesh's UVs, reads that cell's layer and turns from the
 * control texture, and samples the matching atlas tile.
 */
#include "engine/render/Terrain.h"

#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {

// This is 64 chunks of 64 cells plus the closing sample, 64 * 64 + 1, and a control texture of
// this side stays within Texture::kMaxSize.
constexpr int kMaxResolution = 4097;

// v_cell carries grid coordinates, not 0 to 1 ones, so that the fragment stage can split it: the
// floor is the cell and the fraction is the place inside it.
constexpr const char* kTerrainVertex = R"(
in vec3 hm_Position;
in vec3 hm_Normal;
in vec2 hm_UV;
uniform mat4 hm_ObjectToWorld;
uniform mat4 hm_MatrixVP;
out vec2 v_cell;
out vec3 v_normal;
out vec3 v_world;
void main() {
    v_cell = hm_UV;
    v_normal = mat3(hm_ObjectToWorld) * hm_Normal;
    vec4 world = hm_ObjectToWorld * vec4(hm_Position, 1.0);
    v_world = world.xyz;
    gl_Position = hm_MatrixVP * world;
}
)";

// _Splat: x the control map's side in cells, y the atlas's tiles a side, z a tile's side in pixels.
constexpr const char* kTerrainFragment = R"(
in vec2 v_cell;
in vec3 v_normal;
in vec3 v_world;
uniform sampler2D _Control;
uniform sampler2D _Layers;
uniform vec4 _Splat;
uniform vec4 _Color;
uniform vec4 hm_AmbientLight;
uniform int hm_LightCount;
uniform vec4 hm_LightPosRange[8];
uniform vec4 hm_LightColor[8];
out vec4 hm_FragColor;
void main() {
    vec2 cell = floor(v_cell);
    vec2 f = v_cell - cell;
    vec4 control = texture(_Control, (cell + 0.5) / _Splat.x);
    float layer = floor(control.r * 255.0 + 0.5);
    float turns = floor(control.g * 255.0 + 0.5);
    vec2 uv;
    if (turns < 0.5) {
        uv = vec2(f.x, 1.0 - f.y);
    } else if (turns < 1.5) {
        uv = vec2(f.y, f.x);
    } else if (turns < 2.5) {
        uv = vec2(1.0 - f.x, f.y);
    } else {
        uv = vec2(1.0 - f.y, 1.0 - f.x);
    }
    float half_texel = 0.5 / _Splat.z;
    uv = clamp(uv, half_texel, 1.0 - half_texel);
    vec2 tile = vec2(mod(layer, _Splat.y), floor(layer / _Splat.y));
    vec4 albedo = texture(_Layers, (tile + uv) / _Splat.y) * _Color;
    vec3 n = normalize(v_normal);
    vec3 light = hm_AmbientLight.rgb + vec3(0.75) * max(dot(n, normalize(vec3(0.35, 1.0, 0.25))), 0.0);
    for (int i = 0; i < hm_LightCount; ++i) {
        vec3 d = hm_LightPosRange[i].xyz - v_world;
        float fade = clamp(1.0 - length(d) / max(hm_LightPosRange[i].w, 0.0001), 0.0, 1.0);
        light += hm_LightColor[i].rgb * fade * fade * max(dot(n, normalize(d)), 0.0);
    }
    hm_FragColor = vec4(albedo.rgb * min(light, vec3(1.0)), 1.0);
}
)";

// The shader is looked up by name before it is made, so terrains share one instance, and a shader
// already registered under that name is used instead of these sources.
std::shared_ptr<Shader> TerrainShader() {
    std::shared_ptr<Shader> shader = Shader::Find(Terrain::kShader);
    if (!shader) {
        shader = std::make_shared<Shader>(Terrain::kShader, kTerrainVertex, kTerrainFragment);
        Shader::Register(shader);
    }
    return shader;
}

} // namespace

void TerrainData::heightmapResolution(int value) {
    // At least 2 samples a side are needed because cell sizes are divided by resolution - 1.
    resolution_ = std::clamp(value, 2, kMaxResolution);
    const auto count = static_cast<size_t>(resolution_) * static_cast<size_t>(resolution_);
    heights_.assign(count, 0.0f);
    layers_.assign(count, 0);
    turns_.assign(count, 0);
    // Both counters move, since the heights and the splat have both been reset to a new size.
    ++heightsVersion_;
    ++splatVersion_;
}

// Coordinates outside the map are pulled to the nearest edge, which lets NormalAt ask for the
// neighbours of a border sample.
size_t TerrainData::Index(int row, int column) const {
    row = std::clamp(row, 0, resolution_ - 1);
    column = std::clamp(column, 0, resolution_ - 1);
    return static_cast<size_t>(row) * static_cast<size_t>(resolution_) + static_cast<size_t>(column);
}

void TerrainData::SetHeights(int rowBase, int columnBase, std::span<const float> values, int rows, int columns) {
    // The signs are tested first because a negative count cast to size_t would become huge. Extra
    // values beyond rows * columns are accepted and ignored.
    if (rows < 0 || columns < 0 || values.size() < static_cast<size_t>(rows) * static_cast<size_t>(columns)) {
        LogErrorf("TerrainData.SetHeights: {} values for a block of {} by {}", values.size(), rows, columns);
        return;
    }
    // Starting at -rowBase skips the block's rows that lie before the map. With rowBase -2 and 5
    // rows, r runs from 2 to 4 and fills map rows 0 to 2. Columns work alike, and Index therefore
    // has nothing to clamp here.
    for (int r = std::max(0, -rowBase); r < rows && rowBase + r < resolution_; ++r) {
        for (int c = std::max(0, -columnBase); c < columns && columnBase + c < resolution_; ++c) {
            heights_[Index(rowBase + r, columnBase + c)] = std::clamp(
                values[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)], 0.0f, 1.0f);
        }
    }
    ++heightsVersion_;
}

void TerrainData::SetSplat(std::span<const uint8_t> layerOfCell, std::span<const uint8_t> turnsOfCell) {
    const size_t count = layers_.size();
    // Both spans must cover the whole map; otherwise neither is copied and the version stays.
    if (layerOfCell.size() != count || turnsOfCell.size() != count) {
        LogErrorf("TerrainData.SetSplat: {} and {} cells for a map of {}", layerOfCell.size(), turnsOfCell.size(),
                  count);
        return;
    }
    std::copy(layerOfCell.begin(), layerOfCell.end(), layers_.begin());
    // Keeping the low two bits wraps whole rotations, so 5 turns are stored as 1.
    std::transform(turnsOfCell.begin(), turnsOfCell.end(), turns_.begin(),
                   [](uint8_t t) { return static_cast<uint8_t>(t & 3); });
    ++splatVersion_;
}

// Takes the slope from the samples on either side, in world units, and builds the normal as (-dx,
// 1, -dz). With cells 1 wide, size.y 10 and left and right heights of 0.2 and 0.4, dx is 0.2 * 10
// / 2 = 1, so the normal leans 45 degrees towards negative x.
glm::vec3 TerrainData::NormalAt(int row, int column) const {
    const float cellX = size.x / static_cast<float>(resolution_ - 1);
    const float cellZ = size.z / static_cast<float>(resolution_ - 1);
    const float dx = (GetHeight(row, column + 1) - GetHeight(row, column - 1)) * size.y / (2.0f * cellX);
    const float dz = (GetHeight(row + 1, column) - GetHeight(row - 1, column)) * size.y / (2.0f * cellZ);
    return glm::normalize(glm::vec3(-dx, 1.0f, -dz));
}

void Terrain::Rebuild() const {
    const TerrainData* data = terrainData.get();
    if (!data) {
        return;
    }
    // Two data objects can carry equal version numbers, so a change of object forces both builds
    // whatever the counters say.
    const bool other = data != builtFor_;
    // Heights and splat are tracked apart, so repainting cells does not remake the meshes.
    if (other || data->heightsVersion() != heightsBuilt_) {
        BuildMeshes();
        heightsBuilt_ = data->heightsVersion();
    }
    if (other || data->splatVersion() != splatBuilt_) {
        BuildSplat();
        splatBuilt_ = data->splatVersion();
    }
    builtFor_ = data;
}

void Terrain::BuildMeshes() const {
    const TerrainData& data = *terrainData;
    const int res = data.heightmapResolution();
    const int cells = res - 1;
    // Rounds up so that leftover cells get a chunk. A resolution of 130 has 129 cells, giving (129
    // + 63) / 64 = 3 chunks a side, the last one cell wide.
    const int perSide = (cells + kChunkCells - 1) / kChunkCells;
    const float cellX = data.size.x / static_cast<float>(cells);
    const float cellZ = data.size.z / static_cast<float>(cells);
    const std::span<const float> heights = data.heights();
    // Shrinking releases the surplus meshes; growing adds null entries, which the loop fills in
    // below.
    chunks_.resize(static_cast<size_t>(perSide) * static_cast<size_t>(perSide));
    for (int cr = 0; cr < perSide; ++cr) {
        for (int cc = 0; cc < perSide; ++cc) {
            // r1 and c1 are the last sample of the chunk, included in its vertices. Adjacent
            // chunks thus repeat their shared border samples, which leaves no gap between them.
            const int r0 = cr * kChunkCells, r1 = std::min(r0 + kChunkCells, cells);
            const int c0 = cc * kChunkCells, c1 = std::min(c0 + kChunkCells, cells);
            // One more vertex than cells each way: a full chunk has 65 by 65.
            const int w = c1 - c0 + 1;
            const int h = r1 - r0 + 1;
            std::vector<glm::vec3> vertices, normals;
            std::vector<glm::vec2> uvs;
            vertices.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
            normals.reserve(vertices.capacity());
            uvs.reserve(vertices.capacity());
            for (int r = r0; r <= r1; ++r) {
                const float* row = heights.data() + static_cast<size_t>(r) * static_cast<size_t>(res);
                for (int c = c0; c <= c1; ++c) {
                    vertices.emplace_back(static_cast<float>(c) * cellX, row[c] * data.size.y,
                                          static_cast<float>(r) * cellZ);
                    // The normal comes from the whole map instead of the chunk's own vertices, so
                    // both copies of a border sample get the same one and lighting shows no seam.
                    normals.push_back(data.NormalAt(r, c));
                    // The UV is the sample's column and row in the whole map, as the shader
                    // expects, not relative to the chunk.
                    uvs.emplace_back(static_cast<float>(c), static_cast<float>(r));
                }
            }
            std::vector<uint32_t> indices;
            indices.reserve(static_cast<size_t>(w - 1) * static_cast<size_t>(h - 1) * 6);
            for (int r = 0; r + 1 < h; ++r) {
                for (int c = 0; c + 1 < w; ++c) {
                    // The corners are a and b on this row, d and e on the next. In a full chunk
                    // the first cell has a 0, b 1, d 65 and e 66, giving triangles 0, 65, 66 and
                    // 0, 66, 1 that share the diagonal a to e.
                    const auto a = static_cast<uint32_t>(r * w + c);
                    const uint32_t b = a + 1;
                    const auto d = static_cast<uint32_t>((r + 1) * w + c);
                    const uint32_t e = d + 1;
                    // Clockwise seen from above.
                    indices.insert(indices.end(), {a, d, e, a, e, b});
                }
            }
            auto& mesh = chunks_[static_cast<size_t>(cr * perSide + cc)];
            // Existing mesh objects are refilled in place, so pointers to them from chunks() stay
            // good as long as the chunk remains.
            if (!mesh) {
                mesh = Mesh::Create();
            }
            mesh->name = "TerrainChunk";
            mesh->Clear();
            mesh->SetVertices(std::move(vertices));
            mesh->SetNormals(std::move(normals));
            mesh->SetUVs(std::move(uvs));
            mesh->SetTriangles(std::move(indices));
        }
    }
}

void Terrain::BuildSplat() const {
    const TerrainData& data = *terrainData;
    const int res = data.alphamapResolution();
    if (!control_) {
        control_ = Texture2D::Create(res, res);
        control_->name = "TerrainControl";
        // Texels are codes, not colours: blending layers 2 and 4 would give the unrelated layer 3,
        // so the texture must not be filtered.
        control_->filterMode = FilterMode::Point;
        control_->wrapMode = WrapMode::Clamp;
    }
    if (control_->width() != res || control_->height() != res) {
        control_->Resize(res, res);
    }
    std::vector<Color32> control(static_cast<size_t>(res) * static_cast<size_t>(res));
    for (int r = 0; r < res; ++r) {
        for (int c = 0; c < res; ++c) {
            // Red holds the layer and green the turns, as whole bytes; the shader multiplies by
            // 255 and rounds to recover them.
            control[static_cast<size_t>(r) * static_cast<size_t>(res) + static_cast<size_t>(c)] = {
                static_cast<uint8_t>(data.LayerAt(r, c)), static_cast<uint8_t>(data.TurnsAt(r, c)), 0, 255};
        }
    }
    control_->SetPixels32(control);
    control_->Apply();

    constexpr int side = kAtlasTiles * kAtlasTileSize;
    if (!atlas_) {
        atlas_ = Texture2D::Create(side, side);
        atlas_->name = "TerrainLayers";
        atlas_->wrapMode = WrapMode::Clamp;
    }
    // Tiles start out magenta, so a cell whose layer has no texture, or whose index names an
    // unused tile, stands out.
    std::vector<Color32> atlas(static_cast<size_t>(side) * side, Color32{255, 0, 255, 255});
    const size_t layers = std::min<size_t>(data.terrainLayers.size(), kAtlasTiles * kAtlasTiles);
    if (data.terrainLayers.size() > layers) {
        LogWarningf("Terrain: {} texture layers, the first {} are drawn", data.terrainLayers.size(), layers);
    }
    for (size_t k = 0; k < layers; ++k) {
        const Texture2D* texture = data.terrainLayers[k].diffuseTexture.get();
        if (!texture) {
            continue;
        }
        // Tiles fill the atlas row by row, matching the shader's mod and floor. Layer 10 goes to
        // column 2, row 1, so its corner is at pixel (128, 64).
        const int tileX = static_cast<int>(k) % kAtlasTiles * kAtlasTileSize;
        const int tileY = static_cast<int>(k) / kAtlasTiles * kAtlasTileSize;
        for (int y = 0; y < kAtlasTileSize; ++y) {
            for (int x = 0; x < kAtlasTileSize; ++x) {
                // Picks the nearest source pixel, whatever the texture's size. In a texture 256
                // wide, tile pixel 10 reads source pixel 40; in one 16 wide, pixel 63 reads 15.
                // The source coordinate stays below the texture's side.
                atlas[static_cast<size_t>(tileY + y) * side + static_cast<size_t>(tileX + x)] =
                    texture->GetPixel32(x * texture->width() / kAtlasTileSize, y * texture->height() / kAtlasTileSize);
            }
        }
    }
    atlas_->SetPixels32(atlas);
    atlas_->Apply();

    // The material and the list that holds it are made once and kept; later builds just update its
    // properties.
    if (!material_) {
        material_ = std::make_shared<Material>(TerrainShader());
        material_->name = "Terrain";
        materials_ = {material_};
    }
    material_->SetTexture("_Control", control_);
    material_->SetTexture("_Layers", atlas_);
    // These numbers must match how the two textures were filled. The tile size lets the shader
    // keep half a pixel away from tile edges, so that filtering does not pull in the neighbouring
    // layer.
    material_->SetVector(
        "_Splat", {static_cast<float>(res), static_cast<float>(kAtlasTiles), static_cast<float>(kAtlasTileSize), 0.0f});
}

void Terrain::Collect(RenderFrame& frame) const {
    if (!terrainData) {
        return;
    }
    // Must run before the loop, since it may replace the chunks and the material that the draw
    // items refer to.
    Rebuild();
    const glm::mat4 model = transform().localToWorldMatrix();
    const int layer = sceneObject().layer();
    for (const auto& chunk : chunks_) {
        DrawItem item;
        // The item gets a bare pointer; chunks_ keeps ownership of the mesh.
        item.mesh = chunk.get();
        item.materials = materials_;
        item.model = model;
        item.layer = layer;
        frame.items.push_back(item);
    }
}

} // namespace engine
