#include "core/DataLoader.h"
#include "fixtures/Lzss.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr size_t kLevelBlock = 32 * 1024;

// Stand-in for a level block: a 64 x 64 map of 4-byte tile words (rooms of one floor and wall kind, corridors,
// a few odd tiles), then object records that are mostly empty with scattered fields.
std::vector<uint8_t> LevelBlock() {
    std::vector<uint8_t> bytes(kLevelBlock, 0);
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525U + 1013904223U;
        return seed >> 16;
    };
    for (size_t tile = 0; tile < 64 * 64; ++tile) {
        const size_t x = tile % 64;
        const size_t y = tile / 64;
        const bool room = (x / 8 + y / 8) % 3 != 0;
        uint8_t* word = &bytes[tile * 4];
        word[0] = room ? static_cast<uint8_t>(1 + (x / 8) % 3) : 0;
        word[1] = room ? static_cast<uint8_t>(0x10 * ((y / 8) % 4)) : 0;
        if (next() % 11 == 0) {
            word[2] = static_cast<uint8_t>(next());
            word[3] = static_cast<uint8_t>(next() & 0x3F);
        }
    }
    for (size_t at = 64 * 64 * 4; at + 27 <= kLevelBlock; at += 27) {
        if (next() % 3 == 0) {
            for (size_t field = 0; field < 8; ++field) {
                bytes[at + next() % 27] = static_cast<uint8_t>(next());
            }
        }
    }
    return bytes;
}

void BM_UnpackGK2LevelBlock(benchmark::State& state) {
    const auto input = LevelBlock();
    const auto block = fixtures::LzssBlock(input);
    for (auto _ : state) {
        int64_t produced = 0;
        auto out = Hollowmark::DataLoader::unpackGK2(block, 0, produced);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
    state.counters["packed_ratio"] = static_cast<double>(block.size()) / static_cast<double>(input.size());
}
BENCHMARK(BM_UnpackGK2LevelBlock);

// The same output bytes copied into a freshly allocated buffer, for scale.
void BM_MemcpyLevelBlock(benchmark::State& state) {
    const auto input = LevelBlock();
    for (auto _ : state) {
        std::vector<uint8_t> out(input.size() + 100);
        std::memcpy(out.data(), input.data(), input.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}
BENCHMARK(BM_MemcpyLevelBlock);

} // namespace
