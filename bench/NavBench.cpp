#include "BenchLevels.h"
#include "core/GKClass.h"
#include "geometry/LevelMaterials.h"
#include "geometry/TileMapRenderer.h"
#include "world/GameWorldController.h"

#include "engine/core/Engine.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

namespace {

using Hollowmark::GameWorldController;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The dense level's pieces under the world controller's anchors, and its land surface.
struct NavLevel {
    engine::Engine engine;
    std::unique_ptr<Hollowmark::TileMap> map = bench_levels::DenseLevel();
    GameWorldController& world = engine.scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();
    engine::NavMeshSurface& land = engine.scene().CreateObject("NavMeshLand").AddComponent<engine::NavMeshSurface>();
    engine::NavGeometry source;

    NavLevel() {
        world.enabled(false); // no play begins
        engine::Layers::SetName(8, "MapMesh");
        engine::Layers::SetName(10, "Ice");
        Hollowmark::LevelMaterials::MakeFlatMaterials(260);
        const glm::quat frame = glm::quat_cast(glm::mat3(glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)));
        world.LevelModel = &engine.scene().CreateObject("LevelModel");
        world.SceneryModel = &engine.scene().CreateObject("SceneryModel");
        world.LevelModel->transform().rotation(frame);
        world.SceneryModel->transform().rotation(frame);
        world.LevelModel->layer(8);
        world.SceneryModel->layer(8);
        world.NavMeshLand = &land.sceneObject();
        Hollowmark::TileMapRenderer::GenerateLevelFromTileMap(*world.LevelModel, *world.SceneryModel,
                                                              Hollowmark::GKClass::GAME_GK1, *map, nullptr, false);
        world.GatherNavSource(GameWorldController::NavLand, source);
    }
    ~NavLevel() { engine::Statics::ResetAll(); }

    // The two surface points farthest apart (on a grid of samples) that a complete path joins: the dense
    // level's random heights cut it into many islands.
    std::pair<glm::vec3, glm::vec3> FarPoints() const {
        std::vector<glm::vec3> points;
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 16; ++z) {
                engine::NavMeshHit hit;
                if (land.SamplePosition(
                        {2.4f + 4.8f * static_cast<float>(x), 2.5f, 2.4f + 4.8f * static_cast<float>(z)}, hit, 3.0f)) {
                    points.push_back(hit.position);
                }
            }
        }
        std::pair<glm::vec3, glm::vec3> best{};
        float longest = -1.0f;
        engine::NavMeshPath path;
        for (size_t i = 0; i < points.size(); ++i) {
            for (size_t j = i + 1; j < points.size(); ++j) {
                const float d = glm::length(points[j] - points[i]);
                if (d > longest && land.CalculatePath(points[i], points[j], path) &&
                    path.status == engine::NavMeshPathStatus::PathComplete) {
                    longest = d;
                    best = {points[i], points[j]};
                }
            }
        }
        return best;
    }
};

// The land surface of the dense level built whole: its columns and triangles gathered from the pieces, then every
// tile.
void BM_NavLandBuiltWhole(benchmark::State& state) {
    NavLevel level;
    for (auto _ : state) {
        level.world.GatherNavSource(GameWorldController::NavLand, level.source);
        benchmark::DoNotOptimize(level.land.BuildNow(level.source));
    }
    state.counters["triangles"] = level.source.triangleCount();
    state.counters["columns"] = static_cast<double>(level.source.columns.size());
    state.counters["polygons"] = level.land.polygonCount();
    state.counters["tiles"] = level.land.tileCount();
    // What one tile may cost a frame when an obstacle (a door) has it rebuilt.
    state.counters["longest_tile_ms"] = level.land.longestTileMs();
}
BENCHMARK(BM_NavLandBuiltWhole)->Unit(benchmark::kMillisecond);

// The time-sliced rebuild of the same surface: the frame that spends the most within the 2 ms budget.
void BM_NavTimeSlicedRebuildWorstFrame(benchmark::State& state) {
    NavLevel level;
    level.land.BuildNow(level.source);
    double worst = 0.0;
    double worstCpu = 0.0;
    int frames = 0;
    for (auto _ : state) {
        level.land.BeginUpdate(level.source);
        frames = 0;
        bool done = false;
        while (!done) {
            const auto start = std::chrono::steady_clock::now();
            const double startCpu = ThreadCpuMs();
            done = level.land.StepUpdate(engine::NavMeshSurface::FrameBudgetMs);
            worstCpu = std::max(worstCpu, ThreadCpuMs() - startCpu);
            worst = std::max(
                worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++frames;
        }
    }
    // Wall time includes the time other processes took the core; the thread's own time is the work done.
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_frame_cpu_ms"] = worstCpu;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_NavTimeSlicedRebuildWorstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// One crowd frame of 50 agents walking across the dense level.
void BM_NavCrowd50Agents(benchmark::State& state) {
    NavLevel level;
    level.land.BuildNow(level.source);
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 50; ++i) {
        engine::SceneObject& body = level.engine.scene().CreateObject("Agent");
        engine::NavMeshHit hit;
        level.land.SamplePosition({1.2f * static_cast<float>(4 + i), 2.0f, 1.2f * static_cast<float>(4 + i % 7)}, hit,
                                  4.0f);
        body.transform().position(hit.position);
        auto& agent = body.AddComponent<engine::NavMeshAgent>();
        agent.surface = &level.land;
        agents.push_back(&agent);
    }
    level.engine.Tick(1.0f / 60.0f); // the agents join
    const auto [from, to] = level.FarPoints();
    int moving = 0;
    for (engine::NavMeshAgent* agent : agents) {
        moving += agent->SetDestination(to) ? 1 : 0;
    }
    engine::Time::deltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        level.land.Update();
    }
    state.counters["agents_on_surface"] = moving;
}
BENCHMARK(BM_NavCrowd50Agents)->Unit(benchmark::kMicrosecond);

// A path from one corner of the dense level towards the other.
void BM_NavPathAcrossTheLevel(benchmark::State& state) {
    NavLevel level;
    level.land.BuildNow(level.source);
    const auto [from, to] = level.FarPoints();
    engine::NavMeshPath path;
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.land.CalculatePath(from, to, path));
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
    state.counters["metres_apart"] = glm::length(to - from);
    state.counters["complete"] = path.status == engine::NavMeshPathStatus::PathComplete ? 1 : 0;
}
BENCHMARK(BM_NavPathAcrossTheLevel)->Unit(benchmark::kMicrosecond);

} // namespace
