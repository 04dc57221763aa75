// The automap readers and the level archive writers over arbitrary loaded archives.
// Input: byte 0 picks the game (odd: GK2), the rest is the loaded archive image.
#include "hud/AutoMap.h"
#include "world/LevArk.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

using Hollowmark::AutoMap;
using Hollowmark::GKClass;
using Hollowmark::LevArk;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const bool gk2 = (data[0] & 1) != 0;
    GKClass::_RES = gk2 ? GKClass::GAME_GK2 : GKClass::GAME_GK1;
    // The input itself: its buffer ends where the input does, so a read past it is caught.
    const std::span<const uint8_t> image(data + 1, size - 1);
    const int levels = gk2 ? 80 : 9;

    // The models are made once: every automap init starts from an unseen map, and level 0 (visited, an empty
    // model) is never changed by the writers.
    static const auto made = [] {
        std::vector<std::unique_ptr<AutoMap>> automaps(80);
        for (auto& automap : automaps) {
            automap = std::make_unique<AutoMap>();
        }
        return automaps;
    }();
    for (int level = 0; level < levels; ++level) {
        if (gk2) {
            made[level]->InitAutoMapGK2(level, image);
        } else {
            made[level]->InitAutoMapGK1(level, image);
        }
    }
    static const auto maps = [] {
        std::vector<std::unique_ptr<Hollowmark::TileMap>> made(80);
        made[0] = std::make_unique<Hollowmark::TileMap>(0);
        return made;
    }();
    static const auto lists = [] {
        std::vector<std::unique_ptr<Hollowmark::ObjectLoader>> made(80);
        made[0] = std::make_unique<Hollowmark::ObjectLoader>();
        return made;
    }();
    const auto count = static_cast<size_t>(levels);
    const LevArk::Levels store{std::span(maps).first(count), std::span(lists).first(count),
                               std::span(made).first(count)};
    // One image for every input: written anew each time, in room kept from the inputs before.
    static std::vector<uint8_t> out;
    if (gk2) {
        LevArk::LevArkBytesGK2(store, image, out);
    } else {
        LevArk::LevArkBytesGK1(store, image, out);
    }
    if (out.size() < static_cast<size_t>(gk2 ? LevArk::GK2_FIRST_BLOCK : LevArk::GK1_FIRST_BLOCK)) {
        std::abort();
    }
    // Every block is either rebuilt from the model or copied from inside the image, its room included.
    const size_t blocks = gk2 ? LevArk::GK2_BLOCKS : LevArk::GK1_BLOCKS_WRITTEN;
    if (out.size() > static_cast<size_t>(LevArk::GK2_FIRST_BLOCK) + blocks * (image.size() + 0x7C08 + 384 + 4096)) {
        std::abort();
    }
    // The notes go with the input that read them: memory an input leaves behind makes libFuzzer run it again to
    // look for a leak.
    for (int level = 0; level < levels; ++level) {
        std::vector<Hollowmark::MapNote>().swap(made[level]->MapNotes);
    }
    return 0;
}
