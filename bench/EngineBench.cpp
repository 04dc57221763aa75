/*
 * Measures the engine loop's cost per object, using a component whose update is a single addition.
 */
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};
} // namespace

// One frame of the loop over 10,000 objects with one component each.
static void BM_EngineTick10kObjects(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 10000; ++i) {
        engine.scene().CreateObject("obj_" + std::to_string(i)).AddComponent<Spinner>();
    }
    // An untimed first frame keeps one-time start-up work for the 10,000 new components out of the
    // result.
    engine.Tick(0.016f);
    for (auto _ : state) {
        engine.Tick(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_EngineTick10kObjects)->Unit(benchmark::kMicrosecond);
