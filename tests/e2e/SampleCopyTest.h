#pragma once

// The game scene on a copy of the sample game (so that saves and edits leave the build's copy alone), entered at
// level 0's start tile as a new game does, without the navigation build.
#include "EngineTest.h"
#include "core/GameModel.h"
#include "fixtures/GameFolder.h"
#include "fixtures/SampleLevels.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class SampleCopyTest : public EngineTest {
protected:
    explicit SampleCopyTest(const std::string& prefix) : copy(prefix) {}

    // `beforeSwitch` runs just before the level switch (for flags the switch reads).
    template <class F = void (*)()>
    void EnterLevel0(F beforeSwitch = [] {}) {
        using namespace Hollowmark;
        std::filesystem::copy(HM_SAMPLE_GAME_DIR, copy.Path(), std::filesystem::copy_options::recursive);
        GameModel::CurrentModel().BasePath = copy.Path();
        GameScene::Build(Scene());
        Frames(1);
        world = GameWorldController::instance;
        ASSERT_NE(world, nullptr);
        world->AtMainMenu = false;
        world->bGenNavMeshes = false;
        ASSERT_TRUE(world->InitBGlobals(0)); // what a new game does
        beforeSwitch();
        ASSERT_TRUE(world->SwitchLevel(0, fixtures::sample::kStartTileX, fixtures::sample::kStartTileY));
    }

    fixtures::TempFolder copy;
    Hollowmark::GameWorldController* world = nullptr;
};
