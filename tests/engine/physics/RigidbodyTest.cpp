/*
 * Runs bodies through simulated frames and checks where they end up, how fast they move and
 * whether they sleep. Most tests build a floor and crates, let them settle with Frames, change one
 * thing, run on and compare positions with values worked out by hand. A default frame holds five
 * steps of 0.02 s, while Frames(1, 0.02f) runs a single one, which tests use when a result depends
 * on the exact step. Several tests first make sure that a body sleeps, because waking it is what
 * they are about.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <glm/gtc/quaternion.hpp>

using namespace engine;
using namespace physics_test;

class PhysicsBody : public EngineTest {};

namespace {
// The crate is 0.5 high, so on a floor whose top is at 0 it rests at y = 0.25. Gravity and free
// rotation stay on unless a test changes them before its first frame.
SceneObject& Crate(engine::Scene& scene, const glm::vec3& position) {
    SceneObject& crate = scene.CreateObject("crate");
    crate.transform().position(position);
    crate.AddComponent<BoxCollider>().size({0.5f, 0.5f, 0.5f});
    crate.AddComponent<Rigidbody>();
    return crate;
}
} // namespace

TEST_F(PhysicsBody, aBodyFallsUnderGravityAndComesToRestOnTheFloor) {
    StaticMesh(Scene(), "floor", {0, 0, 0}, BoxMesh({0, -0.5f, 0}, {6, 1, 6}));
    SceneObject& ball = Scene().CreateObject("ball");
    ball.transform().position({0, 5, 0});
    ball.AddComponent<SphereCollider>().radius(0.5f);
    auto& rb = ball.AddComponent<Rigidbody>();

    Frames(5); // 25 steps of 0.02 s
    // Each step updates the velocity first and then moves by it, so the drop is g x dt x dt x (1 +
    // 2 + ... + 25), about 1.275. The continuous formula gives 1.226, which is outside the
    // tolerance.
    const float fallen = 9.81f * 0.02f * 0.02f * 25 * 26 / 2;
    EXPECT_NEAR(ball.transform().position().y, 5.0f - fallen, 0.02f);
    EXPECT_NEAR(rb.velocity.y, -9.81f * 0.5f, 0.05f);

    Frames(30);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(rb.velocity), 0.0f, 0.05f);

    // With gravity off and the ball at rest, nothing may move it after the teleport: neither
    // leftover speed nor a pull back to its old place.
    rb.useGravity = false;
    ball.transform().position({0, 3, 0}); // a teleport
    Frames(2);
    EXPECT_NEAR(ball.transform().position().y, 3.0f, 1e-4f);
}

TEST_F(PhysicsBody, aRestingBodyFallsWhenItsFloorGoes) {
    SceneObject& floor = StaticMesh(Scene(), "floor", {0, 0, 0}, BoxMesh({0, -0.5f, 0}, {6, 1, 6}));
    StaticMesh(Scene(), "cellar", {0, -3, 0}, BoxMesh({0, -0.5f, 0}, {6, 1, 6}));
    SceneObject& crate = Crate(Scene(), {0, 0.5f, 0});
    // Keeps the crate level, so its centre rests exactly half its height above whatever it lands
    // on.
    crate.GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    Frames(40);
    ASSERT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
    ASSERT_TRUE(crate.GetComponent<Rigidbody>()->IsSleeping()) << "at rest, as the case to guard";

    // Nothing touches the crate itself. The loss of its support has to wake it, or it would hang
    // in the air at 0.25.
    Destroy(floor);
    Frames(20);
    EXPECT_NEAR(crate.transform().position().y, -3.0f + 0.25f, 0.02f) << "down to the cellar";

    // A floor that rises carries the crate with it, even from sleep.
    SceneObject* cellar = Scene().Find("cellar");
    Frames(40);
    ASSERT_TRUE(crate.GetComponent<Rigidbody>()->IsSleeping());
    for (int i = 1; i <= 20; ++i) {
        // Rises by 0.05 in each single step, from -3 to -2. That is a tenth of the crate's height
        // at a time, so the crate is lifted and not passed through.
        cellar->transform().position({0, -3.0f + 0.05f * static_cast<float>(i), 0});
        Frames(1, 0.02f);
    }
    Frames(5);
    EXPECT_NEAR(crate.transform().position().y, -2.0f + 0.25f, 0.05f);
}

// A sleeping body that the steps pass by still answers whatever is asked of it next.
TEST_F(PhysicsBody, aSleepingBodyAnswersAVelocityAForceAMoveAndGravityTurnedOff) {
    StaticMesh(Scene(), "floor", {0, 0, 0}, BoxMesh({0, -0.5f, 0}, {40, 1, 40}));
    struct Case {
        const char* what;
        std::function<void(Rigidbody&)> ask;
        std::function<bool(const SceneObject&)> answered;
    };
    const Case cases[] = {
        {"velocity", [](Rigidbody& rb) { rb.velocity = {2, 0, 0}; },
         [](const SceneObject& o) { return o.transform().position().x > 0.15f; }},
        {"force", [](Rigidbody& rb) { rb.AddForce({0, 0, 400}); },
         [](const SceneObject& o) { return o.transform().position().z > 0.3f; }},
        {"move", [](Rigidbody& rb) { rb.MovePosition({0, 4, 0}); },
         [](const SceneObject& o) { return o.transform().position().y > 1.0f; }},
        {"settings", [](Rigidbody& rb) { rb.useGravity = false; rb.velocity = {0, 1, 0}; },
         [](const SceneObject& o) { return o.transform().position().y > 0.35f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& crate = Crate(Scene(), {0, 0.5f, 0});
        auto& rb = *crate.GetComponent<Rigidbody>();
        rb.constraints = RigidbodyConstraints::FreezeRotation;
        Frames(40);
        ASSERT_TRUE(rb.IsSleeping());
        Frames(5); // asleep for several steps: the ones that pass it by
        c.ask(rb);
        Frames(2);
        EXPECT_TRUE(c.answered(crate)) << crate.transform().position().x << " " << crate.transform().position().y
                                       << " " << crate.transform().position().z;
        // The next crate starts in the same place, so this one is removed and a frame is run to
        // carry that out.
        Destroy(crate);
        Frames(1);
    }
}

TEST_F(PhysicsBody, manyBodiesGoingAtOnceLeaveTheOthersMovingAndResting) {
    // A few, and enough that the half that stays is what its broadphase tree is built again from.
    for (const int count : {40, 160}) {
        SCOPED_TRACE(count);
        const int row = count <= 40 ? 8 : 16; // rows two apart, all on the floor
        // Lays the crates out in rows with staggered starting heights, so they do not all land
        // together. With rows of 8, crate 13 is at x = 5 x 2 - 7 = 3, y = 0.25 + 0.3 = 0.55 and z
        // = 2 - 4 = -2.
        const auto place = [row](int i) {
            return glm::vec3(static_cast<float>(i % row) * 2.0f - static_cast<float>(row - 1),
                             0.25f + 0.1f * static_cast<float>(i % 5), static_cast<float>(i / row) * 2.0f - 4.0f);
        };
        SceneObject& floor = StaticMesh(Scene(), "floor", {0, 0, 0}, BoxMesh({0, -0.5f, 0}, {40, 1, 40}));
        std::vector<SceneObject*> crates;
        for (int i = 0; i < count; ++i) {
            crates.push_back(&Crate(Scene(), place(i)));
        }
        Frames(2);
        // A level's objects go in one frame; the others are still in the world, moving and met.
        for (int i = 0; i < count; i += 2) {
            Destroy(*crates[static_cast<size_t>(i)]);
        }
        // Puts a survivor above the place that crate 0 is about to leave. It must fall all the way
        // to the floor there and not land on something already destroyed.
        crates[1]->transform().position({place(0).x, 3.0f, place(0).z});
        Frames(1);
        // The even half is gone and the floor has no body, so 20 or 80 bodies remain.
        EXPECT_EQ(Engine().physics().bodyCount(), static_cast<size_t>(count / 2));
        Frames(20);
        for (int i = 1; i < count; i += 2) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(crates[static_cast<size_t>(i)]->transform().position().y, 0.25f, 0.03f) << "fallen and resting";
        }
        RaycastHit hit;
        const glm::vec3 moved = crates[1]->transform().position();
        ASSERT_TRUE(Physics::Raycast({moved.x, 5.0f, moved.z}, {0, -1, 0}, hit));
        EXPECT_EQ(&hit.collider->sceneObject(), crates[1]);
        // Crate 2 went with the even ones and its neighbours are two units away, so the ray must
        // reach the floor.
        ASSERT_TRUE(Physics::Raycast({place(2).x, 5.0f, place(2).z}, {0, -1, 0}, hit)); // where crate 2 was
        EXPECT_EQ(hit.collider->sceneObject().name(), "floor");
        for (int i = 1; i < count; i += 2) {
            Destroy(*crates[static_cast<size_t>(i)]);
        }
        Destroy(floor);
        Frames(1);
    }
}

TEST_F(PhysicsBody, frozenAxesHold) {
    struct Case {
        const char* name;
        RigidbodyConstraints constraints;
        glm::vec3 velocity;
        glm::vec3 spin;
        glm::vec3 expectedMove; // 1 where the position may change
        // False means that the rotation is not checked, not that the body has to turn.
        bool rotationHeld;
    };
    // Gravity stays on in all rows. That is why y moves in the rotation row although its velocity
    // has no y part: 15 steps drop the crate by about 0.47.
    const Case cases[] = {
        {"position y", RigidbodyConstraints::FreezePositionY, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, false},
        {"position x and y",
         RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY,
         {2, 2, 2},
         {0, 0, 0},
         {0, 0, 1},
         false},
        {"rotation", RigidbodyConstraints::FreezeRotation, {1, 0, 0}, {3, 2, 1}, {1, 1, 0}, true},
        {"all", RigidbodyConstraints::FreezeAll, {1, 1, 1}, {3, 2, 1}, {0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& crate = Crate(Scene(), {0, 10, 0});
        // Starts turned, so a held rotation has to be this one and not merely the identity.
        crate.transform().eulerAngles({0, 30, 0});
        const glm::quat startRotation = crate.transform().rotation();
        auto& rb = *crate.GetComponent<Rigidbody>();
        rb.constraints = c.constraints;
        rb.velocity = c.velocity;
        rb.angularVelocity = c.spin;
        Frames(3);
        const glm::vec3 moved = crate.transform().position() - glm::vec3(0, 10, 0);
        for (int axis = 0; axis < 3; ++axis) {
            if (c.expectedMove[axis] == 0.0f) {
                // Compared exactly: a frozen axis may not drift even slightly, and a velocity set
                // along it must read back as zero.
                EXPECT_EQ(moved[axis], 0.0f) << "axis " << axis;
                EXPECT_EQ(rb.velocity[axis], 0.0f) << "axis " << axis;
            } else {
                EXPECT_GT(std::abs(moved[axis]), 0.1f) << "axis " << axis;
            }
        }
        if (c.rotationHeld) {
            // A quaternion and its negative are the same rotation, hence the absolute value.
            EXPECT_NEAR(std::abs(glm::dot(crate.transform().rotation(), startRotation)), 1.0f, 1e-6f);
        }
        DestroyImmediate(crate);
    }
}

TEST_F(PhysicsBody, forcesActOverOneStepAndImpulsesAtOnce) {
    SceneObject& crate = Crate(Scene(), {0, 0, 0});
    auto& rb = *crate.GetComponent<Rigidbody>();
    rb.useGravity = false;
    rb.mass = 2.0f;
    // Over one step this gives 10 / 2 x 0.02 = 0.1. The second step must add nothing, so the crate
    // covers 0.1 x 0.02 twice.
    rb.AddForce({0, 0, 10});
    EXPECT_EQ(rb.velocity, glm::vec3(0.0f)) << "a force waits for the step";
    Frames(1, 0.02f);
    EXPECT_NEAR(rb.velocity.z, 10.0f / 2.0f * 0.02f, 1e-5f);
    Frames(1, 0.02f);
    EXPECT_NEAR(rb.velocity.z, 0.1f, 1e-5f) << "and is spent";
    EXPECT_NEAR(crate.transform().position().z, 0.1f * 0.02f * 2, 1e-5f);

    // An impulse is divided by the mass and shows without a step: 0.1 + 1 / 2 = 0.6.
    rb.AddForce({0, 0, 1}, ForceMode::Impulse);
    EXPECT_NEAR(rb.velocity.z, 0.6f, 1e-5f);
    // Neither of these two modes divides by the mass of 2: the velocity rises by the full 1, and
    // the acceleration gives 3 x 0.02 = 0.06 over the step.
    rb.AddForce({1, 0, 0}, ForceMode::VelocityChange);
    rb.AddForce({0, 3, 0}, ForceMode::Acceleration);
    Frames(1, 0.02f);
    EXPECT_NEAR(rb.velocity.x, 1.0f, 1e-5f);
    EXPECT_NEAR(rb.velocity.y, 0.06f, 1e-5f);

    // The body still has speed from the pushes above, so holding still shows that it ignores that
    // as well as the new impulse.
    rb.isKinematic = true;
    rb.AddForce({0, 100, 0}, ForceMode::Impulse);
    const glm::vec3 before = crate.transform().position();
    Frames(3);
    EXPECT_EQ(crate.transform().position(), before) << "kinematic bodies ignore forces and velocity";
}

TEST_F(PhysicsBody, aKinematicBodyGlidesToItsTargetAndPushesBodiesAside) {
    StaticBox(Scene(), "floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& pusher = Crate(Scene(), {-2, 0.25f, 0});
    auto& kinematic = *pusher.GetComponent<Rigidbody>();
    kinematic.isKinematic = true;
    SceneObject& crate = Crate(Scene(), {0, 0.25f, 0});
    crate.GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    Frames(1);
    for (int i = 1; i <= 50; ++i) {
        // A new target 0.05 further on for each step ends at -2 + 50 x 0.05 = 0.5. The pusher's
        // front is then at 0.75, which puts the centre of a crate touching it at 1.
        kinematic.MovePosition({-2.0f + 0.05f * i, 0.25f, 0});
        Frames(1, 0.02f);
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(pusher.transform().position().y, 0.25f, 1e-4f) << "no gravity for kinematic bodies";
    EXPECT_GT(crate.transform().position().x, 0.9f) << "pushed ahead of the pusher";
}

TEST_F(PhysicsBody, aBodyFrozenInEveryAxisSleepsAtOnceAndWakesWhenUnfrozenOrHit) {
    StaticBox(Scene(), "floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& crate = Crate(Scene(), {0, 1, 0});
    auto& rb = *crate.GetComponent<Rigidbody>();
    rb.useGravity = false;
    // The crate hangs at y = 1 above the floor, so it can sleep here only because it is frozen and
    // not because it rests on something.
    rb.constraints = RigidbodyConstraints::FreezeAll;
    auto& log = crate.AddComponent<ContactLog>();
    Frames(1);
    EXPECT_TRUE(rb.IsSleeping()) << "no wait of stillness for a body that cannot move";

    // A ball thrown at it wakes it and it reports the hit; frozen, it holds its place.
    SceneObject& ball = Scene().CreateObject("ball");
    ball.transform().position({0, 1, 3});
    ball.AddComponent<SphereCollider>().radius(0.1f);
    auto& thrown = ball.AddComponent<Rigidbody>();
    thrown.useGravity = false;
    thrown.velocity = {0, 0, -4};
    // One second is enough: the ball meets the crate's face when its centre is at z = 0.25 + 0.1 =
    // 0.35, after 2.65 units at speed 4.
    Frames(10);
    EXPECT_EQ(log.collisions, 1);
    EXPECT_EQ(log.lastCollision.collider, ball.GetComponent<SphereCollider>());
    EXPECT_EQ(crate.transform().position(), glm::vec3(0, 1, 0));
    EXPECT_GT(ball.transform().position().z, 0.3f) << "stopped by it";
    DestroyImmediate(ball);
    Frames(1);
    EXPECT_TRUE(rb.IsSleeping());

    // Unfrozen by a rule while asleep: it falls.
    rb.useGravity = true;
    // Neither a hit nor a force comes with this, so the change of settings alone must wake the
    // crate. It drops 0.75 to the floor, and that landing is the second collision logged.
    rb.constraints = RigidbodyConstraints::FreezeRotation;
    Frames(10);
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
    EXPECT_EQ(log.collisions, 2) << "and lands";
}
