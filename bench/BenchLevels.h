#pragma once

#include "world/TileInfo.h"
#include "world/TileMap.h"

#include <memory>

namespace bench_levels {

// A dense GK1 level: no solid tile, every other shape in turn, heights from 0 to 30, one tile in seven water,
// every face shown and no runs, so each tile is its own piece.
inline std::unique_ptr<Hollowmark::TileMap> DenseLevel() {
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

} // namespace bench_levels
