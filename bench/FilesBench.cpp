/*
 * Times reading a whole 64 KiB file into memory, over and over from the same path, so repeats can
 * come from the system's file cache.
 */
#include "engine/core/Files.h"
#include "fixtures/GameFolder.h"

#include <benchmark/benchmark.h>

#include <vector>

static void BM_ReadAllBytes64KiB(benchmark::State& state) {
    fixtures::GameFolder folder;
    const std::vector<uint8_t> bytes(64 * 1024, 7);
    const std::string path = folder.Write("DATA/BLOCK.BIN", bytes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::files::ReadAllBytes(path));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadAllBytes64KiB);
