#include "core/CommonObjectDatLoader.h"
#include "core/GKClass.h"
#include "core/GameModel.h"
#include "core/ObjectDatLoader.h"
#include "core/ObjectPropLoader.h"
#include "core/TerrainDatLoader.h"
#include "fixtures/GameFolder.h"
#include "fixtures/SampleGame.h"

#include "engine/core/Statics.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Hollowmark;

// The four rule tables of the sample game, read from their files as the world controller's start-up reads them.
void BM_ReadAllFourTableFiles(benchmark::State& state) {
    fixtures::GameFolder folder;
    for (const auto& [path, bytes] : fixtures::SampleGameFiles()) {
        if (path.ends_with(".DAT")) {
            folder.Write(path, bytes);
        }
    }
    GameModel::CurrentModel().BasePath = folder.BasePath();
    GKClass::_RES = GKClass::GAME_GK1;
    for (auto _ : state) {
        ObjectDatLoader objDat;
        CommonObjectDatLoader common;
        ObjectPropLoader props;
        TerrainDatLoader terrain;
        benchmark::DoNotOptimize(objDat.critterStats[3].Level + common.properties.size() + props.properties.size() +
                                 terrain.Terrain[300]);
    }
    engine::Statics::ResetAll();
}
BENCHMARK(BM_ReadAllFourTableFiles)->Unit(benchmark::kMicrosecond);

} // namespace
