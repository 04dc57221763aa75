/*
 * Tests a sprite door and a computer screen, both of which step through numbered frames over time.
 * Door tests click, toggle or open the door, advance the clock with Frames, and then read its
 * state, lock, colliders and current frame. Collider counts need a frame in between, because
 * destruction is deferred. The screen test registers its images first, so that each frame number
 * can be matched to a texture.
 */
#include "EngineTest.h"
#include "TestSupport.h"

#include "objects/ComputerScreen.h"
#include "objects/DoorControlVoltan.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureResources.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

using namespace Hollowmark;

namespace {

class VoltanDoorTest : public EngineTest {
protected:
    DoorControlVoltan& MakeDoor() {
        engine::SceneObject& door = Scene().CreateObject("door_010_011");
        // The sprite renderer sits on a child object, made before the control so that it is there
        // when the door starts.
        Scene().CreateObject("Sprite", &door).AddComponent<engine::SpriteRenderer>();
        auto& control = door.AddComponent<DoorControlVoltan>();
        // Set before the first frame, so the door already has its frame count when it starts.
        control.NoOfFrames = 5;
        Frames(1);
        return control;
    }
    // After the frame's deferred destroys.
    static size_t Boxes(DoorControlVoltan& door) {
        return door.sceneObject().GetComponents<engine::BoxCollider>().size();
    }
};

} // namespace

TEST_F(VoltanDoorTest, aClosedDoorHasOneThinColliderThatOpeningRemovesAndClosingPutsBack) {
    testing_support::LogCapture log;
    DoorControlVoltan& door = MakeDoor();
    ASSERT_NE(door.sc.get(), nullptr);
    ASSERT_NE(door.bc.get(), nullptr);
    EXPECT_EQ(door.bc->center(), glm::vec3(0.0f, 0.317f, 0.0f));
    EXPECT_EQ(door.bc->size(), glm::vec3(0.64f, 0.64f, 0.01f));
    door.OnMouseDown();
    Frames(1);
    EXPECT_TRUE(door.state);
    EXPECT_EQ(Boxes(door), 0u);
    EXPECT_TRUE(log.Contains("Move door to open position"));
    door.Activate();
    // Closing is followed by an explicit call for the collider, and the count must then be exactly
    // one.
    door.AddDoorCollision();
    Frames(1);
    EXPECT_FALSE(door.state);
    EXPECT_EQ(Boxes(door), 1u);
    EXPECT_TRUE(log.Contains("Move door to closed position"));
    // A busy door does not move.
    door.DoorBusy = true;
    door.Activate();
    EXPECT_FALSE(door.state);
}

TEST_F(VoltanDoorTest, aLockedDoorIgnoresClicksAndToggleDoorUnlocksAndOpensIt) {
    testing_support::LogCapture log;
    DoorControlVoltan& door = MakeDoor();
    door.LockDoor();
    door.OnMouseDown();
    EXPECT_FALSE(door.state);
    EXPECT_TRUE(log.Contains("door_010_011 is locked"));
    // Toggling works on a locked door: it unlocks and opens it, and a second toggle closes and
    // locks it again. ToggleLock changes the lock.
    door.ToggleDoor();
    EXPECT_TRUE(door.state);
    EXPECT_FALSE(door.locked);
    door.ToggleDoor();
    EXPECT_FALSE(door.state);
    EXPECT_TRUE(door.locked);
    door.ToggleLock();
    EXPECT_FALSE(door.locked);
}

TEST_F(VoltanDoorTest, theOpeningRoutineStepsThroughTheFramesOverItsTravelTime) {
    DoorControlVoltan& door = MakeDoor();
    door.OpenDoor();
    // The first frame is set at once, before any time passes. Five frames in 1 s give 0.2 s each,
    // so 0.3 s later the door is at frame 2.
    EXPECT_EQ(door.CurrentFrame, 1);
    Frames(3, 0.1f); // 0.3 s of 1: the frame time is 0.2 s
    EXPECT_EQ(door.CurrentFrame, 2);
    Frames(10, 0.1f);
    EXPECT_EQ(door.CurrentFrame, 5);
    door.CloseDoor();
    // Closing starts at frame 3 straight away and counts down until it rests at -1.
    EXPECT_EQ(door.CurrentFrame, 3);
    Frames(12, 0.1f);
    EXPECT_EQ(door.CurrentFrame, -1);
}

TEST_F(VoltanDoorTest, aComputerScreenRunsUpAndDownItsImages) {
    // The path number is 321 + ScreenStart + frame, so frame 1 with start 2 is 0324. Frames 0 to 3
    // need 0323 to 0326, all within this range.
    for (int n = 321; n <= 327; ++n) {
        engine::Resources::Register(fmt::format("Screen/{:04}", n), engine::Texture2D::Create(2, 2));
    }
    engine::SceneObject& monitor = Scene().CreateObject("Monitor");
    monitor.AddComponent<engine::MeshRenderer>().materials = {engine::Material::Create()};
    auto& screen = monitor.AddComponent<ComputerScreen>();
    screen.ScreenToDisplayOn = &monitor;
    screen.ScreenStart = 2;
    screen.NoOfFrames = 3;
    screen.animationFrameTime = 0.25f; // four frames of 1/16 s, exact in floats
    EXPECT_EQ(screen.ScreenPath(1), "Screen/0324");
    // A frame of zero length starts the screen without using up time, so the first change is due
    // at exactly 0.25.
    Frames(1, 0.0f);
    EXPECT_EQ(screen.NextFrame, 0.25f);
    const auto shown = [&] { return screen.myMat[0]->mainTexture; };
    EXPECT_EQ(shown(), engine::Resources::Texture("Screen/0323"));
    std::vector<int> frames;
    for (int i = 0; i < 8; ++i) {
        Frames(4, 0.0625f);
        frames.push_back(screen.CurrFrame);
    }
    // One entry per 0.25 s: the frames climb to 3, fall back to 0 and climb again. The run ends on
    // frame 2, which is image 0325.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 2, 1, 0, 1, 2}));
    EXPECT_EQ(shown(), engine::Resources::Texture("Screen/0325"));
}
