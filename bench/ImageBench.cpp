/*
 * Times the image-set path at two depths over the same generated 4-bit frames. One benchmark goes
 * through a temporary game folder, with palettes, auxiliary palettes and an image set on disk and
 * a world controller holding the palette loader, and loads every image. The other builds a
 * one-image set in memory, unpacks its nibbles once and times only the decode call.
 */
#include "core/GKClass.h"
#include "core/GRLoader.h"
#include "core/GameModel.h"
#include "core/PaletteLoader.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "fixtures/GameFolder.h"
#include "fixtures/ImageSetWriter.h"
#include "fixtures/PaletteWriter.h"
#include "world/GameWorldController.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int kImages = 256;
constexpr int kSide = 32;

// A sprite-like frame: a transparent surround, a disc of long runs with short literal stretches in it.
std::vector<uint8_t> Frame(int seed) {
    std::vector<uint8_t> units(kSide * kSide, 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - 16, dy = y - 16;
            if (dx * dx + dy * dy < 14 * 14) {
                const bool detail = (x + y + seed) % 11 < 3;
                // Both branches yield 1 to 15, so 0 stays unique to the surround. With seed 3, row
                // 16 starts at x = 3 with 11, 3, 10 (detail), then eight 7s, since the plain value
                // depends on y alone.
                units[static_cast<size_t>(y * kSide + x)] =
                    static_cast<uint8_t>(detail ? 1 + (x * 7 + y + seed) % 15 : 1 + (y / 5 + seed) % 15);
            }
        }
    }
    return units;
}

// Members are destroyed in reverse order, so the engine and its scene go before the folder whose
// files they were set up from.
struct ImageSetFolder {
    fixtures::GameFolder folder;
    engine::Engine engine;

    ImageSetFolder() {
        Hollowmark::GameModel::CurrentModel().BasePath = folder.BasePath();
        folder.Write("DATA/PALS.DAT", fixtures::StandardPalsDat());
        std::array<fixtures::AuxGroup, 8> groups{};
        for (size_t g = 0; g < groups.size(); ++g) {
            for (size_t u = 0; u < 16; ++u) {
                // Group g holds the 16 consecutive values from g * 16, so the highest is 7 * 16 +
                // 15 = 127 and fits a byte.
                groups[g][u] = static_cast<uint8_t>(g * 16 + u);
            }
        }
        folder.Write("DATA/ALLPALS.DAT", fixtures::AuxPalFile(groups));
        fixtures::ImageSetWriter set;
        for (int i = 0; i < kImages; ++i) {
            // The third argument cycles through the eight groups written above: image 9 gets 1.
            set.AddRle4(kSide, kSide, i % 8, Frame(i));
        }
        folder.Write("DATA/OBJECTS.GR", set.Bytes());
        auto& world = engine.scene().CreateObject("world").AddComponent<Hollowmark::GameWorldController>();
        world.palLoader = std::make_unique<Hollowmark::PaletteLoader>("DATA/PALS.DAT", -1);
    }
};

// Reading the set and decoding all of its 256 run-length coded 32 x 32 frames into textures.
void BM_DecodeImageSetOf256RleFrames(benchmark::State& state) {
    ImageSetFolder setup;
    for (auto _ : state) {
        // Built inside the timed loop, so each iteration pays for a fresh loader too.
        Hollowmark::GRLoader set(Hollowmark::GRLoader::OBJECTS_GR);
        for (int i = 0; i < kImages; ++i) {
            benchmark::DoNotOptimize(set.LoadImageAt(i).get());
        }
    }
    state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_DecodeImageSetOf256RleFrames)->Unit(benchmark::kMillisecond);

// The run-length decoder alone on one frame's units.
void BM_DecodeRleFrame(benchmark::State& state) {
    const auto frame = Frame(3);
    fixtures::ImageSetWriter set;
    set.AddRle4(kSide, kSide, 0, frame);
    const auto bytes = set.Bytes();
    const size_t record = set.OffsetOf(0);
    // The record's length is stored low byte first in bytes 4 and 5, and its data starts at byte
    // 6: 0x2C, 0x01 gives 300.
    const int64_t datalen = bytes[record + 4] | (bytes[record + 5] << 8);
    std::vector<uint8_t> nibbles(static_cast<size_t>(2 * datalen + 10));
    Hollowmark::GRLoader::copyNibbles(bytes, nibbles, datalen, static_cast<int64_t>(record) + 6);
    std::array<int, 16> aux{};
    for (int u = 0; u < 16; ++u) {
        // An identity table, so this benchmark needs no palette files.
        aux[static_cast<size_t>(u)] = u;
    }
    for (auto _ : state) {
        auto pixels = Hollowmark::GRLoader::DecodeRLEBitmap(nibbles, datalen, kSide, kSide, 4, aux);
        benchmark::DoNotOptimize(pixels.data());
    }
    // Items here are pixels, 1024 per iteration, whereas the image-set benchmark counts images.
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_DecodeRleFrame);

} // namespace
