#include "world/GameWorldController.h"

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

namespace {

uint32_t LayerBit(const char* name) {
    const int layer = engine::Layers::NameToLayer(name);
    return layer >= 0 ? 1u << (layer & 31) : 0u;
}

} // namespace

engine::NavMeshSurface* GameWorldController::NavSurface(int index) const {
    const engine::Ref<engine::SceneObject>* holders[] = {&NavMeshLand, &NavMeshWater, &NavMeshLava, &NavMeshAir};
    if (index < 0 || index > 3 || !*holders[index]) {
        return nullptr;
    }
    return (*holders[index])->GetComponent<engine::NavMeshSurface>();
}

// Each habitat's triangles carry its index as their area, so the air surface (all of them) can be filtered by
// habitat too. Level pieces and generated object meshes count; the scenery (ceiling, pillars, door frames) does
// not, because the door frames' pieces close their doorways to the voxel build, so pillars are not cut out of the
// surface yet. The level pieces are boxes and wedges standing on the level's floor, so they are taken as solid
// columns under their floors (a piece without a floor, as a solid tile's walls, gives its faces); objects give
// their faces.
void GameWorldController::GatherNavSource(int index, engine::NavGeometry& out) const {
    out.Clear();
    auto gather = [&](uint32_t mask, uint8_t area) {
        if (LevelModel) {
            engine::GatherLayerColumns(*LevelModel, mask, area, out);
        }
        if (_ObjectMarker) {
            engine::GatherLayerTriangles(*_ObjectMarker, mask, area, out);
        }
    };
    const uint32_t land = LayerBit("MapMesh") | LayerBit("Ice");
    switch (index) {
    case NavLand:
        gather(land, NavLand);
        break;
    case NavWater:
        gather(LayerBit("Water"), NavWater);
        break;
    case NavLava:
        gather(LayerBit("Lava"), NavLava);
        break;
    case NavAir:
        gather(land, NavLand);
        gather(LayerBit("Water"), NavWater);
        gather(LayerBit("Lava"), NavLava);
        break;
    default:
        break;
    }
}

engine::Routine GameWorldController::GenerateNavmesh(engine::NavMeshSurface* surface, int index) {
    const engine::Ref<engine::NavMeshSurface> target = surface;
    engine::NavGeometry source;
    GatherNavSource(index, source);
    if (!target) {
        // A scene without this surface has nothing to wait for.
        NavMeshesReady[static_cast<size_t>(index)] = true;
        co_await engine::NextFrame{};
        co_return;
    }
    // The first build as well as later ones: a whole build of a large level would hold one frame for tens of
    // milliseconds, where the surface's slices keep each frame within its budget.
    target->BeginUpdate(source);
    while (target && target->updating()) {
        co_await engine::WaitForSeconds{0.1f};
    }
    NavMeshesReady[static_cast<size_t>(index)] = true;
    co_await engine::NextFrame{};
}

engine::Routine GameWorldController::UpdateNavMeshes() {
    NavMeshReady = false;
    NavMeshesReady = {};
    while (LoadingGame) {
        co_await engine::WaitForSeconds{0.1f};
    }
    co_await engine::WaitForSeconds{0.5f};
    for (int i = 0; i < 4; ++i) {
        navBuilds_[static_cast<size_t>(i)] = StartRoutine(GenerateNavmesh(NavSurface(i), i));
    }
    while (!(NavMeshesReady[0] && NavMeshesReady[1] && NavMeshesReady[2] && NavMeshesReady[3])) {
        co_await engine::WaitForSeconds{0.1f};
    }
    co_await engine::WaitForSeconds{1.5f};
    NavMeshReady = true;
    co_await engine::NextFrame{};
}

void GameWorldController::StopNavMeshRebuild() {
    if (navRebuild_) {
        StopRoutine(navRebuild_);
        navRebuild_ = {};
    }
    for (engine::RoutineHandle& build : navBuilds_) {
        if (build) {
            StopRoutine(build);
            build = {};
        }
    }
}

// Two rebuilds side by side would clear and set the same flags; the later level's is the one that counts.
void GameWorldController::StartNavMeshRebuild() {
    StopNavMeshRebuild();
    navRebuild_ = StartRoutine(UpdateNavMeshes());
}

void GameWorldController::RefreshNavMeshes() {
    for (int i = NavLand; i <= NavLava; ++i) {
        engine::RoutineHandle& build = navBuilds_[static_cast<size_t>(i)];
        if (build) {
            StopRoutine(build);
        }
        build = StartRoutine(GenerateNavmesh(NavSurface(i), i));
    }
}

} // namespace Hollowmark
