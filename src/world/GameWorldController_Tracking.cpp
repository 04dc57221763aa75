/*
 * Follows the player across the tile grid, rebuilds the level's scene objects on request and looks
 * tiles up by name. Position tracking turns the player's world position into a tile, shares it
 * through the static visit fields of TileMap, and from it updates the automap and the player's
 * terrain. Rebuilding is driven by pending flags that other code sets and ReRender consumes. The
 * lookups search under LevelModel, so they depend on its children bearing the names GetTileName
 * builds.
 */
#include "world/GameWorldController.h"

#include "core/TerrainDatLoader.h"
#include "geometry/TileMapRenderer.h"
#include "hud/AutoMap.h"
#include "hud/WindowDetect.h"
#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "tools/IngameEditor.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <fmt/format.h>

namespace Hollowmark {

namespace {
// World units along one tile edge; dividing a position by it gives the tile index.
constexpr float kTileSize = 1.2f;
}

void GameWorldController::PositionDetect() {
    if (AtMainMenu || WindowDetect::InMap || (_RES != GAME_GKDEMO && _RES != GAME_GK1 && _RES != GAME_GK2)) {
        return;
    }
    // The controller's own Character takes precedence; the static instance is used only when that
    // is unset.
    GKCharacter* player = Character ? Character.get() : GKCharacter::Instance;
    if (!player) {
        return;
    }
    const glm::vec3 p = player->transform().position();
    // World x and z span the grid, so z becomes the tile's y. A position of 13.0 gives 10.83 and
    // so tile 10, while 77.0 gives tile 64, which is already off the grid.
    const int x = static_cast<int>(p.x / kTileSize);
    const int y = static_cast<int>(p.z / kTileSize);
    // Off the grid (no-clip, flying past the edge) nothing is marked and the last terrain stays; truncation puts
    // -1.1 on tile 0, so the sign is checked on the position itself.
    if (p.x < 0.0f || p.z < 0.0f || x > 63 || y > 63) {
        return;
    }
    TileMap::visitTileX = static_cast<int16_t>(x);
    TileMap::visitTileY = static_cast<int16_t>(y);
    // The visited fields still hold the tile from the last completed call, so the editor is told
    // only when the tile changes. Updating them before this test would stop the notifications.
    if (EditorMode && IngameEditor::FollowMeMode &&
        (TileMap::visitTileX != TileMap::visitedTileX || TileMap::visitTileY != TileMap::visitedTileY)) {
        IngameEditor::UpdateFollowMeMode(TileMap::visitTileX, TileMap::visitTileY);
    }
    TileMap* map = CurrentTileMap();
    AutoMap* automap = CurrentAutoMap();
    if (map && automap) {
        // Marks the player's tile and its eight neighbours on every call, clipped to the grid: in
        // corner 0,0 just four tiles are marked.
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const int tx = x + dx;
                const int ty = y + dy;
                if (tx >= 0 && tx <= 63 && ty >= 0 && ty <= 63) {
                    const TileInfo& t = map->Tiles[static_cast<size_t>(tx)][static_cast<size_t>(ty)];
                    automap->MarkTile(tx, ty, t.tileType, AutoMap::GetDisplayType(t));
                }
            }
        }
    }
    TileMap::visitedTileX = TileMap::visitTileX;
    TileMap::visitedTileY = TileMap::visitTileY;
    if (map) {
        // CurrentTerrain has to be set first, as the terrain type is looked up from it. Without a
        // map both keep their last values.
        player->CurrentTerrain = map->Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)].terrain();
        player->terrainType = TerrainDatLoader::getTerrain(player->CurrentTerrain);
    }
}

// WorldReRenderPending gates everything: an object or full request set without it waits until it
// is set too.
void GameWorldController::ReRender() {
    if (!WorldReRenderPending) {
        return;
    }
    TileMap* map = CurrentTileMap();
    ObjectLoader* list = CurrentObjectList();
    if (map && LevelModel && SceneryModel) {
        // The last argument is the inverse of FullReRender, so a full rebuild passes false.
        TileMapRenderer::GenerateLevelFromTileMap(*LevelModel, *SceneryModel, _RES, *map, list, !FullReRender);
    }
    if (ObjectReRenderPending) {
        ObjectReRenderPending = false;
        if (list) {
            ObjectLoader::RenderObjectList(*list, map, _ObjectMarker.get());
        }
    }
    // Cleared even if a missing map or model skipped the rebuild, so the request is not retried on
    // the next call.
    WorldReRenderPending = false;
    FullReRender = false;
    // In editor mode the editor's tile map is refreshed instead, and the navigation meshes are
    // left as they are.
    if (EditorMode) {
        if (IngameEditor::instance) {
            IngameEditor::instance->RefreshTileMap();
        }
        return;
    }
    RefreshNavMeshes();
}

// Coordinates are padded to two digits: 3, 12 with SURFACE_WALL gives "Wall_03_12". Any surface
// other than wall or ceiling gets the "Tile_" prefix.
std::string GameWorldController::GetTileName(int x, int y, int surface) {
    const char* prefix = "Tile_";
    if (surface == TileMap::SURFACE_CEIL) {
        prefix = "Ceiling_";
    } else if (surface == TileMap::SURFACE_WALL) {
        prefix = "Wall_";
    }
    return fmt::format("{}{:02}_{:02}", prefix, x, y);
}

// Returns null and logs the name when there is no controller, no level model or no such tile;
// FindTileByName returns null silently.
engine::SceneObject* GameWorldController::FindTile(int x, int y, int surface) {
    const std::string name = GetTileName(x, y, surface);
    engine::SceneObject* model = instance ? instance->LevelModel.get() : nullptr;
    engine::Transform* found = model ? model->transform().Find(name) : nullptr;
    if (!found) {
        engine::Log("Cannot find " + name);
        return nullptr;
    }
    return &found->sceneObject();
}

engine::SceneObject* GameWorldController::FindTileByName(const std::string& tileName) {
    engine::SceneObject* model = instance ? instance->LevelModel.get() : nullptr;
    engine::Transform* found = model ? model->transform().Find(tileName) : nullptr;
    return found ? &found->sceneObject() : nullptr;
}

void GameWorldController::UpdatePositions() {
    if (!_ObjectMarker) {
        return;
    }
    // Visits direct children of the marker only, and passes over those without an
    // ObjectInteraction.
    for (engine::Transform* child : _ObjectMarker->transform().children()) {
        if (ObjectInteraction* obj = child->sceneObject().GetComponent<ObjectInteraction>()) {
            obj->UpdatePosition();
        }
    }
}

} // namespace Hollowmark
