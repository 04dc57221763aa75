#include "BenchLevels.h"
#include "geometry/LevelMaterials.h"
#include "geometry/TileMapRenderer.h"
#include "world/GameWorldController.h"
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

struct LevelScene {
    engine::Engine engine;
    engine::SceneObject& levelModel = engine.scene().CreateObject("LevelModel");
    engine::SceneObject& sceneryModel = engine.scene().CreateObject("SceneryModel");
    std::unique_ptr<Hollowmark::TileMap> map = bench_levels::DenseLevel();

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

// The dense level's pieces and scenery with their colliders destroyed, as the end of a switch's frame destroys
// the previous level's, and the physics world letting their shapes go at its next sync.
static void BM_TeardownOfTheDenseLevel(benchmark::State& state) {
    LevelScene level(true, false);
    size_t pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level.Build();
        pieces = level.levelModel.transform().childCount() + level.sceneryModel.transform().childCount();
        state.ResumeTiming();
        level.Clear();
        engine::Physics::SyncTransforms();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    if (level.levelModel.transform().childCount() != 0) {
        state.SkipWithError("pieces were left");
    }
}
BENCHMARK(BM_TeardownOfTheDenseLevel)->Unit(benchmark::kMillisecond);

// One tile and its eight neighbours rebuilt with their colliders: a wall-texture change drawn at once
// (UpdateTile with RenderImmediate), through the world controller's look-ups of the pieces by name.
// Tile (22, 11) and its neighbours are open, diagonal and sloped tiles, whose pieces are all found by name.
static void BM_SingleTileRebuildWithNeighbours(benchmark::State& state) {
    LevelScene level(true, true);
    level.Build();
    auto& world =
        level.engine.scene().CreateObject("GameWorldController").AddComponent<Hollowmark::GameWorldController>();
    world.enabled(false); // no play: the controller only answers the look-ups
    world.LevelModel = &level.levelModel;
    world.InventoryMarker = &level.engine.scene().CreateObject("InventoryMarker");
    world.Tilemaps.resize(1);
    world.Tilemaps[0] = std::move(level.map);
    world.LevelNo = 0;
    level.engine.Tick(0.02f);
    const Hollowmark::TileInfo& t = world.Tilemaps[0]->Tiles[22][11];
    int16_t wall = t.wallTexture;
    for (auto _ : state) {
        wall = static_cast<int16_t>(wall == 5 ? 6 : 5);
        TileMapRenderer::UpdateTile(22, 11, t.tileType, t.floorHeight, t.floorTexture(), wall, true);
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
