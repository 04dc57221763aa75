// Writes seed inputs for hm_fuzz_level_block from the level block writer: hm_fuzz_level_block_seeds DIR
#include "engine/core/Files.h"
#include "fixtures/LevelBlockBuilder.h"

#include <cstdio>
#include <string>
#include <vector>

using fixtures::LevelBlockBuilder;
using Bytes = std::vector<uint8_t>;

namespace {

// Builds the four-byte head the level block fuzzer splits on: game, level number, then the texture
// block's length, low byte first. That length is the only mark of where the level block begins, so
// it must match the texture bytes and fit in 16 bits. For "gk2-short" it is 3, stored as 3 and 0,
// and the level block starts at byte 7.
Bytes Seed(int game, int levelNo, const Bytes& texture, const Bytes& level) {
    Bytes seed{static_cast<uint8_t>(game), static_cast<uint8_t>(levelNo), static_cast<uint8_t>(texture.size()),
               static_cast<uint8_t>(texture.size() >> 8)};
    seed.insert(seed.end(), texture.begin(), texture.end());
    seed.insert(seed.end(), level.begin(), level.end());
    return seed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hm_fuzz_level_block_seeds DIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    if (!engine::files::MakeDirectories(dir)) {
        return 1;
    }
    // Seventy distinct entries, 0, 3, 6 up to 207, so that a mixed-up index shows as a different
    // value.
    std::vector<int> entries(70);
    for (int i = 0; i < 70; ++i) {
        entries[i] = i * 3;
    }
    const LevelBlockBuilder full = LevelBlockBuilder::FullLevel(11);
    LevelBlockBuilder chained;
    // Tile (20, 20) starts an object chain that never ends: record 300 points to 301 and 301 back
    // to 300. A reader that follows links until a zero would not stop on it.
    chained.SetTile(20, 20, {.type = 1, .firstObject = 300});
    chained.SetRecord(300, {.item_id = 389, .ypos = 7, .xpos = 7, .next = 301});
    chained.SetRecord(301, {.item_id = 320, .heading = 4, .next = 300});
    // 0xFFFF is the largest value 16 bits can hold.
    chained.SetFreeCounts(0xFFFF, 0xFFFF);

    const std::vector<std::pair<std::string, Bytes>> seeds = {
        {"gk0-full", Seed(0, 0, LevelBlockBuilder::TextureMapBlock(LevelBlockBuilder::Game::GK0, entries),
                          full.LevelBlock(LevelBlockBuilder::Game::GK0))},
        {"gk1-full", Seed(1, 3, LevelBlockBuilder::TextureMapBlock(LevelBlockBuilder::Game::GK1, entries),
                          full.LevelBlock(LevelBlockBuilder::Game::GK1))},
        {"gk2-full", Seed(2, 68, LevelBlockBuilder::TextureMapBlock(LevelBlockBuilder::Game::GK2, entries),
                          full.LevelBlock(LevelBlockBuilder::Game::GK2))},
        {"gk1-chained", Seed(1, 0, LevelBlockBuilder::TextureMapBlock(LevelBlockBuilder::Game::GK1, entries),
                             chained.LevelBlock(LevelBlockBuilder::Game::GK1))},
        {"gk2-short", Seed(2, 64, {1, 2, 3}, Bytes(5000, 0x5A))},
    };
    for (const auto& [name, bytes] : seeds) {
        if (!engine::files::WriteAllBytesAtomic(dir + name, bytes)) {
            return 1;
        }
    }
    return 0;
}
