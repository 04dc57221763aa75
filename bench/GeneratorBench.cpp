// One level of the random level generator, from the seed to its tile map, as a level switch with the generator on
// makes it: the region tree, the caves' smoothing and fills, the combined cells and the 4096 tiles.
#include "tools/KelldeepGenerator.h"
#include "world/TileMap.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

void BM_GeneratedLevelWithTileMap(benchmark::State& state) {
    // The region lines go to a sink that keeps them, as the game's log file does, rather than to the terminal.
    size_t logged = 0;
    engine::SetLogHandler([&logged](engine::LogType, std::string_view line) { logged += line.size(); });
    {
        engine::Engine engine;
        auto& generator =
            engine.scene().CreateObject("KelldeepGenerator").AddComponent<Hollowmark::KelldeepGenerator>();
        const int seed = static_cast<int>(state.range(0));
        for (auto _ : state) {
            generator.GenerateLevel(seed);
            std::unique_ptr<Hollowmark::TileMap> map = generator.CreateTileMap(0);
            benchmark::DoNotOptimize(map.get());
            int open = 0;
            for (int x = 0; x <= 63; ++x) {
                for (int y = 0; y <= 63; ++y) {
                    open += map->Tiles[x][y].tileType == Hollowmark::TileMap::TILE_OPEN ? 1 : 0;
                }
            }
            if (open == 0 || map->Tiles[0][0].tileType != Hollowmark::TileMap::TILE_SOLID) {
                state.SkipWithError("the generated level has no floor or an open edge");
                break;
            }
        }
    }
    engine::SetLogHandler({});
    benchmark::DoNotOptimize(logged);
}
BENCHMARK(BM_GeneratedLevelWithTileMap)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

} // namespace
