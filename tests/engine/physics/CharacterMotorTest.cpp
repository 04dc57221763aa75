/*
 * Checks a CharacterMotor that steers a CharacterController on a wide floor. The fixture lets the
 * walker settle before a test starts; tests then set the motor's inputs or limits, or place the
 * body elsewhere, and run frames. They never call Move themselves, so what they read from Height,
 * Speed and grounded is the motor's own doing.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterMotor.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace physics_test;

namespace {

// A walker on a wide floor (top at y = 0), facing +z: capsule 1 high, radius 0.3, its origin in the middle.
class PhysicsMotor : public EngineTest {
protected:
    PhysicsMotor() {
        StaticBox(Scene(), "floor", {0, -0.5f, 0}, {40, 1, 40});
        SceneObject& body = Scene().CreateObject("walker");
        // Resting height is half the capsule plus the skin, 0.5 + 0.05 = 0.55; starting 0.01 above
        // it leaves a short drop that the frames below use up.
        body.transform().position({0, 0.56f, 0});
        controller = &body.AddComponent<CharacterController>();
        controller->height(1.0f);
        controller->radius(0.3f);
        controller->skinWidth = 0.05f;
        motor = &body.AddComponent<CharacterMotor>();
        motor->movement.maxForwardSpeed = 3.0f;
        motor->movement.maxSidewaysSpeed = 2.0f;
        motor->movement.maxBackwardsSpeed = 1.0f;
        Frames(20, 0.02f);
    }
    float Height() const { return controller->transform().position().y; }
    // Leaves out the vertical part, so falling or pressing on the floor does not count as walking
    // speed.
    float Speed() const { return glm::length(glm::vec2(motor->velocity().x, motor->velocity().z)); }

    CharacterController* controller;
    CharacterMotor* motor;
};

} // namespace

TEST_F(PhysicsMotor, walksOnTheFloorAtTheLimitOfEachDirection) {
    EXPECT_TRUE(motor->grounded());
    EXPECT_NEAR(Height(), 0.55f, 0.01f) << "resting on the floor, the skin under it";
    struct Case {
        glm::vec3 wanted;
        float speed;
    };
    // The request's length scales the limit: half a request forward gives 1.5 of 3. The walker is
    // not reset between cases, so the 25 frames must also turn it from the previous direction.
    for (const Case c : {Case{{0, 0, 1}, 3}, Case{{1, 0, 0}, 2}, Case{{0, 0, -1}, 1}, Case{{0, 0, 0.5f}, 1.5f},
                         Case{{0, 0.5f, 0}, 0}}) {
        motor->inputMoveDirection = c.wanted;
        Frames(25, 0.02f);
        EXPECT_NEAR(Speed(), c.speed, 0.05f) << c.wanted.x << " " << c.wanted.y << " " << c.wanted.z;
        EXPECT_TRUE(motor->grounded());
        EXPECT_NEAR(Height(), 0.55f, 0.01f) << "no climbing on the request's vertical part";
    }
}

TEST_F(PhysicsMotor, fallsUnderGravityNoFasterThanItsLimitAndLands) {
    motor->movement.maxFallSpeed = 5.0f;
    controller->transform().position({0, 20.0f, 0});
    Frames(10, 0.02f);
    EXPECT_FALSE(motor->grounded());
    EXPECT_NEAR(motor->velocity().y, -2.0f, 0.25f) << "gravity 10 for 0.2 s";
    // One second of fall in all: unlimited it would reach -10, so exactly -5 shows the limit at
    // work.
    Frames(40, 0.02f);
    EXPECT_NEAR(motor->velocity().y, -5.0f, 1e-3f);
    Frames(200, 0.02f);
    EXPECT_TRUE(motor->grounded());
    EXPECT_NEAR(Height(), 0.55f, 0.01f);
}

TEST_F(PhysicsMotor, aJumpRisesToItsBaseHeightAndAHeldRequestJumpsOnce) {
    motor->jumping.baseHeight = 0.2f;
    motor->jumping.extraHeight = 0.0f;
    motor->inputJump = true;
    float peak = Height();
    for (int i = 0; i < 60; ++i) {
        Frames(1, 0.02f);
        // The top falls between checks at the end of the run, so the height is sampled after each
        // frame.
        peak = std::max(peak, Height());
    }
    EXPECT_NEAR(peak - 0.55f, 0.2f, 0.03f);
    EXPECT_TRUE(motor->grounded());
    Frames(30, 0.02f);
    EXPECT_NEAR(Height(), 0.55f, 0.01f) << "still held: no second jump";

    motor->inputJump = false;
    motor->jumping.enabled = false;
    // A frame with the request released comes first, so that the next one is new and only the
    // disabled flag can hold it back.
    Frames(1, 0.02f);
    motor->inputJump = true;
    Frames(10, 0.02f);
    EXPECT_NEAR(Height(), 0.55f, 0.01f) << "jumping switched off";
}

TEST_F(PhysicsMotor, noClipTurnsCollisionsOffAndTheMotorStill) {
    motor->NoClipEnabled(true);
    EXPECT_FALSE(controller->detectCollisions());
    motor->inputMoveDirection = {0, 0, 1};
    // In these 0.2 s gravity of 10 would drop the body about 0.2, far beyond the tolerance of the
    // height check.
    Frames(10, 0.02f);
    EXPECT_EQ(motor->velocity(), glm::vec3(0.0f));
    EXPECT_NEAR(Height(), 0.55f, 0.01f) << "no gravity either: nothing would stop the fall";
    motor->NoClipEnabled(false);
    EXPECT_TRUE(controller->detectCollisions());
}

TEST_F(PhysicsMotor, groundTooSteepToStandOnSlidesTheBodyDown) {
    // A 60 degree ramp rising along +z from z = 1.
    StaticMesh(Scene(), "ramp", {0, 0, 1}, RampMesh(6.9f, 4.0f, 4.0f));
    // At z = 3 the ramp is 2 * 6.9 / 4 = 3.45 high and the capsule's bottom is at 4.1, so the body
    // starts just above the surface.
    controller->transform().position({0, 4.6f, 3.0f});
    Frames(100, 0.02f);
    EXPECT_LT(controller->transform().position().z, 1.2f) << "slid off the ramp";
}
