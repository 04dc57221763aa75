/*
 * Drives a capsule walker by direct Move calls and checks where it ends up, what ground or side
 * contact it reports, and how triggers, rays and rigidbodies meet it. Walker builds the capsule,
 * and Walk feeds it equal steps that press down while going forward. A test builds its geometry
 * first, moves the walker, then compares the transform with distances worked out from radius, skin
 * and step length. Ground state is read straight after a Move, while trigger callbacks, bounces
 * and sleep are read after Frames has run the world.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <cmath>
#include <vector>

using namespace engine;
using namespace physics_test;

class PhysicsController : public EngineTest {};

namespace {
// Walker puts the capsule's bottom at the transform (centre 0.9 minus half of 1.8), so on a floor
// with its top at 0 a grounded walker rests at y = kSkin.
constexpr float kSkin = 0.05f;

struct HitLog : Component, ControllerColliderHitReceiver {
    std::vector<std::string> names;
    std::vector<glm::vec3> normals;
    void OnControllerColliderHit(ControllerColliderHit& hit) override {
        names.push_back(hit.collider->sceneObject().name());
        normals.push_back(hit.normal);
    }
};

// A walker whose transform sits at its feet: capsule 1.8 high, radius 0.3, centre 0.9 up.
CharacterController& Walker(engine::Scene& scene, const glm::vec3& feet) {
    SceneObject& body = scene.CreateObject("walker");
    body.transform().position(feet);
    auto& cc = body.AddComponent<CharacterController>();
    cc.height(1.8f);
    cc.radius(0.3f);
    cc.center({0, 0.9f, 0});
    cc.skinWidth = kSkin;
    cc.stepOffset = 0.3f;
    return cc;
}

// Walks forward along +z at 1.5 m/s under gravity, one Move per 0.02 s frame.
void Walk(EngineTest& test, CharacterController& cc, int frames) {
    for (int i = 0; i < frames; ++i) {
        // The downward part keeps the walker pressed on the ground so that isGrounded holds after
        // the last step; the forward part is 0.03 m, so 100 frames make 3 m.
        cc.Move({0, -9.81f * 0.02f * 0.02f - 0.01f, 1.5f * 0.02f});
        (void)test;
    }
}
} // namespace

TEST_F(PhysicsController, standsOnTheFloorGroundedAndFallsWhenNothingIsBelow) {
    StaticBox(Scene(), "floor", {0, -0.5f, 0}, {4, 1, 4});
    CharacterController& cc = Walker(Scene(), {0, 0.5f, 0});
    EXPECT_FALSE(cc.isGrounded());
    // The floor's top is at y = 0, so a free move would end at -0.5; the floor cuts it short at
    // the skin.
    const CollisionFlags flags = cc.Move({0, -1.0f, 0});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.transform().position().y, kSkin, 0.005f) << "the skin keeps the capsule just off the floor";

    // Starting at rest, the push has no room to move the walker but must still count as ground
    // contact.
    cc.Move({0, -0.1f, 0});
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.transform().position().y, kSkin, 0.005f);

    // The floor reaches only to x = 2, so nothing is below here and the whole 0.1 is travelled,
    // from 1 to 0.9. The Move has to start from the position just written to the transform.
    cc.transform().position({10, 1, 0});
    EXPECT_FALSE(HasFlag(cc.Move({0, -0.1f, 0}), CollisionFlags::Below));
    EXPECT_FALSE(cc.isGrounded());
    EXPECT_NEAR(cc.transform().position().y, 0.9f, 1e-4f);
}

TEST_F(PhysicsController, stepsUpALedgeWithinTheStepOffsetButNotAWallAboveIt) {
    struct Case {
        float ledge;
        bool climbs;
    };
    // The step offset is 0.3, so the cases lie on both sides of it: 0.1 and 0.25 are climbed, 0.4
    // and 1.0 block.
    for (const Case c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.4f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.ledge);
        SceneObject& floor = StaticBox(Scene(), "floor", {0, -0.5f, 0}, {4, 1, 8});
        // The ledge is a mesh from z = 1 on, as level pieces are.
        SceneObject& ledge =
            StaticMesh(Scene(), "ledge", {0, 0, 0}, BoxMesh({0, c.ledge * 0.5f, 2.5f}, {4, c.ledge, 3}));
        CharacterController& cc = Walker(Scene(), {0, kSkin, -0.5f});
        auto& log = cc.sceneObject().AddComponent<HitLog>();
        Walk(*this, cc, 100); // 3 m forward
        const glm::vec3 feet = cc.transform().position();
        EXPECT_TRUE(cc.isGrounded());
        if (c.climbs) {
            EXPECT_NEAR(feet.y, c.ledge + kSkin, 0.01f);
            // From z = -0.5 the 3 m of walking end at 2.5, so climbing the ledge may cost no
            // forward distance.
            EXPECT_NEAR(feet.z, 2.5f, 0.01f);
        } else {
            EXPECT_NEAR(feet.y, kSkin, 0.01f);
            EXPECT_NEAR(feet.z, 1.0f - 0.3f - kSkin, 0.01f) << "stopped by the wall, the skin away";
            EXPECT_TRUE(HasFlag(cc.collisionFlags(), CollisionFlags::Sides));
            ASSERT_FALSE(log.names.empty());
            // The walker presses on the floor as well, so the ledge is looked for anywhere in the
            // log, not at a fixed place.
            EXPECT_NE(std::find(log.names.begin(), log.names.end(), "ledge"), log.names.end());
        }
        // The next case builds at the same spot, so this one's objects must be gone first. The
        // references cc, log, ledge and floor are dead after these calls.
        DestroyImmediate(cc.sceneObject());
        DestroyImmediate(ledge);
        DestroyImmediate(floor);
    }
}

TEST_F(PhysicsController, climbsSlopesUpToTheLimitAndSlidesAlongWalls) {
    struct Case {
        float degrees;
        bool climbs;
    };
    // Walker sets no slope limit, so these cases rest on the controller's default letting 40
    // degrees pass and refusing 60.
    for (const Case c : {Case{20.0f, true}, Case{40.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        // Height gained over the ramp's depth of 2: about 0.73 at 20 degrees, 1.68 at 40 and 3.46
        // at 60.
        const float rise = std::tan(glm::radians(c.degrees)) * 2.0f;
        SceneObject& floor = StaticBox(Scene(), "floor", {0, -0.5f, 0}, {4, 1, 8});
        SceneObject& ramp = StaticMesh(Scene(), "ramp", {0, 0, 0.5f}, RampMesh(rise, 2.0f, 4.0f));
        CharacterController& cc = Walker(Scene(), {0, kSkin, -0.5f});
        Walk(*this, cc, 50); // 1.5 m forward
        const glm::vec3 feet = cc.transform().position();
        if (c.climbs) {
            EXPECT_GT(feet.z, 0.9f);
            EXPECT_GT(feet.y, 0.1f);
            EXPECT_TRUE(cc.isGrounded());
        } else {
            EXPECT_LT(feet.y, 0.3f + kSkin) << "no higher than a step";
            EXPECT_LT(feet.z, 0.6f);
        }
        DestroyImmediate(cc.sceneObject());
        DestroyImmediate(ramp);
        DestroyImmediate(floor);
    }

    StaticBox(Scene(), "floor", {0, -0.5f, 0}, {8, 1, 8});
    StaticBox(Scene(), "wall", {0, 1, 1.5f}, {8, 2, 1});
    CharacterController& cc = Walker(Scene(), {0, kSkin, 0});
    for (int i = 0; i < 50; ++i) {
        // The wall's near face is at z = 1, so z stops at 1 - 0.3 - 0.05 = 0.65, while x still
        // gains 50 * 0.02 = 1.
        cc.Move({0.02f, -0.01f, 0.02f}); // into the wall at 45 degrees
    }
    const glm::vec3 feet = cc.transform().position();
    EXPECT_NEAR(feet.z, 1.0f - 0.3f - kSkin, 0.01f);
    EXPECT_NEAR(feet.x, 1.0f, 0.02f) << "the sideways part of the motion is kept";
}

TEST_F(PhysicsController, isMetByQueriesTriggersAndBodies) {
    StaticBox(Scene(), "floor", {0, -0.5f, 0}, {8, 1, 8});
    CharacterController& cc = Walker(Scene(), {0, 0.5f, 0});
    cc.Move({0, -1.0f, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &cc);
    EXPECT_NEAR(hit.point.y, 1.8f + kSkin, 2e-3f);

    SceneObject& zone = StaticBox(Scene(), "zone", {0, 1, 2}, {1, 1, 1});
    zone.GetComponent<BoxCollider>()->isTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    auto& walkerLog = cc.sceneObject().AddComponent<ContactLog>();
    for (int i = 0; i < 10; ++i) {
        // Ten moves of 0.2 bring the walker from z = 0 to 2, the middle of the zone, which begins
        // at 1.5. It stays inside, hence one enter and no exit.
        cc.Move({0, -0.01f, 0.2f});
        Frames(1, 0.02f);
    }
    EXPECT_EQ(zoneLog.enters, 1);
    EXPECT_EQ(walkerLog.enters, 1);
    EXPECT_EQ(zoneLog.exits, 0);

    // A ball thrown at the capsule bounces off it.
    SceneObject& ball = Scene().CreateObject("ball");
    ball.transform().position({0, 1, 5});
    ball.AddComponent<SphereCollider>().radius(0.1f);
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.useGravity = false;
    // The ball meets the capsule near z = 2 + 0.3 + 0.1 = 2.4, after about 0.65 s of the 1 s run.
    // It passes into the zone on the way, so the zone's counts are checked before it is thrown.
    rb.velocity = {0, 0, -4};
    auto& ballLog = ball.AddComponent<ContactLog>();
    Frames(10);
    EXPECT_EQ(ballLog.collisions, 1);
    EXPECT_EQ(ballLog.lastCollision.collider, &cc);
    EXPECT_GT(ball.transform().position().z, cc.transform().position().z + 0.3f);

    cc.detectCollisions(false);
    const glm::vec3 start = cc.transform().position();
    cc.Move({0, -2, 0});
    EXPECT_NEAR(cc.transform().position().y, start.y - 2.0f, 1e-4f) << "no collisions: through the floor";
}

TEST_F(PhysicsController, standingStillLetsTheBodiesItTouchSleepAndMovingWakesThem) {
    StaticBox(Scene(), "floor", {0, -0.5f, 0}, {8, 1, 8});
    CharacterController& cc = Walker(Scene(), {0, 0, 0});
    SceneObject& crate = Scene().CreateObject("crate");
    // The crate's near face is at 0.55 - 0.25 = 0.3, exactly the capsule's radius, and its bottom
    // is on the floor, so it has nowhere to fall and can come to rest.
    crate.transform().position({0, 0.25f, 0.55f}); // touching the capsule
    crate.AddComponent<BoxCollider>().size({0.5f, 0.5f, 0.5f});
    auto& rb = crate.AddComponent<Rigidbody>();
    rb.constraints = RigidbodyConstraints::FreezeRotation;
    Frames(40);
    EXPECT_TRUE(rb.IsSleeping());

    // A sideways move along the crate's face does not push it, so the waking must come from the
    // controller's motion itself.
    cc.Move({0.05f, -0.01f, 0});
    Frames(1, 0.02f);
    EXPECT_FALSE(rb.IsSleeping()) << "the controller moved along it";
}
