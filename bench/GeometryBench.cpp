#include "geometry/LevelMaterials.h"
#include "geometry/TileMapRenderer.h"
#include "world/TileInfo.h"
#include "world/TileMap.h"

#include "core/GKClass.h"
#include "engine/core/Engine.h"
#include "engine/core/Statics.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPlan.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using Hollowmark::TileMapRenderer;

// A dense GK1 level: no solid tile, every other shape in turn, heights from 0 to 30, one tile in seven water,
// every face shown and no runs, so each tile is its own piece.
std::unique_ptr<Hollowmark::TileMap> DenseLevel() {
    auto map = std::make_unique<Hollowmark::TileMap>(0);
    for (size_t i = 0; i < map->texture_map.size(); ++i) {
        map->texture_map[i] = static_cast<int16_t>(i % 200);
    }
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            const int n = x * 64 + y;
            const int type = 1 + (x + 3 * y) % 17;
            Hollowmark::TileInfo& t = map->Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)];
            t.InitTileInfo(map.get(), x, y, type, (n * 7) % 16 * 2, 0, n % 10, n % 60, 0, 0, 0, 0, 0);
            t.North = static_cast<int16_t>(y == 63 ? -1 : (n + 1) % 60);
            t.South = static_cast<int16_t>(y == 0 ? -1 : (n + 2) % 60);
            t.East = static_cast<int16_t>(x == 63 ? -1 : (n + 3) % 60);
            t.West = static_cast<int16_t>(x == 0 ? -1 : (n + 4) % 60);
            t.TerrainChange = n % 11 == 0;
            if (n % 7 == 0) {
                t._terrain = 16;
            }
        }
    }
    return map;
}

struct LevelScene {
    engine::Engine engine;
    engine::SceneObject& levelModel = engine.scene().CreateObject("LevelModel");
    engine::SceneObject& sceneryModel = engine.scene().CreateObject("SceneryModel");
    std::unique_ptr<Hollowmark::TileMap> map = DenseLevel();

    LevelScene(bool colliders, bool cleanUp) {
        if (cleanUp) {
            map->CleanUp(Hollowmark::GKClass::GAME_GK1);
        }
        engine::Layers::SetName(8, "MapMesh");
        Hollowmark::LevelMaterials::MakeFlatMaterials(260);
        const glm::quat frame = glm::quat_cast(glm::mat3(glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)));
        levelModel.transform().rotation(frame);
        sceneryModel.transform().rotation(frame);
        TileMapRenderer::EnableCollision = colliders;
    }
    ~LevelScene() { engine::Statics::ResetAll(); }

    // With colliders, until the physics world has built their shapes, as the first step after a switch does.
    size_t Build() {
        TileMapRenderer::GenerateLevelFromTileMap(levelModel, sceneryModel, Hollowmark::GKClass::GAME_GK1, *map,
                                                  nullptr, false);
        if (TileMapRenderer::EnableCollision) {
            engine::Physics::SyncTransforms();
        }
        return levelModel.transform().childCount();
    }
    // The pieces of tile (x, y) go at once and its dry pass is built again, as a single-tile update does.
    void RebuildTile(int x, int y) {
        for (const char* prefix : {"Tile_", "Wall_"}) {
            if (engine::Transform* piece = levelModel.transform().Find(TileMapRenderer::PieceName(prefix, x, y))) {
                engine.scene().DestroyImmediate(piece->sceneObject());
            }
        }
        TileMapRenderer::RenderTile(levelModel, x, y, map->Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)], false,
                                    false, false, true);
    }
    // The last build's pieces go, as the next level switch would remove them.
    void Clear() {
        for (engine::SceneObject* anchor : {&levelModel, &sceneryModel}) {
            for (engine::Transform* child : std::vector(anchor->transform().children())) {
                engine.scene().Destroy(child->sceneObject());
            }
        }
        engine.scene().FlushDestroys();
    }
};

void BuildLevel(benchmark::State& state, bool colliders, bool cleanUp = false) {
    LevelScene level(colliders, cleanUp);
    size_t pieces = level.Build();
    for (auto _ : state) {
        state.PauseTiming();
        level.Clear();
        state.ResumeTiming();
        pieces = level.Build();
        benchmark::DoNotOptimize(pieces);
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}

} // namespace

// The whole mesh set of a dense level of 4096 drawn tiles.
static void BM_LevelMeshes(benchmark::State& state) {
    BuildLevel(state, false);
}
BENCHMARK(BM_LevelMeshes)->Unit(benchmark::kMillisecond);

// The same level after the clean-up that a level switch runs first: faces against higher neighbours hidden.
static void BM_LevelMeshesAfterCleanUp(benchmark::State& state) {
    BuildLevel(state, false, true);
}
BENCHMARK(BM_LevelMeshesAfterCleanUp)->Unit(benchmark::kMillisecond);

// The same with a mesh collider on every piece.
static void BM_LevelMeshesWithColliders(benchmark::State& state) {
    BuildLevel(state, true);
}
BENCHMARK(BM_LevelMeshesWithColliders)->Unit(benchmark::kMillisecond);

// One tile and its eight neighbours rebuilt with their colliders, as a wall-texture change drawn at once does.
// Tile (22, 11) and its neighbours are open, diagonal and sloped tiles, whose pieces are all found by name.
static void BM_SingleTileRebuildWithNeighbours(benchmark::State& state) {
    LevelScene level(true, true);
    level.Build();
    level.engine.Tick(0.02f);
    for (auto _ : state) {
        for (int x = 21; x <= 23; ++x) {
            for (int y = 10; y <= 12; ++y) {
                level.RebuildTile(x, y);
            }
        }
        engine::Physics::SyncTransforms();
    }
    state.counters["pieces"] = static_cast<double>(level.levelModel.transform().childCount());
}
BENCHMARK(BM_SingleTileRebuildWithNeighbours)->Unit(benchmark::kMicrosecond);

// One frame of the loop (one fixed physics step) with the dense level's pieces and colliders in the scene.
static void BM_TickWithDenseLevel(benchmark::State& state) {
    LevelScene level(true, true);
    level.Build();
    level.engine.Tick(0.02f);
    for (auto _ : state) {
        level.engine.Tick(0.02f);
    }
}
BENCHMARK(BM_TickWithDenseLevel)->Unit(benchmark::kMicrosecond);

// A frame's render planning with the dense level loaded: the frame gathered from the scene and the draws of
// one camera standing in the level, culled and ordered.
static void BM_RenderPlanWithDenseLevel(benchmark::State& state) {
    LevelScene level(false, true);
    level.Build();
    engine::SceneObject& eye = level.engine.scene().CreateObject("Camera");
    eye.AddComponent<engine::Camera>();
    eye.transform().position({38.4f, 2.0f, 20.0f});
    level.engine.Tick(0.02f);
    engine::RenderPlan plan;
    engine::RenderFrame frame;
    size_t draws = 0;
    for (auto _ : state) {
        engine::BuildRenderFrame(frame, 1280, 720);
        plan.Build(frame);
        draws = plan.cameras().empty() ? 0 : plan.cameras()[0].drawCount;
        benchmark::DoNotOptimize(draws);
    }
    state.counters["draws"] = static_cast<double>(draws);
}
BENCHMARK(BM_RenderPlanWithDenseLevel)->Unit(benchmark::kMicrosecond);

// The first frame's render planning after the dense level is built: every cell of pieces merged, then planned.
static void BM_FirstRenderPlanAfterDenseLevelBuild(benchmark::State& state) {
    LevelScene level(false, true);
    engine::SceneObject& eye = level.engine.scene().CreateObject("Camera");
    eye.AddComponent<engine::Camera>();
    eye.transform().position({38.4f, 2.0f, 20.0f});
    engine::RenderPlan plan;
    engine::RenderFrame frame;
    size_t draws = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level.Clear();
        level.Build();
        state.ResumeTiming();
        engine::BuildRenderFrame(frame, 1280, 720);
        plan.Build(frame);
        draws = plan.cameras().empty() ? 0 : plan.cameras()[0].drawCount;
        benchmark::DoNotOptimize(draws);
    }
    state.counters["draws"] = static_cast<double>(draws);
}
BENCHMARK(BM_FirstRenderPlanAfterDenseLevelBuild)->Unit(benchmark::kMillisecond);
