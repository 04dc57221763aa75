/*
 * Times the decoding of a strings archive built in memory. LargeArchive fills a writer with
 * repeatable pseudo-random sentences and returns the coded bytes once, outside the timed loop; the
 * benchmark then loads that same image into one StringController each round.
 */
#include "core/StringController.h"
#include "fixtures/StringsPakWriter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// About 300 KB of coded text: game-like sentences over many blocks, as large as the games' archives.
std::vector<uint8_t> LargeArchive() {
    static const char* const words[] = {
        "you",   "see",    "a",      "the",   "of",    "and",    "door",  "key",   "is",     "locked", "sword",
        "torch", "potion", "rune",   "stone", "abyss", "level",  "mana",  "spell", "goblin", "troll",  "cannot",
        "that",  "there",  "your",   "with",  "fish",  "lever",  "chain", "it",    "to",     "in",     "bread",
        "ale",   "some",   "broken", "lit",   "gold",  "silver", "north", "south", "far",    "below",  "above"};
    // A fixed seed gives the same archive on each run, so timings compare. The unsigned product
    // wraps at 32 bits by design, and the shift drops the low bits, which repeat soonest in such a
    // generator.
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    fixtures::StringsPakWriter writer;
    for (int block = 1; block <= 40; ++block) {
        std::vector<std::string> strings(300);
        for (std::string& s : strings) {
            // From 2 to 15 words, so a string is never empty and s[0] below exists.
            const int count = 2 + static_cast<int>(next() % 14);
            for (int w = 0; w < count; ++w) {
                s += words[next() % std::size(words)];
                s += w + 1 < count ? " " : (next() % 3 == 0 ? "!" : ".");
            }
            if (next() % 4 == 0) {
                s[0] = static_cast<char>(s[0] - 'a' + 'A');
            }
        }
        writer.Add(block, std::move(strings));
    }
    return writer.Bytes();
}

void BM_DecodeEveryStringOf300KB(benchmark::State& state) {
    const std::vector<uint8_t> image = LargeArchive();
    Hollowmark::StringController sc;
    for (auto _ : state) {
        sc.LoadStringsPakBytes(image, "STRINGS.PAK"); // replaces the previous round's strings
        benchmark::DoNotOptimize(sc.GameStrings.size());
    }
    state.counters["archive_KB"] = static_cast<double>(image.size()) / 1024.0;
    state.counters["strings"] = static_cast<double>(sc.GameStrings.size());
    // Throughput counts the coded archive bytes, not the longer text they decode to.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(image.size()));
}
BENCHMARK(BM_DecodeEveryStringOf300KB)->Unit(benchmark::kMillisecond);

} // namespace
