/*
 * Checks which trigger and collision callbacks reach the components of two colliders that meet,
 * how often, and with what contact data. Tests place static boxes or meshes, send a Ball, a crate
 * or a controller's box through them, and read the counts that ContactLog keeps. Frames advances
 * 0.1 s unless told otherwise, so positions follow from speed times frames, and the counts are
 * compared just before, during or after an overlap. The later tests repeat this with many objects
 * in one place or joining together, and check queries against the same world.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <string>
#include <vector>

using namespace engine;
using namespace physics_test;

class PhysicsContact : public EngineTest {};

namespace {
// A ball moving through the world at a steady speed, untouched by gravity.
SceneObject& Ball(engine::Scene& scene, const glm::vec3& position, const glm::vec3& velocity) {
    SceneObject& ball = scene.CreateObject("ball");
    ball.transform().position(position);
    ball.AddComponent<SphereCollider>().radius(0.25f);
    auto& rb = ball.AddComponent<Rigidbody>();
    // With gravity off the position can be worked out as start plus velocity times time, which the
    // tests rely on; one that needs a fall turns it on again.
    rb.useGravity = false;
    rb.velocity = velocity;
    return ball;
}
} // namespace

TEST_F(PhysicsContact, aBodyPassingThroughATriggerEntersAndLeavesOnceForEveryComponentOfBoth) {
    SceneObject& zone = StaticBox(Scene(), "zone", {0, 0, 0}, {2, 2, 2});
    auto& zoneCollider = *zone.GetComponent<BoxCollider>();
    zoneCollider.isTrigger(true);
    auto& first = zone.AddComponent<ContactLog>();
    // Two logs on one object show that the callback goes to each component, not just to the first
    // found.
    auto& second = zone.AddComponent<ContactLog>();
    SceneObject& ball = Ball(Scene(), {0, 0, -3}, {0, 0, 5});
    auto& ballLog = ball.AddComponent<ContactLog>();

    Frames(3); // 0.3 s: the ball's front reaches z = -1.25, still outside
    EXPECT_EQ(first.enters, 0);
    // The centre is now at z = -1 and the front at -0.75, past the zone's face at -1.
    Frames(1);
    EXPECT_EQ(first.enters, 1);
    EXPECT_EQ(first.lastOther, ball.GetComponent<SphereCollider>());
    EXPECT_EQ(ballLog.enters, 1);
    EXPECT_EQ(ballLog.lastOther, &zoneCollider);
    EXPECT_EQ(first.exits, 0);
    EXPECT_NEAR(ball.transform().position().z, -1.0f, 0.01f) << "a trigger stops nothing";

    // Another second carries the ball to z = 4, well clear of the zone's far face at 1, so the
    // exit must have come.
    Frames(10);
    for (auto* log : {&first, &second, &ballLog}) {
        EXPECT_EQ(log->enters, 1);
        EXPECT_EQ(log->exits, 1);
        EXPECT_EQ(log->collisions, 0);
    }
}

TEST_F(PhysicsContact, triggersNeedSomethingThatMovesAndLayersThatMeet) {
    SceneObject& zone = StaticBox(Scene(), "zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->isTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    StaticBox(Scene(), "floor", {0, -1, 0}, {4, 1, 4}); // overlaps the zone but never moves

    SceneObject& ghost = Ball(Scene(), {2, 0, 0}, {-5, 0, 0});
    ghost.layer(10);
    zone.layer(11);
    // Set before the first frame, so the pair has never been reported when the ball goes in. The
    // query below swaps the layers to show that their order does not matter.
    Physics::IgnoreLayerCollision(10, 11);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 10));
    Frames(3);
    EXPECT_EQ(zoneLog.enters, 0);
    EXPECT_NEAR(ghost.transform().position().x, 0.5f, 0.01f) << "inside the zone, unreported";

    // The ball is already inside when the layers may meet again; the enter must come all the same,
    // without a fresh crossing of the border.
    Physics::IgnoreLayerCollision(10, 11, false);
    Frames(1);
    EXPECT_EQ(zoneLog.enters, 1) << "the ball, not the resting floor";
    EXPECT_EQ(zoneLog.lastOther->sceneObject().name(), "ball");
}

TEST_F(PhysicsContact, aFallingBodyReportsItsFirstContactWithTheFloorToBoth) {
    for (bool mesh : {false, true}) {
        SCOPED_TRACE(mesh ? "mesh floor" : "box floor");
        // The mesh is built half a unit below its origin while the box object is itself placed
        // there, so both floors have their top at y = 0 and share the expected values.
        SceneObject& floor = mesh ? StaticMesh(Scene(), "floor", {0, 0, 0}, BoxMesh({0, -0.5f, 0}, {6, 1, 6}))
                                  : StaticBox(Scene(), "floor", {0, -0.5f, 0}, {6, 1, 6});
        auto& floorLog = floor.AddComponent<ContactLog>();
        SceneObject& crate = Scene().CreateObject("crate");
        crate.transform().position({1, 1, 0});
        crate.AddComponent<BoxCollider>().size({0.5f, 0.5f, 0.5f});
        crate.AddComponent<Rigidbody>().constraints = RigidbodyConstraints::FreezeRotation;
        auto& crateLog = crate.AddComponent<ContactLog>();

        // The crate's bottom starts at 0.75 and lands after about 0.4 s, so most of these 3 s are
        // spent at rest, where a repeated report would show.
        Frames(30);
        // Asserted, not just expected, because the checks below read lastCollision, which is
        // filled only by a callback.
        ASSERT_EQ(crateLog.collisions, 1) << "resting on the floor is one contact, not one per step";
        ASSERT_EQ(floorLog.collisions, 1);
        const Collision& hit = crateLog.lastCollision;
        // Asking for the base type Collider finds the box in one pass and the mesh in the other.
        EXPECT_EQ(hit.collider, floor.GetComponent<Collider>());
        EXPECT_EQ(hit.sceneObject, &floor);
        EXPECT_EQ(hit.rigidbody, nullptr);
        ASSERT_GE(hit.contactCount(), 1);
        EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.02f);
        // A contact may lie at a corner of the crate, 0.25 from its centre at x = 1, hence the
        // wide tolerance.
        EXPECT_NEAR(hit.GetContact(0).point.x, 1.0f, 0.3f);
        EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f) << "from the floor towards the crate";

        const Collision& back = floorLog.lastCollision;
        EXPECT_EQ(back.collider, crate.GetComponent<BoxCollider>());
        EXPECT_EQ(back.rigidbody, crate.GetComponent<Rigidbody>());
        ASSERT_GE(back.contactCount(), 1);
        // Each side gets the normal pointing towards itself, so the floor sees the crate's +1 as
        // -1.
        EXPECT_NEAR(back.GetContact(0).normal.y, -1.0f, 1e-3f);
        DestroyImmediate(crate);
        DestroyImmediate(floor);
    }
}

TEST_F(PhysicsContact, aMovingTriggerEntersAndLeavesEachMeshPieceItCrosses) {
    std::vector<ContactLog*> walls;
    for (int i = 0; i < 3; ++i) {
        SceneObject& wall = StaticMesh(Scene(), "wall" + std::to_string(i), {0, 0, 0},
                                       BoxMesh({0, 0, 2.0f * static_cast<float>(i)}, {2, 2, 0.2f}));
        walls.push_back(&wall.AddComponent<ContactLog>());
    }
    SceneObject& spell = Ball(Scene(), {0, 0, -1}, {0, 0, 5});
    // Here the trigger is the moving side and the walls are solid; being a trigger, the ball is
    // not held up by them.
    spell.GetComponent<SphereCollider>()->isTrigger(true);
    auto& spellLog = spell.AddComponent<ContactLog>();
    Frames(3); // 0.3 s: inside the first wall's span
    EXPECT_EQ(walls[0]->enters, 1);
    EXPECT_EQ(walls[1]->enters, 0);
    // After 1.3 s the ball is at z = -1 + 6.5 = 5.5, beyond the last wall, which ends at 4.1, so
    // all three exits are due.
    Frames(10);
    for (auto* wall : walls) {
        EXPECT_EQ(wall->enters, 1);
        EXPECT_EQ(wall->exits, 1);
    }
    EXPECT_EQ(spellLog.enters, 3);
    EXPECT_EQ(spellLog.exits, 3);
}

TEST_F(PhysicsContact, ignoredLayersPassThroughAndReportNothing) {
    SceneObject& floor = StaticBox(Scene(), "floor", {0, -0.5f, 0}, {6, 1, 6});
    floor.layer(12);
    auto& floorLog = floor.AddComponent<ContactLog>();
    SceneObject& crate = Scene().CreateObject("crate");
    crate.layer(13);
    crate.transform().position({0, 1, 0});
    crate.AddComponent<BoxCollider>().size({0.5f, 0.5f, 0.5f});
    crate.AddComponent<Rigidbody>();
    Physics::IgnoreLayerCollision(12, 13);
    Frames(10);
    // A crate held by the floor would rest at y = 0.25; below -0.5 its centre has sunk past the
    // middle of the floor.
    EXPECT_LT(crate.transform().position().y, -0.5f);
    EXPECT_EQ(floorLog.collisions, 0);
}

TEST_F(PhysicsContact, handlersMayDestroyWhatTheyTouch) {
    struct Breaker : Component {
        // Destroys the other object while the callbacks for this very contact are still being
        // handed out, so the dispatch must not go on using the collider it passed.
        void OnTriggerEnter(Collider& other) override { DestroyImmediate(other.sceneObject()); }
    };
    SceneObject& zone = StaticBox(Scene(), "zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->isTrigger(true);
    zone.AddComponent<Breaker>();
    zone.AddComponent<Breaker>(); // the second finds the ball gone
    Ball(Scene(), {0, 0, -1.5f}, {0, 0, 5});
    Frames(3);
    EXPECT_EQ(Scene().Find("ball"), nullptr);
    // The zone still exists but has no Rigidbody, so a count of zero shows that the ball's body
    // has left the physics world with its object.
    EXPECT_EQ(Engine().physics().bodyCount(), 0u);
}

// Bullet keeps a pair's contacts until its broadphase tidies the pair away, a few pairs a step, and keeps them deep
// for boxes that part along the contact normal; a creature's box that leaves triggers so still exits each of them on
// the step it leaves.
TEST_F(PhysicsContact, aBoxMovedOutOfTriggersAlongTheContactNormalExitsThemAtOnce) {
    // More pairs than the few tidied in one step, so exits that waited for the tidying would come
    // late for some zones.
    constexpr int kZones = 12;
    std::vector<ContactLog*> logs;
    for (int i = 0; i < kZones; ++i) {
        SceneObject& zone = StaticBox(Scene(), "zone" + std::to_string(i), {0, 1, 0}, {2, 2, 2});
        zone.GetComponent<BoxCollider>()->isTrigger(true);
        logs.push_back(&zone.AddComponent<ContactLog>());
    }
    SceneObject& creature = Scene().CreateObject("creature");
    // The box spans x from -0.9 to -0.7, only 0.1 from the zones' west face at -1, which makes
    // west the shortest way out. The move below goes east, along that same axis.
    creature.transform().position({-0.8f, 1, 0}); // its contacts face west
    creature.AddComponent<CharacterController>().detectCollisions(false);
    creature.AddComponent<BoxCollider>().size({0.2f, 0.2f, 0.2f});
    Frames(2);
    for (const ContactLog* log : logs) {
        ASSERT_EQ(log->enters, 1) << "the box; the controller detects nothing";
    }
    creature.transform().position({4, 1, 0});
    // One frame only: running more would give late exits time to arrive and hide them.
    Frames(1);
    for (int i = 0; i < kZones; ++i) {
        EXPECT_EQ(logs[static_cast<size_t>(i)]->exits, 1) << "zone " << i;
    }
}

// A level's creatures wait stacked where the level put them: a controller each, carrying a static box. Their own
// broadphase tree is never searched for one another, so every pair that must meet them goes through it both ways.
TEST_F(PhysicsContact, stackedCreaturesMeetTriggersBodiesAndQueriesAddedAfterThem) {
    constexpr int kCreatures = 30;
    std::vector<SceneObject*> creatures;
    for (int i = 0; i < kCreatures; ++i) {
        SceneObject& creature = Scene().CreateObject("creature" + std::to_string(i));
        creature.transform().position({0, 1, 0});
        auto& controller = creature.AddComponent<CharacterController>();
        controller.radius(0.3f);
        controller.height(1.0f);
        creature.AddComponent<BoxCollider>().size({0.2f, 0.2f, 0.2f});
        creatures.push_back(&creature);
    }
    StaticBox(Scene(), "floor", {0, 0, 0}, {8, 1, 8});
    Frames(3); // long enough for what rests to settle in the broadphase

    SceneObject& zone = StaticBox(Scene(), "zone", {0, 1, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->isTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    SceneObject& ball = Scene().CreateObject("ball");
    // The ball's bottom is at 1.95, already within the zone that ends at y = 2, and 0.45 above the
    // capsules' tops at 1.5. At 3 m/s it lands after 0.15 s, within the two frames below.
    ball.transform().position({0, 2.2f, 0});
    ball.AddComponent<SphereCollider>().radius(0.25f);
    auto& ballLog = ball.AddComponent<ContactLog>();
    auto& body = ball.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.velocity = {0, -3, 0};
    Frames(2);
    EXPECT_EQ(zoneLog.enters, 2 * kCreatures + 1) << "every capsule and box of the stack, and the ball";
    EXPECT_GE(ballLog.collisions, 1) << "the ball lands on the stack";
    EXPECT_GT(ball.transform().position().y, 1.4f);

    RaycastHit hit;
    // Triggers are ignored because the ray would otherwise meet the zone's face at x = 1 before
    // the capsules at 0.3.
    ASSERT_TRUE(
        Physics::Raycast({3, 1, 0}, {-1, 0, 0}, hit, 10.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    // A result of 0 from rfind starting at 0 means the name begins with "creature". Which one is
    // left open, as all thirty lie in the same place.
    EXPECT_EQ(hit.collider->sceneObject().name().rfind("creature", 0), 0u);
    const auto near = Physics::OverlapSphere({0, 1, 0}, 0.05f, Physics::AllLayers, QueryTriggerInteraction::Ignore);
    // The small sphere lies inside each capsule and box of the stack, so both colliders of a
    // creature count: 2 * 30 = 60.
    EXPECT_EQ(static_cast<int>(near.size()), 2 * kCreatures);

    // One walks out and into another zone that was waiting there.
    SceneObject& far = StaticBox(Scene(), "far zone", {4, 1, 0}, {1, 2, 1});
    far.GetComponent<BoxCollider>()->isTrigger(true);
    auto& farLog = far.AddComponent<ContactLog>();
    // Lets the new zone come to rest in the broadphase before anything reaches it.
    Frames(3);
    creatures.back()->transform().position({4, 1, 0});
    Frames(1);
    // The capsule and the box of the one creature are counted apart, here and in the exits of the
    // zone it left.
    EXPECT_EQ(farLog.enters, 2);
    EXPECT_EQ(zoneLog.exits, 2);
}

// A level's objects join in one frame by the hundred; each broadphase tree then takes its many new leaves at once.
// They must meet as those that join a few at a time do: each ball falls through its own zone onto its own floor,
// and each post stands in its own gate.
TEST_F(PhysicsContact, objectsJoiningByTheHundredMeetAsThoseJoiningAFewAtATime) {
    constexpr int kSide = 10;
    for (bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "all in one frame" : "one station a frame");
        std::vector<SceneObject*> made;
        std::vector<ContactLog*> zones;
        std::vector<ContactLog*> balls;
        std::vector<ContactLog*> gates;
        for (int i = 0; i < kSide * kSide; ++i) {
            // Lays the stations out in rows of ten, 3 m apart: i = 27 stands at x = 21, z = 6.
            // With parts no more than 2 wide, neighbours do not touch.
            const glm::vec3 at(3.0f * static_cast<float>(i % kSide), 0, 3.0f * static_cast<float>(i / kSide));
            SceneObject& floor = StaticBox(Scene(), "floor" + std::to_string(i), at, {2, 1, 2});
            SceneObject& zone = StaticBox(Scene(), "zone" + std::to_string(i), at + glm::vec3(0, 2, 0), {1, 1, 1});
            zone.GetComponent<BoxCollider>()->isTrigger(true);
            zones.push_back(&zone.AddComponent<ContactLog>());
            SceneObject& ball = Ball(Scene(), at + glm::vec3(0, 3, 0), {0, -4, 0});
            // Ball switches gravity off; it is needed here so that the ball stays down on its
            // floor after landing.
            ball.GetComponent<Rigidbody>()->useGravity = true;
            balls.push_back(&ball.AddComponent<ContactLog>());
            // A kinematic post standing still in a gate: only their first meeting can pair them.
            SceneObject& gate = StaticBox(Scene(), "gate" + std::to_string(i), at + glm::vec3(1, 5, 0), {1, 1, 1});
            gate.GetComponent<BoxCollider>()->isTrigger(true);
            gates.push_back(&gate.AddComponent<ContactLog>());
            SceneObject& post =
                StaticBox(Scene(), "post" + std::to_string(i), at + glm::vec3(1, 5, 0), {0.2f, 0.2f, 0.2f});
            // Gives the pair a side that counts as a body, without letting gravity pull the post
            // out of the gate.
            post.AddComponent<Rigidbody>().isKinematic = true;
            // The order matters: with five objects a station, made[5 * i] is the floor of station
            // i, which the landing check below relies on.
            made.insert(made.end(), {&floor, &zone, &ball, &gate, &post});
            if (!atOnce) {
                Frames(1, 0.02f);
            }
        }
        Frames(20);
        for (int i = 0; i < kSide * kSide; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(zones[i]->enters, 1);
            EXPECT_EQ(zones[i]->exits, 1);
            EXPECT_EQ(balls[i]->collisions, 1);
            EXPECT_EQ(balls[i]->lastCollision.sceneObject, made[5 * i]);
            EXPECT_EQ(gates[i]->enters, 1);
            EXPECT_EQ(gates[i]->exits, 0);
            // The floor's top is at 0.5 and the ball's radius is 0.25, so it rests at 0.75.
            EXPECT_NEAR(balls[i]->sceneObject().transform().position().y, 0.75f, 0.05f);
        }
        RaycastHit hit;
        // This is station 99, the last one. The ray runs down past its gate, which begins at x =
        // 27.5, and meets the zone's top at 2.5; with triggers ignored it goes on to the ball.
        ASSERT_TRUE(Physics::Raycast({27, 5, 27}, {0, -1, 0}, hit, 10.0f, Physics::AllLayers,
                                     QueryTriggerInteraction::Collide));
        EXPECT_EQ(hit.collider->sceneObject().name(), "zone99");
        ASSERT_TRUE(
            Physics::Raycast({27, 5, 27}, {0, -1, 0}, hit, 10.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
        EXPECT_EQ(hit.collider->sceneObject().name(), "ball");
        // The sphere reaches down to 1.9 and the resting ball up to 1.0, so only the zone is
        // found.
        EXPECT_EQ(
            Physics::OverlapSphere({27, 2, 27}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Collide).size(), 1u);
        for (SceneObject* object : made) {
            // The second pass uses the same places and names, so leftovers from this one would add
            // to its counts.
            DestroyImmediate(*object);
        }
    }
}
