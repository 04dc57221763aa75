#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kTile = 1.2f;

// A closed box of 12 triangles, fronts outwards, like one level piece.
std::shared_ptr<engine::CollisionMesh> BoxMesh(const glm::vec3& size) {
    auto mesh = std::make_shared<engine::CollisionMesh>();
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& f : faces) {
        const glm::vec3 c = glm::vec3(0, h.y, 0) + f[0] * h;
        const glm::vec3 u = f[1] * h;
        const glm::vec3 v = f[2] * h;
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        mesh->positions.insert(mesh->positions.end(), {c - u - v, c + u - v, c + u + v, c - u + v});
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

// The pieces of a dense level: one per tile of a 64 x 64 map up to count, each its own mesh of varied height
// with a sub-mesh of two triangles per face, as the level builder makes them.
std::vector<std::shared_ptr<engine::Mesh>> LevelMeshes(int count) {
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    for (int i = 0; i < count; ++i) {
        const auto box = BoxMesh({kTile, 0.15f * static_cast<float>(1 + i % 16), kTile});
        auto mesh = engine::Mesh::Create();
        mesh->SetVertices(box->positions);
        for (int face = 0; face < 6; ++face) {
            mesh->SetTriangles(
                std::vector<uint32_t>(box->indices.begin() + 6 * face, box->indices.begin() + 6 * face + 6), face);
        }
        meshes.push_back(std::move(mesh));
    }
    return meshes;
}

void BuildLevel(engine::Scene& scene, const std::vector<std::shared_ptr<engine::Mesh>>& meshes) {
    engine::SceneObject& anchor = scene.CreateObject("LevelModel");
    for (size_t i = 0; i < meshes.size(); ++i) {
        const int x = static_cast<int>(i % 64);
        const int y = static_cast<int>(i / 64);
        engine::SceneObject& piece = scene.CreateObject("Tile_" + std::to_string(x) + "_" + std::to_string(y), &anchor);
        piece.transform().localPosition({x * kTile, 0, y * kTile});
        piece.AddComponent<engine::MeshCollider>().sharedMesh(meshes[i]);
    }
}

} // namespace

// A level switch's colliders: 4000 pieces of 12 triangles each (their objects too), made and stepped once.
static void BM_Build4000MeshCollidersAndStep(benchmark::State& state) {
    const auto meshes = LevelMeshes(4000);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        state.ResumeTiming();
        BuildLevel(engine->scene(), meshes);
        engine->physics().Step(0.02f);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_Build4000MeshCollidersAndStep)->Unit(benchmark::kMillisecond);

// The physics part alone: the same pieces already in the scene join the world and step once.
static void BM_Add4000MeshCollidersToTheWorld(benchmark::State& state) {
    const auto meshes = LevelMeshes(4000);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        std::vector<engine::SceneObject*> pieces;
        for (size_t i = 0; i < meshes.size(); ++i) {
            engine::SceneObject& piece = engine->scene().CreateObject("piece");
            piece.transform().localPosition(
                {static_cast<float>(i % 64) * kTile, 0, static_cast<float>(i / 64) * kTile});
            pieces.push_back(&piece);
        }
        state.ResumeTiming();
        for (size_t i = 0; i < meshes.size(); ++i) {
            pieces[i]->AddComponent<engine::MeshCollider>().sharedMesh(meshes[i]);
        }
        engine->physics().Step(0.02f);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_Add4000MeshCollidersToTheWorld)->Unit(benchmark::kMillisecond);

// One ground ray over the level, including the check of every collider's transform that precedes a query.
static void BM_RaycastOverA4000PieceLevel(benchmark::State& state) {
    engine::Engine engine;
    BuildLevel(engine.scene(), LevelMeshes(4000));
    engine.physics().autoSyncTransforms = state.range(0) != 0;
    engine.physics().Step(0.02f);
    engine::Random::InitState(7);
    int hits = 0;
    for (auto _ : state) {
        const glm::vec3 origin(engine::Random::Range(0.0f, 60.0f * kTile), 5.0f,
                               engine::Random::Range(0.0f, 60.0f * kTile));
        engine::RaycastHit hit;
        hits += engine::Physics::Raycast(origin, {0, -1, 0}, hit, 10.0f) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.SetLabel(state.range(0) ? "auto sync" : "synced per step");
}
BENCHMARK(BM_RaycastOverA4000PieceLevel)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A physics step over the level with 200 crates resting or falling on it and a walking controller.
static void BM_StepLevelWith200Bodies(benchmark::State& state) {
    engine::Engine engine;
    BuildLevel(engine.scene(), LevelMeshes(4000));
    for (int i = 0; i < 200; ++i) {
        engine::SceneObject& crate = engine.scene().CreateObject("crate");
        crate.transform().position({(i % 20) * 3.0f + 0.6f, 3.0f + (i % 7) * 0.5f, (i / 20) * 3.0f + 0.6f});
        crate.AddComponent<engine::BoxCollider>().size({0.2f, 0.2f, 0.2f});
        crate.AddComponent<engine::Rigidbody>().constraints = engine::RigidbodyConstraints::FreezeRotation;
    }
    for (int i = 0; i < 50; ++i) {
        engine.physics().Step(0.02f);
    }
    for (auto _ : state) {
        engine.physics().Step(0.02f);
    }
}
BENCHMARK(BM_StepLevelWith200Bodies)->Unit(benchmark::kMicrosecond);

// One frame's move of the player's capsule across the level.
static void BM_ControllerMoveOverTheLevel(benchmark::State& state) {
    engine::Engine engine;
    BuildLevel(engine.scene(), LevelMeshes(4000));
    engine::SceneObject& player = engine.scene().CreateObject("player");
    player.transform().position({10 * kTile, 4, 10 * kTile});
    auto& cc = player.AddComponent<engine::CharacterController>();
    cc.height(1.0f);
    cc.radius(0.25f);
    cc.center({0, 0.5f, 0});
    engine.physics().Step(0.02f);
    float direction = 1.0f;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 200 == 0) {
            direction = -direction;
        }
        cc.Move({0.03f * direction, -0.05f, 0.02f * direction});
    }
}
BENCHMARK(BM_ControllerMoveOverTheLevel)->Unit(benchmark::kMicrosecond);

// A level switch: the old level's 4000 pieces go and a new set is built and stepped once.
static void BM_SwitchLevelOf4000Pieces(benchmark::State& state) {
    const auto meshes = LevelMeshes(4000);
    engine::Engine engine;
    BuildLevel(engine.scene(), meshes);
    engine.physics().Step(0.02f);
    for (auto _ : state) {
        engine.scene().Destroy(*engine.scene().Find("LevelModel"));
        engine.scene().FlushDestroys();
        BuildLevel(engine.scene(), meshes);
        engine.physics().Step(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_SwitchLevelOf4000Pieces)->Unit(benchmark::kMillisecond);

namespace {

// A dense level's objects as the physics world sees them: 1300 creatures (a controller carrying a static box),
// 400 of them stacked off the map where the level keeps what waits, 1300 objects' static boxes and 40 trigger
// volumes, spread over the 64 x 64 tiles.
void AddDenseLevelObjects(engine::Scene& scene) {
    engine::SceneObject& anchor = scene.CreateObject("ObjectMarker");
    const auto at = [](int i) { return glm::vec3((i % 64) * kTile + 0.6f, 0.3f, ((i * 7) / 64 % 64) * kTile + 0.6f); };
    for (int i = 0; i < 1300; ++i) {
        engine::SceneObject& creature = scene.CreateObject("creature", &anchor);
        creature.transform().position(i < 400 ? glm::vec3(99 * kTile, 0.3f, 99 * kTile) : at(3 * i));
        auto& controller = creature.AddComponent<engine::CharacterController>();
        controller.height(1.0f);
        controller.radius(0.3f);
        creature.AddComponent<engine::BoxCollider>().size({0.2f, 0.2f, 0.2f});
    }
    for (int i = 0; i < 1300; ++i) {
        engine::SceneObject& object = scene.CreateObject("object", &anchor);
        object.transform().position(at(3 * i + 1));
        object.AddComponent<engine::BoxCollider>().size({0.2f, 0.2f, 0.2f});
    }
    for (int i = 0; i < 40; ++i) {
        engine::SceneObject& volume = scene.CreateObject("volume", &anchor);
        volume.transform().position(at(97 * i + 2));
        auto& box = volume.AddComponent<engine::BoxCollider>();
        box.size({kTile, 2.0f, kTile});
        box.isTrigger(true);
    }
}

} // namespace

// The objects of a dense level's first visit joining the world over its pieces: the colliders that are not pieces.
static void BM_AddADenseLevelsObjectColliders(benchmark::State& state) {
    const auto meshes = LevelMeshes(4096);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        BuildLevel(engine->scene(), meshes);
        engine->physics().SyncTransforms();
        state.ResumeTiming();
        AddDenseLevelObjects(engine->scene());
        engine->physics().SyncTransforms();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 3940);
}
BENCHMARK(BM_AddADenseLevelsObjectColliders)->Unit(benchmark::kMillisecond);

// One fixed step with that level loaded and settled.
static void BM_FixedStepWithADenseLevelAndItsObjects(benchmark::State& state) {
    engine::Engine engine;
    BuildLevel(engine.scene(), LevelMeshes(4096));
    AddDenseLevelObjects(engine.scene());
    for (int i = 0; i < 10; ++i) {
        engine.physics().Step(0.02f);
    }
    for (auto _ : state) {
        engine.physics().Step(0.02f);
    }
}
BENCHMARK(BM_FixedStepWithADenseLevelAndItsObjects)->Unit(benchmark::kMicrosecond);
