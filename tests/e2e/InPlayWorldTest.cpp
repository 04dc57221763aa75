// The world as the player meets it on the sample's level 0, clicked with the free pointer: the volcano window
// looked at shows the volcano, the portcullis's bars answer the use ray for their door, a door closes the
// navigation paths through its doorway until it opens, and a press on a collider reaches its components.
#include "InPlay.h"

#include "core/CutsLoader.h"
#include "cutscenes/CutsAnimator.h"
#include "fixtures/SampleLevels.h"
#include "hud/GKHUD.h"
#include "hud/HudAnimation.h"
#include "hud/ScrollController.h"
#include "objects/DoorControl.h"
#include "player/Character.h"
#include "player/GKCharacter.h"
#include "world/GameWorldController.h"

#include "engine/input/KeyCode.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {
// Counts the pointer presses that reach its object's collider.
struct PressCounter : engine::Component {
    int presses = 0;
    void OnMouseDown() override { ++presses; }
};

class InPlayWorld : public InPlay {
protected:
    // Play on level 0 at that tile, the pointer free (mouse look off).
    void At(int tileX, int tileY) {
        ASSERT_NO_FATAL_FAILURE(QuickStart());
        ASSERT_TRUE(GameWorldController::instance->SwitchLevel(0, tileX, tileY));
        Step(5);
        Key('e');
        ASSERT_FALSE(GKCharacter::Instance->MouseLookEnabled);
    }
    // A click on a point of the world where it shows on screen, then the click cool-down.
    void ClickOn(const glm::vec3& world) {
        ClickAt(ScreenPointOf(world));
        Step(60);
    }
};
} // namespace

TEST_F(InPlayWorld, theVolcanoWindowLookedAtTellsItsTextureAndShowsTheVolcano) {
    At(32, 8); // in the corridor north of the start room, facing north
    Key(engine::KeyCode::F1 + 3); // the look mode's key
    ASSERT_EQ(Character::InteractionMode, Character::InteractionModeLook);
    ScrollController& scroll = *GKHUD::instance->MessageScroll;
    scroll.Clear();
    // The corridor's west wall beside that tile.
    ClickOn({sample::kVolcanoWindowX * 1.2f, sample::kStartHeight * 0.15f + 1.0f,
             sample::kVolcanoWindowY * 1.2f + 0.6f});
    EXPECT_NE(scroll.output().find("You see"), std::string::npos) << scroll.output();
    HudAnimation& small = *GKHUD::instance->CutScenesSmall;
    ASSERT_TRUE(small.anim);
    EXPECT_EQ(small.anim->SetAnimation, "VolcanoWindow_0");
    ASSERT_TRUE(small.anim->cuts && !small.anim->cuts->ImageCache.empty()) << "the view's pictures";
    EXPECT_TRUE(Picture("inplay_volcano_window"));
}

TEST_F(InPlayWorld, aClickOnThePortcullisBarsUsesItsDoor) {
    At(sample::kPortcullisX, sample::kPortcullisY - 1);
    ASSERT_EQ(Character::InteractionMode, Character::InteractionModeUse);
    engine::SceneObject* gate = DoorControl::findDoor(sample::kPortcullisX, sample::kPortcullisY);
    engine::SceneObject* bars = Named("Portcullis_bars");
    ASSERT_TRUE(gate && bars);
    ScrollController& scroll = *GKHUD::instance->MessageScroll;
    scroll.Clear();
    ClickOn(bars->transform().TransformPoint({-0.4f, 0.0f, 0.75f})); // on the upper cross bar
    const bool opened = gate->GetComponent<DoorControl>()->state();
    EXPECT_TRUE(opened || scroll.output().find("locked") != std::string::npos)
        << "the door answered: " << scroll.output();
}

TEST_F(InPlayWorld, aClosedDoorTurnsPathsAwayAndLetsThemThroughOnceOpened) {
    At(32, 5); // two tiles south of the start room's north door, facing it
    GameWorldController& world = *GameWorldController::instance;
    // The level's navigation surfaces are built in slices, a few milliseconds a frame.
    ASSERT_TRUE(StepUntil(900 * kFrame, [&] { return world.NavMeshReady; }));
    Step(30);
    auto& land = *world.NavMeshLand->GetComponent<engine::NavMeshSurface>();
    const float floor = sample::kStartHeight * 0.15f;
    const glm::vec3 room{32 * 1.2f + 0.6f, floor, 4 * 1.2f + 0.6f};
    const glm::vec3 corridor{32 * 1.2f + 0.6f, floor, 10 * 1.2f + 0.6f};
    engine::NavMeshPath path;
    land.CalculatePath(room, corridor, path);
    EXPECT_NE(path.status, engine::NavMeshPathStatus::PathComplete) << "the closed door stands in the way";

    engine::SceneObject* door = DoorControl::findDoor(32, 7);
    ASSERT_NE(door, nullptr);
    HoldKey('w', 12); // within reach of it
    ClickOn(door->transform().position() + glm::vec3(0.4f, 0.55f, 0.0f)); // use mode: the middle of the leaf
    ASSERT_TRUE(door->GetComponent<DoorControl>()->state()) << "the door opened";
    for (int i = 0; i < 200 && (land.updating() || path.status != engine::NavMeshPathStatus::PathComplete); ++i) {
        Step();
        land.CalculatePath(room, corridor, path);
    }
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << "through the open doorway";
}

TEST_F(InPlayWorld, aPressOnAColliderReachesItsComponentsOnMouseDown) {
    At(32, 5);
    engine::SceneObject* door = DoorControl::findDoor(32, 7);
    ASSERT_NE(door, nullptr);
    auto& counter = door->AddComponent<PressCounter>();
    HoldKey('w', 12);
    ClickOn(door->transform().position() + glm::vec3(0.4f, 0.55f, 0.0f));
    EXPECT_EQ(counter.presses, 1) << "as the Voltan doors are opened";
    ClickOn(door->transform().position() + glm::vec3(0.4f, 1.6f, 0.0f)); // the wall above the doorway
    EXPECT_EQ(counter.presses, 1) << "a press beside the door misses it";
}
