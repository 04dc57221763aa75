// The sibling games: LZW chunk decoding, the Halcy map into the terrain, and the CPU side of drawing it.
#include "core/DataLoader.h"
#include "fixtures/HalcyMapWriter.h"
#include "fixtures/ResourceWriter.h"
#include "geometry/TileMapRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/Terrain.h"
#include "engine/render/null/NullRenderDevice.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

namespace {

using Hollowmark::TileMapRenderer;

const std::vector<uint8_t>& SampleMap() {
    static const std::vector<uint8_t> cells = fixtures::SampleHalcyCells();
    return cells;
}

// The Halcy sample map's cells as an LZW stream, decoded whole.
void BM_LzwDecode(benchmark::State& state) {
    const std::vector<uint8_t>& cells = SampleMap();
    const std::vector<uint8_t> stream = fixtures::LzwEncode(cells);
    std::vector<uint8_t> out(cells.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Hollowmark::DataLoader::unpack_data(stream, out, static_cast<int64_t>(out.size())));
        benchmark::ClobberMemory();
    }
    if (out != cells) {
        state.SkipWithError("the decoded map differs");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(cells.size()));
}
BENCHMARK(BM_LzwDecode)->Unit(benchmark::kMillisecond);

// The 789,507 bytes of a map into the terrain: cells decoded, heights, layers and splat set, the chunk meshes
// and splat textures built.
void BM_HalcyMapIntoTerrain(benchmark::State& state) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    {
        engine::Engine engine;
        engine::Terrain& terrain = engine.scene().CreateObject("HalcyTerrain").AddComponent<engine::Terrain>();
        terrain.terrainData = std::make_shared<engine::TerrainData>();
        terrain.terrainData->size = {6144.0f, 8192.0f, 6144.0f};
        for (auto _ : state) {
            TileMapRenderer::FillHalcyTerrain(*terrain.terrainData, SampleMap());
            terrain.Rebuild();
            benchmark::DoNotOptimize(terrain.chunks().data());
        }
    }
    engine::Statics::ResetAll();
}
BENCHMARK(BM_HalcyMapIntoTerrain)->Unit(benchmark::kMillisecond);

// One frame of the terrain seen from above its middle, as every device plans it (the GL calls themselves left
// out): the frame gathered and planned with the chunks culled by the view.
void BM_HalcyTerrainFrameCpu(benchmark::State& state) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    {
        engine::Engine engine;
        engine::SceneObject& holder = engine.scene().CreateObject("HalcyTerrain");
        holder.transform().position({0.0f, -4096.0f, 0.0f});
        engine::Terrain& terrain = holder.AddComponent<engine::Terrain>();
        terrain.terrainData = std::make_shared<engine::TerrainData>();
        terrain.terrainData->size = {6144.0f, 8192.0f, 6144.0f};
        TileMapRenderer::FillHalcyTerrain(*terrain.terrainData, SampleMap());
        auto& camera = engine.scene().CreateObject("Camera").AddComponent<engine::Camera>();
        camera.farClipPlane = 30000.0f;
        camera.transform().position({3072.0f, 900.0f, 1000.0f});
        camera.transform().rotation(glm::quat(glm::radians(glm::vec3(35.0f, 0.0f, 0.0f))));
        engine::NullRenderDevice device(1280, 720);
        engine::RenderScene(device); // builds the meshes once
        for (auto _ : state) {
            engine::RenderScene(device);
        }
        state.counters["draws"] = device.lastFrameStats().drawCalls;
    }
    engine::Statics::ResetAll();
}
BENCHMARK(BM_HalcyTerrainFrameCpu)->Unit(benchmark::kMicrosecond);

} // namespace
