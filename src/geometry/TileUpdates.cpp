/*
 * Changes one tile of the current level in place: its record in the tile map is rewritten and, on
 * request, its scene pieces are thrown away and built again under the level model. The old pieces
 * have to go before the record changes, because the old tile type tells whether there is a wall
 * piece to remove. A new wall texture also reaches the side textures of the adjoining tiles, and
 * then the surrounding tiles are rebuilt as well. The drawing goes through TileMapRenderer, which
 * reads the tile's shape from the record.
 */
#include "geometry/TileContact.h"
#include "geometry/TileMapRenderer.h"
#include "world/GameWorldController.h"
#include "world/TileInfo.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

namespace Hollowmark {

namespace {

// TileMapSizeX and TileMapSizeY are the highest valid indices, not counts, so both ends are
// inclusive.
bool OnMap(int x, int y) {
    return x >= 0 && x <= TileMap::TileMapSizeX && y >= 0 && y <= TileMap::TileMapSizeY;
}

// Moved to the storage point and renamed first, so that nothing finds it under its old name, then gone at once.
void RemovePiece(engine::SceneObject& piece) {
    const GameWorldController* world = GameWorldController::instance;
    if (world && world->InventoryMarker) {
        piece.transform().position(world->InventoryMarker->transform().position());
    }
    piece.name(piece.name() + "_destroyed");
    engine::DestroyImmediate(piece);
}

// The dry pass with ceilings skipped, and for the GK games the water pass the full build also runs: a water
// tile's floor piece is built only there.
void Redraw(engine::SceneObject& model, TileMap& map, int x, int y) {
    TileInfo& t = map.Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)];
    TileMapRenderer::RenderTile(model, x, y, t, false, false, false, true);
    // Running both passes draws no box twice: the box builders return without a piece when the
    // pass does not match the tile's water state.
    if (GKClass::_RES != GKClass::GAME_VOLTAN) {
        TileMapRenderer::RenderTile(model, x, y, t, true, false, false, true);
    }
}

} // namespace

void TileMapRenderer::DestroyTile(int x, int y) {
    const TileMap* map = GKClass::CurrentTileMap();
    // Types 2 to 5 have a separate wall piece. Without a map or off its edge this is false, and
    // just the floor piece is looked up.
    const bool diagonal = map && OnMap(x, y) &&
                          map->Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)].tileType >= TILE_DIAG_SE &&
                          map->Tiles[static_cast<size_t>(x)][static_cast<size_t>(y)].tileType <= TILE_DIAG_NW;
    if (engine::SceneObject* piece = GameWorldController::FindTile(x, y, TileMap::SURFACE_FLOOR)) {
        RemovePiece(*piece);
    }
    if (diagonal) {
        if (engine::SceneObject* wall = GameWorldController::FindTile(x, y, TileMap::SURFACE_WALL)) {
            RemovePiece(*wall);
        }
    }
    TileContact::ClearKind(x, y);
}

void TileMapRenderer::UpdateTile(int TileX, int TileY, int16_t NewTileType, int16_t NewFloorHeight,
                                 int16_t NewFloorTexture, int16_t NewWallTexture, bool RenderImmediate) {
    TileMap* map = GKClass::CurrentTileMap();
    if (!map || !OnMap(TileX, TileY)) {
        engine::LogError(fmt::format("UpdateTile : tile ({}, {}) is not on the current level's map", TileX, TileY));
        return;
    }
    if (RenderImmediate) {
        DestroyTile(TileX, TileY);
    }
    TileInfo& t = map->Tiles[static_cast<size_t>(TileX)][static_cast<size_t>(TileY)];
    // Plane slopes are set to one step of steepness; for other types, valleys and ridges included,
    // the record keeps the value it had.
    if (NewTileType >= TILE_SLOPE_N && NewTileType <= TILE_SLOPE_W) {
        t.voltanSteep = 1;
    }
    t.tileType = NewTileType;
    t.floorHeight = NewFloorHeight;
    t.floorTexture(NewFloorTexture);

    // Compared before wallTexture is overwritten below, since the result also decides at the end
    // whether the neighbours are redrawn.
    const bool wallChanged = NewWallTexture != t.wallTexture;
    if (wallChanged) {
        if (t.tileType == TILE_SOLID) {
            t.North = t.South = t.East = t.West = NewWallTexture;
        }
        t.wallTexture = NewWallTexture;
        auto& tiles = map->Tiles;
        // Each neighbour stores the texture of the side that faces this tile: the one at TileY - 1
        // sees it to its north. A tile at TileY 0 has no such neighbour and the write is skipped.
        if (TileY > 0) {
            tiles[static_cast<size_t>(TileX)][static_cast<size_t>(TileY - 1)].North = NewWallTexture;
        }
        if (TileY < TileMap::TileMapSizeY) {
            tiles[static_cast<size_t>(TileX)][static_cast<size_t>(TileY + 1)].South = NewWallTexture;
        }
        if (TileX > 0) {
            tiles[static_cast<size_t>(TileX - 1)][static_cast<size_t>(TileY)].East = NewWallTexture;
        }
        if (TileX < TileMap::TileMapSizeX) {
            tiles[static_cast<size_t>(TileX + 1)][static_cast<size_t>(TileY)].West = NewWallTexture;
        }
    }
    if (!RenderImmediate) {
        return;
    }
    GameWorldController* world = GameWorldController::instance;
    engine::SceneObject* model = world ? world->LevelModel.get() : nullptr;
    if (!model) {
        engine::LogError("UpdateTile : the scene has no LevelModel to draw the tile under");
        return;
    }
    // The shape builders read this static for wall heights and ceilings, so it has to match the
    // map before Redraw.
    CEILING_HEIGHT = map->CEILING_HEIGHT;
    Redraw(*model, *map, TileX, TileY);
    if (!wallChanged) {
        return;
    }
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            const int x = TileX + i;
            const int y = TileY + j;
            // The centre is already drawn, and places off the map are skipped: a change at (0, 0)
            // rebuilds (0, 1), (1, 0) and (1, 1).
            if ((i != 0 || j != 0) && OnMap(x, y)) {
                DestroyTile(x, y);
                Redraw(*model, *map, x, y);
            }
        }
    }
}

} // namespace Hollowmark
