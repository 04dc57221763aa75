#pragma once

#include "core/GKEBase.h"
#include "tools/Region.h"
#include "world/TileMap.h"

#include <cstdint>
#include <memory>

namespace Hollowmark {

// The random level generator: grows a 64 by 64 level from a seed as a tree of regions (solid blocks, walled
// rooms, caves) and turns the combined cells into a tile map. The same seed gives the same cells.
class KelldeepGenerator : public GKEBase {
public:
    static KelldeepGenerator* instance;
    // The number of the next region; counts every region made since the start.
    static int RegionIndex;

    int Seed = 0;
    // The player's start tile on a generated level; set with the scene, never written here.
    int startX = 0;
    int startY = 0;
    // The combined cells of the last generation, 65 by 65; the level uses [0..63, 0..63].
    Region::CellGrid mappings;

    void Awake() override;
    void OnDestroy() override;

    void GenerateLevel(int levelseed);
    // A new tile map for level levelNo from the last generated cells.
    std::unique_ptr<TileMap> CreateTileMap(int16_t levelNo);
    // Every tile of `Tiles`, which belongs to `tm`, made anew from the last generated cells; then the wall faces.
    void RoomsToTileMap(TileMap& tm, TileMap::TileGrid& Tiles);
};

} // namespace Hollowmark
