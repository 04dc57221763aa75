#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"

#include <gtest/gtest.h>

// A fresh engine, scene and clock for each test; statics reset when it ends.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { engine::Random::InitState(1234); }
    ~EngineTest() override {
        engine_.reset();
        engine::Statics::ResetAll();
    }
    // A new engine in the state the test began with, for a test that compares whole runs.
    void RestartEngine() {
        engine_.reset();
        engine::Statics::ResetAll();
        engine::Random::InitState(1234);
        engine_ = std::make_unique<engine::Engine>();
    }
    engine::Engine& Engine() { return *engine_; }
    engine::Scene& Scene() { return engine_->scene(); }
    void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            engine_->Tick(seconds);
        }
    }

private:
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
};
