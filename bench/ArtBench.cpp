#include "core/CritLoader.h"
#include "core/CutsLoader.h"
#include "core/GKClass.h"
#include "core/GameModel.h"
#include "core/PaletteLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "fixtures/CritterWriter.h"
#include "fixtures/GameFolder.h"
#include "fixtures/SampleArt.h"
#include "fixtures/SampleFrames.h"
#include "world/GameWorldController.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

struct ArtFolder {
    fixtures::GameFolder folder;
    engine::Engine engine;

    ArtFolder() {
        Hollowmark::GKClass::_RES = Hollowmark::GKClass::GAME_GK1;
        Hollowmark::GameModel::CurrentModel().BasePath = folder.BasePath();
        folder.Write("DATA/PALS.DAT", fixtures::sample::PalsDat());
        auto& world = engine.scene().CreateObject("world").AddComponent<Hollowmark::GameWorldController>();
        world.palLoader = std::make_unique<Hollowmark::PaletteLoader>("DATA/PALS.DAT", -1);
    }
};

// Decoding a 320 x 200 cutscene of 64 frames (the sample's moon over the hills) into textures, file read
// included.
void BM_DecodeCutsceneOf64Frames(benchmark::State& state) {
    ArtFolder setup;
    setup.folder.Write("CUTS/CS000.N01", fixtures::sample::Cutscene(64));
    for (auto _ : state) {
        auto cuts = std::make_unique<Hollowmark::CutsLoader>("cs000.n01");
        benchmark::DoNotOptimize(cuts->ImageCache.back().get());
        state.PauseTiming(); // freeing the frames is no part of decoding them
        cuts.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_DecodeCutsceneOf64Frames)->Unit(benchmark::kMillisecond);

// Loading the animation sets of eight creature kinds, each with two page files of 24 and 13 frames (the sample's
// beast and humanoid pages in turn), as a level with eight kinds of creature does.
void BM_LoadCritterPagesOfEightKinds(benchmark::State& state) {
    ArtFolder setup;
    std::map<std::string, std::vector<uint8_t>> sample;
    for (auto& [path, bytes] : fixtures::sample::Critters()) {
        sample[path] = bytes;
    }
    fixtures::CritterKinds kinds;
    for (int k = 0; k < 8; ++k) {
        kinds.push_back({static_cast<uint8_t>(k), 0});
        for (int page = 0; page < 2; ++page) {
            const auto& bytes = sample.at("CRIT/" + fixtures::Gk1PageName(k % 2, page));
            setup.folder.Write("CRIT/" + fixtures::Gk1PageName(k, page), bytes);
        }
    }
    setup.folder.Write("CRIT/ASSOC.ANM", fixtures::AssocAnm(kinds));
    for (auto _ : state) {
        for (int k = 0; k < 8; ++k) {
            Hollowmark::CritLoader set(k);
            benchmark::DoNotOptimize(set.critter.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_LoadCritterPagesOfEightKinds)->Unit(benchmark::kMillisecond);

} // namespace
