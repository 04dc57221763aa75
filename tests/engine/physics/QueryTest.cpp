/*
 * Puts colliders into a live test scene and checks what rays, overlaps and sphere checks report
 * about them. The tests build objects, ask the static Physics functions, and compare the answers
 * with heights, distances and names worked out from the shapes. All queries in a test look at one
 * world, so the order of calls matters: some changes count at once, others only after Frames or
 * SyncTransforms, and the tests pin down which. Settings for back faces and triggers are switched
 * only after the checks that rely on the defaults.
 */
#include "PhysicsTestSupport.h"
#include "TestSupport.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/StaticPiece.h"

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <vector>

using namespace engine;
using namespace physics_test;

class PhysicsQuery : public EngineTest {};

namespace {
constexpr glm::vec3 kDown(0.0f, -1.0f, 0.0f);

// Compares axis by axis, so the tolerance bounds each component by itself and not the length of
// the difference.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

// Each case puts one shape at x = 10 and casts down from y = 5. The top is half the shape's height
// above its centre, so a box of height 2 is met at y = 1 after a distance of 5 - 1 = 4.
TEST_F(PhysicsQuery, aRayDownMeetsEachShapeAtItsTopWithAnUpwardNormal) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> build;
        float top;
        // Sideways offset from the object's centre; cases that leave it out cast through the
        // middle. The convex case uses 0.7, which is still inside the half width of 1.
        float rayX = 0.0f;
    };
    const Case cases[] = {
        {"box",
         [](SceneObject& o) {
             o.AddComponent<BoxCollider>().size({2, 2, 2});
         },
         1.0f},
        {"box off centre",
         [](SceneObject& o) {
             // The size stays at its default of one unit, so raising the centre by 0.5 puts the
             // top at 0.5 + 0.5 = 1.
             o.AddComponent<BoxCollider>().center({0, 0.5f, 0});
         },
         1.0f},
        {"scaled box",
         [](SceneObject& o) {
             // The object's scale multiplies the collider's unit height: 1 x 3 / 2 = 1.5.
             o.transform().localScale({1, 3, 1});
             o.AddComponent<BoxCollider>();
         },
         1.5f},
        {"sphere", [](SceneObject& o) { o.AddComponent<SphereCollider>().radius(0.75f); }, 0.75f},
        {"capsule",
         [](SceneObject& o) {
             auto& c = o.AddComponent<CapsuleCollider>();
             // The height takes in both round ends, so the top is at 3 / 2 = 1.5 and the radius is
             // not added to it.
             c.height(3.0f);
             c.radius(0.5f);
         },
         1.5f},
        {"box mesh",
         [](SceneObject& o) {
             o.AddComponent<MeshCollider>().sharedMesh(BoxMesh({}, {2, 2, 2}));
         },
         1.0f},
        {"convex box mesh",
         [](SceneObject& o) {
             auto& m = o.AddComponent<MeshCollider>();
             m.sharedMesh(BoxMesh({}, {2, 2, 2}));
             m.convex(true);
         },
         1.0f, 0.7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = Scene().CreateObject(c.name);
        // Away from the origin, so a shape that ignored its object's position would not be under
        // the ray at all.
        object.transform().position({10, 0, 0});
        c.build(object);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({10 + c.rayX, 5, 0}, kDown, hit));
        EXPECT_NEAR(hit.point.y, c.top, 1e-3f);
        EXPECT_NEAR(hit.distance, 5.0f - c.top, 1e-3f);
        ExpectNear(hit.normal, {0, 1, 0});
        EXPECT_EQ(&hit.collider->sceneObject(), &object);
        // The cases share one spot. The shape has to be gone at once, or the next case's ray could
        // meet this one instead.
        DestroyImmediate(object);
    }
}

// The ramp climbs 0.5 for each unit of z. At z = 1.5 the surface is therefore 0.75 above the
// object's own height of 1, and a ray from y = 10 travels 8.25 to it. The normal of such a slope
// points along (0, 2, -1).
TEST_F(PhysicsQuery, aRayMeetsASlopedMeshAtItsHeightWithTheSlopeNormalAndTriangle) {
    SceneObject& ramp = StaticMesh(Scene(), "ramp", {0, 1, 0}, RampMesh(1.0f, 2.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 10, 1.5f}, kDown, hit));
    EXPECT_NEAR(hit.point.y, 1.0f + 0.75f, 1e-3f);
    ExpectNear(hit.normal, glm::normalize(glm::vec3(0, 2, -1)));
    EXPECT_NEAR(hit.distance, 10.0f - 1.75f, 1e-3f);
    EXPECT_EQ(hit.collider, ramp.GetComponent<MeshCollider>());
    // The ramp is two triangles, so 0 and 1 are the valid indices; which of them is met is left
    // open.
    EXPECT_GE(hit.triangleIndex, 0);
    EXPECT_LT(hit.triangleIndex, 2);

    // The winding as given: the underside is a back face, met only when asked for.
    EXPECT_FALSE(Physics::Raycast({0.5f, -5, 1.5f}, {0, 1, 0}));
    // Switched on only after the miss above, so the same upward ray shows both behaviours. It
    // finds the surface at the same height of 1.75 as the ray from above did.
    Physics::queriesHitBackfaces(true);
    ASSERT_TRUE(Physics::Raycast({0.5f, -5, 1.5f}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.75f, 1e-3f);
    EXPECT_LT(hit.normal.y, 0.0f) << "the normal faces the ray";
}

// A hit gives one triangle number for the whole mesh and no sub-mesh number. The test shows that
// this number alone leads back to the right face when each face is a sub-mesh of its own.
TEST_F(PhysicsQuery, aMeshToDrawCountsTrianglesThroughAllItsSubMeshes) {
    SceneObject& piece = Scene().CreateObject("piece");
    piece.transform().position({0, 0, 5});
    auto mesh = BoxRenderMesh({0, 0.5f, 0}, {1.2f, 1.0f, 1.2f});
    piece.AddComponent<MeshCollider>().sharedMesh(mesh);
    const std::vector<uint32_t> all = mesh->triangles();
    struct Case {
        glm::vec3 origin;
        glm::vec3 direction;
        int subMesh; // the face met: +x -x +y -y +z -z
    };
    // The box reaches 0.6 to each side of (0, 5) in x and z. The last ray, for example, starts at
    // z = 0 and travels towards +z, so it meets the face at z = 4.4, which looks towards -z and is
    // sub-mesh 5.
    const Case cases[] = {{{5, 0.5f, 5}, {-1, 0, 0}, 0}, {{0, 5, 5}, {0, -1, 0}, 2}, {{0, 0.5f, 0}, {0, 0, 1}, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subMesh);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray{c.origin, c.direction}, hit));
        // The index becomes an offset into the index list below, so a negative one must end the
        // test here.
        ASSERT_GE(hit.triangleIndex, 0);
        // The look ray's rule: the three indices at 3 x triangle index, found again in the sub-mesh.
        const std::vector<uint32_t> tri(all.begin() + 3 * hit.triangleIndex, all.begin() + 3 * hit.triangleIndex + 3);
        const auto& own = mesh->GetTriangles(c.subMesh);
        bool found = false;
        // The corners must match in order as well, so a triangle with the same vertices wound
        // differently does not count. Writing the bound as i + 2 < size avoids an unsigned
        // underflow if the list were empty.
        for (size_t i = 0; i + 2 < own.size(); i += 3) {
            found = found || (own[i] == tri[0] && own[i + 1] == tri[1] && own[i + 2] == tri[2]);
        }
        EXPECT_TRUE(found);
        // Each ray runs straight into its face, so the normal is the exact opposite of the
        // direction and the dot product is 1.
        EXPECT_NEAR(glm::dot(hit.normal, -c.direction), 1.0f, 1e-4f);
    }
    EXPECT_EQ(piece.GetComponent<MeshCollider>()->sharedMesh(), mesh);
}

// Three boxes stand above each other with tops at 4.5 (hidden), 2.5 (ghost) and 0.5 (floor). A ray
// from y = 10 reports the highest one that the mask and the trigger choice leave over.
TEST_F(PhysicsQuery, masksAndTriggerChoicesDecideWhatARayMeets) {
    SceneObject& floor = StaticBox(Scene(), "floor", {0, 0, 0}, {4, 1, 4});
    floor.layer(8);
    SceneObject& ghost = StaticBox(Scene(), "ghost", {0, 2, 0}, {1, 1, 1});
    ghost.GetComponent<BoxCollider>()->isTrigger(true);
    SceneObject& hidden = StaticBox(Scene(), "hidden", {0, 4, 0}, {1, 1, 1});
    hidden.layer(2); // "Ignore Raycast"

    struct Case {
        const char* name;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        const char* expected; // nearest object met from above, or null
    };
    // With only layer 8 the floor is met although triggers still count, because the ghost is on
    // another layer. To meet nothing with layer 8 masked out, the row also has to drop the ghost
    // as a trigger and the hidden box by its layer.
    const Case cases[] = {
        {"default layers skip Ignore Raycast", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal,
         "ghost"},
        {"all layers", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, "hidden"},
        {"triggers ignored", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "floor"},
        {"only layer 8", 1u << 8, QueryTriggerInteraction::UseGlobal, "floor"},
        {"layer 8 masked out", ~(1u << 8) & ~Physics::IgnoreRaycastLayer, QueryTriggerInteraction::Ignore, nullptr},
        {"nothing", 0u, QueryTriggerInteraction::Collide, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 10, 0}, kDown, hit, Physics::Infinity, c.mask, c.triggers);
        // After a miss there is no collider to read, so the name check below must be skipped.
        if (!c.expected) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.collider->sceneObject().name(), c.expected);
    }
    Physics::queriesHitTriggers(false);
    RaycastHit hit;
    // No mask or trigger choice is passed, so the defaults decide: the hidden box is left out by
    // its layer and the ghost by the setting just changed.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit));
    EXPECT_EQ(hit.collider->sceneObject().name(), "floor") << "the world setting turns triggers off";
}

TEST_F(PhysicsQuery, raysRespectDistanceAndDoNotMeetAShapeTheyStartIn) {
    StaticBox(Scene(), "floor", {0, 0, 0}, {4, 1, 4});
    StaticBox(Scene(), "crate", {0, 2, 0}, {1, 1, 1});
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, kDown, 7.0f)) << "the crate top is 7.5 away";
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, kDown, 7.6f));

    RaycastHit hit;
    // The ray starts at the crate's centre. The crate is passed over, and the floor's top at 0.5
    // is met after 2 - 0.5 = 1.5.
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, kDown, hit)) << "from inside the crate";
    EXPECT_EQ(hit.collider->sceneObject().name(), "floor");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);

    // A zero direction and a zero length are both answered with a miss.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 0})) << "no direction";
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, kDown, 0.0f));

    // The floor was made first, yet the crate must lead the list: the hits are ordered by distance
    // and not by creation.
    const auto all = Physics::RaycastAll({0, 10, 0}, kDown);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->sceneObject().name(), "crate");
    EXPECT_EQ(all[1].collider->sceneObject().name(), "floor");
    EXPECT_NEAR(all[1].point.y, 0.5f, 1e-4f);
}

TEST_F(PhysicsQuery, overlapsListCollidersInCreationOrderWhereverTheyLie) {
    // Made far to near, so no spatial order matches creation order by chance.
    std::vector<SceneObject*> made;
    // x runs from 2 down to -2 and odd boxes are shifted by 0.5 in z, so b0 is at (2, 0, 0) and b3
    // at (-1, 0, 0.5). Each box reaches 0.25 from its centre.
    for (int i = 0; i < 5; ++i) {
        made.push_back(&StaticBox(Scene(), "b" + std::to_string(i), {2.0f - i, 0, (i % 2) * 0.5f}, {0.5f, 0.5f, 0.5f}));
    }
    made[3]->layer(9);
    // Leaves a hole in the creation order. The boxes made afterwards must still be listed after b4
    // and not in b1's place.
    DestroyImmediate(*made[1]);
    // Its nearest face is at x = -2.75, just beyond the sphere's radius of 2.5.
    SceneObject& late = StaticBox(Scene(), "late", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}); // outside both queries
    SceneObject& newest = StaticBox(Scene(), "newest", {0.2f, 0, 0}, {0.5f, 0.5f, 0.5f});
    (void)late;

    // Keeps the order of the query's result, so the comparisons below check the order as well as
    // which colliders were found.
    auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> n;
        for (auto* c : colliders) {
            n.push_back(c->sceneObject().name());
        }
        return n;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.5f)), (V{"b0", "b2", "b3", "b4", "newest"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.5f, ~(1u << 9))), (V{"b0", "b2", "b4", "newest"}));
    // The second argument is a half extent. The box ends at x = 1.5, short of b0's near face at
    // 1.75, but takes in b3, whose near face is at -0.75.
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {1.5f, 0.5f, 1.0f})), (V{"b2", "b3", "newest"}));
    // Turned 45 degrees about y, the box's corners reach b0 and b4 at x = 2 and -2.
    const glm::quat turn = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    // Unturned, the box ends at 1.4 and misses b0 and b4, whose near faces are at 1.75 and -1.75.
    // Turned, its corners reach 1.4 x 1.414 = 1.98 along x.
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {1.4f, 0.3f, 1.4f})), (V{"b2", "b3", "newest"}));
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {1.4f, 0.3f, 1.4f}, turn)), (V{"b0", "b2", "b3", "b4", "newest"}));
    EXPECT_TRUE(Physics::CheckSphere(newest.transform().position(), 0.01f));
    EXPECT_FALSE(Physics::CheckSphere({0, 5, 0}, 1.0f));

    // Fully inside counts; a sphere that only nears a box does not.
    EXPECT_EQ(names(Physics::OverlapSphere({2, 0, 0}, 0.05f)), (V{"b0"}));
    // The sphere's lowest point is 0.8 - 0.5 = 0.3 and the top of b0 is at 0.25, which leaves a
    // gap of 0.05.
    EXPECT_TRUE(Physics::OverlapSphere({2, 0.8f, 0}, 0.5f).empty());
}

TEST_F(PhysicsQuery, overlapsMeetMeshSurfacesAndTriggersByChoice) {
    StaticMesh(Scene(), "ramp", {0, 0, 0}, RampMesh(1.0f, 2.0f));
    SceneObject& zone = StaticBox(Scene(), "zone", {5, 0, 0}, {1, 1, 1});
    zone.GetComponent<BoxCollider>()->isTrigger(true);
    // At z = 1 the slope is 0.5 high. A centre at 0.6 is closer to it than the radius of 0.2,
    // while one at 1.2 is well out of reach.
    EXPECT_EQ(Physics::OverlapSphere({0, 0.6f, 1}, 0.2f).size(), 1u) << "the sphere cuts the slope";
    EXPECT_TRUE(Physics::OverlapSphere({0, 1.2f, 1}, 0.2f).empty()) << "above the slope";
    EXPECT_EQ(Physics::OverlapBox({5, 0, 0}, {0.1f, 0.1f, 0.1f}).size(), 1u);
    // The rotation {1, 0, 0, 0} is the identity, with w first. It is spelled out only because the
    // mask and the trigger choice come after it.
    EXPECT_TRUE(Physics::OverlapBox({5, 0, 0}, {0.1f, 0.1f, 0.1f}, {1, 0, 0, 0}, Physics::AllLayers,
                                    QueryTriggerInteraction::Ignore)
                    .empty());
}

TEST_F(PhysicsQuery, collidersFollowTheirObjectsAndShapes) {
    SceneObject& anchor = Scene().CreateObject("anchor");
    SceneObject& piece = Scene().CreateObject("piece", &anchor);
    auto& box = piece.AddComponent<BoxCollider>();
    RaycastHit hit;
    // Gives the height of the first surface below y = 10, or -1 for a miss, which is none of the
    // heights expected here. It writes to the shared hit, so each call replaces the last result.
    auto top = [&](float x = 0.0f) { return Physics::Raycast({x, 10, 0}, kDown, hit) ? hit.point.y : -1.0f; };
    EXPECT_NEAR(top(), 0.5f, 1e-4f);

    // A static collider moved through its transform is caught up by the next step.
    piece.transform().localPosition({0, 2, 0});
    Frames(1);
    EXPECT_NEAR(top(), 2.5f, 1e-4f);
    anchor.transform().position({0, 1, 0}); // moving the parent moves the piece
    // No frame passes between the parent's move and the query, so this call alone has to carry the
    // move down to the piece: 1 + 2 + 0.5 = 3.5.
    Physics::SyncTransforms();
    EXPECT_NEAR(top(), 3.5f, 1e-4f);
    // The centre is at 3 and the new half height is 1.5, which gives 4.5 without a step or a sync.
    box.size({1, 3, 1}); // a changed shape counts at once
    EXPECT_NEAR(top(), 4.5f, 1e-4f);
    anchor.transform().localScale({1, 2, 1});
    Frames(1);
    // The parent's scale doubles both the piece's offset and its half height, but not the parent's
    // own position: 1 + 2 x 2 + 2 x 1.5 = 8. The centre is then at 5, so the bounds run from 2 to
    // 8.
    EXPECT_NEAR(top(), 1.0f + 2.0f * 2.0f + 3.0f, 1e-3f);
    const Bounds b = box.bounds();
    EXPECT_NEAR(b.max().y, 8.0f, 1e-3f);
    EXPECT_NEAR(b.min().y, 2.0f, 1e-3f);

    // What moves between steps is caught up by every query.
    SceneObject& lift = StaticBox(Scene(), "lift", {3, 0, 0}, {1, 1, 1});
    lift.AddComponent<Rigidbody>().isKinematic = true;
    EXPECT_NEAR(top(3.0f), 0.5f, 1e-4f);
    // Neither Frames nor SyncTransforms follows. Because the lift has a body, the query itself
    // must pick up the move and find the top at 1 + 0.5.
    lift.transform().position({3, 1, 0});
    EXPECT_NEAR(top(3.0f), 1.5f, 1e-4f);
}

TEST_F(PhysicsQuery, aColliderThatGoesIsNoLongerMet) {
    SceneObject& floor = StaticBox(Scene(), "floor", {0, 0, 0}, {4, 1, 4});
    SceneObject& crate = StaticBox(Scene(), "crate", {0, 2, 0}, {1, 1, 1});
    RaycastHit hit;
    // An empty name stands for a miss, so one comparison covers both what is met and that nothing
    // is.
    auto nearest = [&]() -> std::string {
        return Physics::Raycast({0, 10, 0}, kDown, hit) ? hit.collider->sceneObject().name() : "";
    };
    ASSERT_EQ(nearest(), "crate");

    // Destroy takes effect later, not on this line, yet the very next query must already pass the
    // crate over and reach the floor.
    Destroy(crate);
    EXPECT_EQ(nearest(), "floor") << "skipped as soon as its destruction is asked for";
    StaticBox(Scene(), "crate", {0, 3, 0}, {1, 1, 1}); // rebuilt in the same frame
    EXPECT_EQ(nearest(), "crate");
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-4f);
    // This frame finishes off the old crate. The new one has the same name and must outlive it,
    // after which Find can only return the new one.
    Frames(1);
    EXPECT_EQ(nearest(), "crate");
    DestroyImmediate(*Scene().Find("crate"));
    EXPECT_EQ(nearest(), "floor");

    // Switching the collider or its object off and on again takes effect in the next query, with
    // no frame between.
    floor.GetComponent<BoxCollider>()->enabled(false);
    EXPECT_EQ(nearest(), "");
    floor.GetComponent<BoxCollider>()->enabled(true);
    EXPECT_EQ(nearest(), "floor");
    floor.SetActive(false);
    EXPECT_EQ(nearest(), "");
    floor.SetActive(true);
    // Only the component goes and the object stays. Queries drop it at once, while the world's
    // count is read after a frame has passed.
    Scene().Destroy(*floor.GetComponent<BoxCollider>());
    EXPECT_EQ(nearest(), "");
    Frames(1);
    EXPECT_EQ(Engine().physics().colliderCount(), 0u);
}

TEST_F(PhysicsQuery, aMeshWithBadIndicesIsLoggedAndLeftOut) {
    // Opened before the meshes are made, so a complaint is caught whether a query or a step brings
    // it up.
    testing_support::LogCapture log;
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // A whole triangle by count, so the index beyond the three vertices is the only thing wrong
    // with it.
    mesh->indices = {0, 2, 7};
    StaticMesh(Scene(), "broken", {0, 0, 0}, mesh);
    auto ragged = std::make_shared<CollisionMesh>(*mesh);
    // The opposite case: each index is in range, but four of them cannot be split into threes.
    ragged->indices = {0, 2, 1, 0};
    StaticMesh(Scene(), "ragged", {0, 0, 0}, ragged);
    StaticMesh(Scene(), "empty", {0, 0, 0}, std::make_shared<CollisionMesh>());
    // The point (0.2, 0.2) lies inside the triangle that the three positions span, so a hit here
    // would mean a bad mesh had been built after all.
    EXPECT_FALSE(Physics::Raycast({0.2f, 5, 0.2f}, kDown));
    Frames(2);
    EXPECT_TRUE(log.Contains("index 7 is past the 3 vertices")) << log.Joined();
    EXPECT_TRUE(log.Contains("4 indices do not make whole triangles")) << log.Joined();
}

TEST_F(PhysicsQuery, aCloneJoinsTheWorldOnItsOwn) {
    SceneObject& crate = StaticBox(Scene(), "crate", {0, 0, 0}, {1, 1, 1});
    crate.AddComponent<Rigidbody>().useGravity = false;
    SceneObject& copy = Scene().Instantiate(crate);
    // The clone starts where the crate is. It is moved before a step runs, so the two bodies are
    // never simulated on top of each other.
    copy.transform().position({3, 0, 0});
    EXPECT_EQ(Engine().physics().colliderCount(), 2u);
    EXPECT_EQ(Engine().physics().bodyCount(), 2u);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, kDown, hit));
    EXPECT_EQ(&hit.collider->sceneObject(), &copy);
    // The clone gets a later place in the creation order instead of a copy of the crate's.
    EXPECT_GT(hit.collider->creationOrder(), crate.GetComponent<BoxCollider>()->creationOrder());
    // With the original gone, the clone must still be met at x = 3 and nothing at x = 0, which
    // shows the two share no entry in the world.
    DestroyImmediate(crate);
    Frames(2);
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, kDown, hit));
    EXPECT_EQ(&hit.collider->sceneObject(), &copy);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, kDown));
}

TEST_F(PhysicsQuery, piecesGoneOrMovedBeforeTheWorldBuiltThemAreMetWhereTheyAre) {
    // A row of pieces, some destroyed and one moved before any query or step built their shapes.
    std::vector<SceneObject*> pieces;
    for (int i = 0; i < 6; ++i) {
        SceneObject& piece = Scene().CreateObject("piece");
        piece.transform().position({static_cast<float>(i) * 2.0f, 0, 0});
        // Each piece is one unit wide and they stand two apart, so a ray at one piece's x cannot
        // meet its neighbour.
        piece.AddComponent<MeshCollider>().sharedMesh(BoxRenderMesh({0, 0.5f, 0}, {1.0f, 1.0f, 1.0f}));
        pieces.push_back(&piece);
    }
    DestroyImmediate(*pieces[0]);
    DestroyImmediate(*pieces[3]);
    pieces[5]->transform().position({10, 0, 4});
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Pieces 0 and 3 are destroyed and piece 5 now stands at z = 4, so only 1, 2 and 4 are
        // found in the row.
        EXPECT_EQ(Physics::Raycast(Ray{{static_cast<float>(i) * 2.0f, 5, 0}, kDown}), i != 0 && i != 3 && i != 5);
    }
    EXPECT_TRUE(Physics::Raycast(Ray{{10, 5, 4}, kDown}));

    // Once built, a static piece moved later is met at its new place only.
    pieces[1]->transform().position({2, 0, 8});
    Frames(1);
    EXPECT_FALSE(Physics::Raycast(Ray{{2, 5, 0}, kDown}));
    EXPECT_TRUE(Physics::Raycast(Ray{{2, 5, 8}, kDown}));
}

TEST_F(PhysicsQuery, piecesReplacedAllAtOnceOrAFewAtATimeAreMetWhereTheNewOnesAre) {
    // A grid of pieces under one anchor, as a level's are: each a small box, several to a cell of the static set.
    SceneObject& anchor = Scene().CreateObject("anchor");
    // The boxes are one unit wide and 1.2 apart, so a ray through one centre cannot touch the
    // next. A piece's top is its height plus 1.
    const auto build = [&](int x, int z, float height) {
        SceneObject& piece = Scene().CreateObject("piece" + std::to_string(x) + "_" + std::to_string(z), &anchor);
        piece.transform().position({static_cast<float>(x) * 1.2f, height, static_cast<float>(z) * 1.2f});
        piece.AddComponent<MeshCollider>().sharedMesh(BoxRenderMesh({0, 0.5f, 0}, {1.0f, 1.0f, 1.0f}));
    };
    // Joins the name of the piece met and its rounded top, such as "piece3_4@1", so one comparison
    // catches a wrong piece as well as an old one at the former height. A miss gives an empty
    // string.
    const auto topAt = [&](int x, int z) -> std::string {
        RaycastHit hit;
        const glm::vec3 from(static_cast<float>(x) * 1.2f, 20, static_cast<float>(z) * 1.2f);
        return Physics::Raycast(from, kDown, hit) ? hit.collider->sceneObject().name() + "@" +
                                                        std::to_string(static_cast<int>(std::round(hit.point.y)))
                                                  : "";
    };
    for (int x = 0; x < 12; ++x) {
        for (int z = 0; z < 12; ++z) {
            build(x, z, 0.0f);
        }
    }
    Frames(1);
    ASSERT_EQ(topAt(3, 4), "piece3_4@1");

    // The whole level goes and the next one stands in its place, higher and with gaps, within one frame.
    for (Transform* child : Transform::ChildList(anchor.transform().children())) {
        // The removal is deferred, so the old pieces are still waiting to go while new ones with
        // the same names are added under the same anchor.
        Destroy(child->sceneObject());
    }
    for (int x = 0; x < 12; ++x) {
        for (int z = 0; z < 12; ++z) {
            // Leaves out each third diagonal, which is 48 of the 144 places, so 96 colliders
            // remain. The old pieces' tops were at 1 and the new ones' are at 3.
            if ((x + z) % 3 != 0) {
                build(x, z, 2.0f);
            }
        }
    }
    Frames(2);
    EXPECT_EQ(Engine().physics().colliderCount(), 96u);
    for (int x = 0; x < 12; ++x) {
        for (int z = 0; z < 12; ++z) {
            SCOPED_TRACE(testing::Message() << x << "," << z);
            const std::string expected =
                (x + z) % 3 != 0 ? "piece" + std::to_string(x) + "_" + std::to_string(z) + "@3" : "";
            EXPECT_EQ(topAt(x, z), expected);
        }
    }

    // A single tile's pieces go and come back: their neighbours in the same cells stay where they are.
    DestroyImmediate(*Scene().Find("piece5_5"));
    // Asked before a frame runs: the gap must show at once.
    EXPECT_EQ(topAt(5, 5), "");
    Frames(1);
    build(5, 5, 4.0f);
    Frames(1);
    EXPECT_EQ(topAt(5, 5), "piece5_5@5");
    for (const auto& [x, z] : {std::pair{4, 4}, {4, 6}, {6, 5}, {5, 6}, {5, 3}}) {
        SCOPED_TRACE(testing::Message() << x << "," << z);
        EXPECT_EQ(topAt(x, z), "piece" + std::to_string(x) + "_" + std::to_string(z) + "@3");
    }
}

// The twin is the yardstick: no hit is compared with a fixed number, only with what the plain mesh
// collider reports for the same ray.
TEST_F(PhysicsQuery, aStaticPiecesColliderIsMetAsAMeshColliderOfItsTrianglesWhereverItStands) {
    // The piece on layer 8 and its twin, a mesh collider of the same triangles, on layer 9: each ray meets both
    // alike, whether the piece stands alone, mirrored, on a moving body, as a trigger or as a hull.
    struct Case {
        const char* name;
        std::function<void(SceneObject& parent)> parent;
        std::function<void(MeshCollider&)> collider;
    };
    const Case cases[] = {
        {"alone", [](SceneObject&) {}, [](MeshCollider&) {}},
        {"mirrored",
         [](SceneObject& p) {
             // Mirroring flips the object's offset of 0.5 and the box's centre of -0.5 together,
             // so the box still spans -0.5 to 0.5 about the parent, but its triangles are now
             // wound the other way round.
             p.transform().localScale({-1, 1, 1});
         },
         [](MeshCollider&) {}},
        {"on a kinematic body", [](SceneObject& p) { p.AddComponent<Rigidbody>().isKinematic = true; },
         [](MeshCollider&) {}},
        {"a trigger", [](SceneObject&) {}, [](MeshCollider& c) { c.isTrigger(true); }},
        {"a hull", [](SceneObject&) {}, [](MeshCollider& c) { c.convex(true); }},
    };
    const auto box = BoxMesh({-0.5f, 0.5f, 0}, {1.0f, 1.0f, 0.5f});
    // One entry holding the full index count makes the piece a single sub-mesh, to go with the
    // single material.
    const std::vector<uint32_t> counts{static_cast<uint32_t>(box->indices.size())};
    // Each vertex normal points up, even on the sides. The twin gets no normals at all, so equal
    // hit normals must come from the triangles.
    const std::vector<glm::vec3> normals(box->positions.size(), glm::vec3(0, 1, 0));
    const std::vector<glm::vec2> uvs(box->positions.size(), glm::vec2(0.0f));
    const std::vector<std::shared_ptr<Material>> materials{Material::Create(Shader::kUnlit)};
    // Given relative to the parent. The rays come from both sides along x, from above, from the
    // front, from inside the box, and slanting with a direction that is not of unit length.
    const Ray rays[] = {{{5, 0.5f, 0.1f}, {-1, 0, 0}}, {{-5, 0.5f, 0.1f}, {1, 0, 0}}, {{0.3f, 5, 0.1f}, kDown},
                        {{0.3f, 0.5f, 5}, {0, 0, -1}}, {{0.3f, 0.5f, 0}, {1, 0, 0}},  {{4, 4, 4}, {-1, -0.8f, -1.1f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* made[2] = {};
        for (int twin = 0; twin < 2; ++twin) {
            SceneObject& parent = Scene().CreateObject("parent");
            parent.transform().position({1, 0, 2});
            c.parent(parent);
            SceneObject& object = Scene().CreateObject(twin ? "twin" : "piece", &parent);
            // Piece and twin stand in the same place, so the layer is what lets each ray ask about
            // one of them alone.
            object.layer(8 + twin);
            object.transform().localPosition({0.5f, 0, 0});
            if (twin) {
                object.AddComponent<MeshCollider>().sharedMesh(box);
            } else {
                // As a level's builder makes one: the piece written, then its collider.
                auto& piece = object.AddComponent<StaticPiece>();
                ASSERT_TRUE(piece.Write(box->positions, normals, uvs, box->indices, counts, materials));
                object.AddComponent<MeshCollider>().staticPiece(&piece);
            }
            c.collider(*object.GetComponent<MeshCollider>());
            made[twin] = &parent;
        }
        Frames(1);
        for (const Ray& ray : rays) {
            SCOPED_TRACE(testing::Message() << ray.origin.x << "," << ray.origin.y << "," << ray.origin.z);
            const glm::vec3 from = ray.origin + glm::vec3(1, 0, 2);
            RaycastHit hits[2];
            const bool met[2] = {Physics::Raycast(from, ray.direction, hits[0], 20.0f, 1u << 8),
                                 Physics::Raycast(from, ray.direction, hits[1], 20.0f, 1u << 9)};
            // Both may miss, and that counts as agreement. The hits are compared only when there
            // is something in them.
            ASSERT_EQ(met[0], met[1]);
            if (met[0]) {
                EXPECT_NEAR(hits[0].distance, hits[1].distance, 1e-4f);
                ExpectNear(hits[0].normal, hits[1].normal, 1e-4f);
                EXPECT_EQ(hits[0].triangleIndex, hits[1].triangleIndex);
            }
        }
        for (SceneObject* parent : made) {
            // Clears both parents with what hangs below them, since the next case builds at the
            // same spot.
            DestroyImmediate(*parent);
        }
    }
}
