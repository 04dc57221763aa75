/*
 * Checks that the walk surface built for level 0 of the sample game joins the start tile to the
 * level's creatures and to one distant room. The fixture points the shared model at the game
 * folder, and EnterLevel0 then builds the scene, switches level and runs frames until the static
 * NavMeshReady flag is true. One test opens the doors and asks the land surface for paths
 * directly. The other gives an agent a destination and measures where its body ends up.
 */
#include "EngineTest.h"
#include "core/GameModel.h"
#include "fixtures/SampleLevels.h"
#include "objects/DoorControl.h"
#include "objects/ObjectInteraction.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoaderInfo.h"
#include "world/TileMap.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

using namespace Hollowmark;
namespace sample = fixtures::sample;

class SampleGameNav : public EngineTest {
protected:
    SampleGameNav() { GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR; }

    // Level 0 entered at its start tile, with its surfaces built.
    GameWorldController& EnterLevel0() {
        GameScene::Build(Scene());
        Frames(1);
        GameWorldController& world = *GameWorldController::instance;
        // EXPECT is used here because the ASSERT macros return without a value, which does not
        // compile in a function that returns a reference.
        EXPECT_TRUE(world.SwitchLevel(0, sample::kStartTileX, sample::kStartTileY));
        // At most 40 rounds: each pushes the surfaces that are still updating and then runs a
        // frame. If the flag stays false, the loop still ends and the check after it reports the
        // failure.
        for (int i = 0; i < 40 && !GameWorldController::NavMeshReady; ++i) {
            for (int surface = 0; surface < 4; ++surface) {
                if (engine::NavMeshSurface* s = world.NavSurface(surface); s && s->updating()) {
                    s->StepUpdate(1e6); // the slices at once: the sanitizer build would take a minute of 2 ms slices
                }
            }
            Frames(1);
        }
        EXPECT_TRUE(GameWorldController::NavMeshReady);
        return world;
    }

    static glm::vec3 Start(const GameWorldController& world) {
        return world.CurrentTileMap()->getTileVector(sample::kStartTileX, sample::kStartTileY);
    }
};

TEST_F(SampleGameNav, everyCreatureOfLevel0StandsWhereTheLandSurfaceReachesItFromTheStartOnceTheDoorsAreOpen) {
    GameWorldController& world = EnterLevel0();
    // Closed doors carve the surfaces: with every door open, nothing but the level's own shape stands between.
    for (engine::Transform* child : world._ObjectMarker->transform().children()) {
        if (DoorControl* door = child->sceneObject().GetComponent<DoorControl>(); door && !door->state()) {
            door->UnlockDoor(false);
            door->OpenDoor(0.0f);
        }
    }
    // The opened doors get ten frames to take effect on the surfaces before the paths are asked
    // for.
    Frames(10, 0.1f);
    engine::NavMeshSurface* land = world.NavSurface(GameWorldController::NavLand);
    ASSERT_NE(land, nullptr);
    int creatures = 0;
    for (engine::Transform* child : world._ObjectMarker->transform().children()) {
        const ObjectInteraction* obj = child->sceneObject().GetComponent<ObjectInteraction>();
        // Item ids 64 to 127 are taken as creatures, so 63 and 128 are skipped. The null tests
        // come first because the id is read through both pointers.
        if (!obj || !obj->objectloaderinfo || obj->objectloaderinfo->item_id < 64 ||
            obj->objectloaderinfo->item_id > 127) {
            continue;
        }
        ++creatures;
        const glm::vec3 at = child->position();
        engine::NavMeshHit hit;
        EXPECT_TRUE(land->SamplePosition(at, hit, 0.6f)) << child->sceneObject().name();
        engine::NavMeshPath path;
        ASSERT_TRUE(land->CalculatePath(Start(world), hit.position, path)) << child->sceneObject().name();
        // The path's status is checked as well as the call's result, so a path that stops short of
        // the creature fails.
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << child->sceneObject().name();
    }
    // Without this count the test would pass if the loop had skipped every object.
    EXPECT_EQ(creatures, 3);
}

TEST_F(SampleGameNav, anAgentWalksFromTheStartTileToTheMountainmansDen) {
    GameWorldController& world = EnterLevel0();
    engine::SceneObject& body = Scene().CreateObject("Walker");
    body.transform().position(Start(world));
    auto& agent = body.AddComponent<engine::NavMeshAgent>();
    agent.surface = world.NavSurface(GameWorldController::NavLand);
    agent.speed = 4.0f;
    Frames(1);
    ASSERT_TRUE(agent.isOnNavMesh());
    const glm::vec3 den = world.CurrentTileMap()->getTileVector(32, 46);
    ASSERT_TRUE(agent.SetDestination(den));
    // The walk stops within 0.5 of the den or after 400 frames. The final check allows 0.6,
    // slightly more than the distance that ends the loop.
    for (int i = 0; i < 400 && glm::length(body.transform().position() - den) > 0.5f; ++i) {
        Frames(1);
    }
    EXPECT_EQ(agent.pathStatus(), engine::NavMeshPathStatus::PathComplete);
    EXPECT_LT(glm::length(body.transform().position() - den), 0.6f);
}
