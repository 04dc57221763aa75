/*
 * Builds small navigation surfaces from hand-made geometry and checks the paths, sampled points
 * and agent movement they give, then how scene meshes are gathered into such geometry. The surface
 * tests share one fixture whose helper builds a surface at once; changes made later, by obstacles
 * or a new source, take effect only as StepUpdate is called. Agents move as frames run, so those
 * tests step the engine between giving an order and checking it. The gathering tests at the end
 * need only a scene and its meshes.
 */
#include "EngineTest.h"

#include "engine/core/Time.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// Counter-clockwise seen from above here, so the floors' front faces (clockwise) look down: the quads are
// given their reverse winding.
void AddQuad(engine::NavGeometry& g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, uint8_t area = 0) {
    // Both triangles share the diagonal from a to c. With a (0, 0, 0), b (10, 0, 0) and c (10, 0,
    // 4), the order a, c, b gives a normal of (c - a) x (b - a) = (0, 40, 0), which points up, so
    // the quad counts as floor.
    g.AddTriangle(a, c, b, area);
    g.AddTriangle(a, d, c, area);
}

// Corners 0 to 3 run round the bottom and 4 to 7 lie above them in the same order. The top and the
// four sides are added, but no bottom face.
void AddBox(engine::NavGeometry& g, glm::vec3 lo, glm::vec3 hi) {
    const glm::vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                            {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    AddQuad(g, p[4], p[5], p[6], p[7]);
    AddQuad(g, p[0], p[1], p[5], p[4]);
    AddQuad(g, p[1], p[2], p[6], p[5]);
    AddQuad(g, p[2], p[3], p[7], p[6]);
    AddQuad(g, p[3], p[0], p[4], p[7]);
}

// Two rooms 10 by 4 side by side on one floor, split at x 5 by a wall with a doorway from z 1.5 to 2.5.
constexpr float kGapZ = 2.0f;
// The floor runs on under the walls, so the doorway is walkable without a piece of its own. Each
// wall is 0.2 thick and 2 high, and the gap between them is 1 wide.
engine::NavGeometry WallWithGap() {
    engine::NavGeometry g;
    AddQuad(g, {0, 0, 0}, {10, 0, 0}, {10, 0, 4}, {0, 0, 4});
    AddBox(g, {4.9f, 0, 0}, {5.1f, 2, 1.5f});
    AddBox(g, {4.9f, 0, 2.5f}, {5.1f, 2, 4});
    return g;
}

// Both ends lie at z 0.5, outside the doorway's span, so the straight line between them hits the
// wall and a complete path has to bend through the gap.
const glm::vec3 kWest{2.0f, 0.0f, 0.5f};
const glm::vec3 kEast{8.0f, 0.0f, 0.5f};
const glm::vec3 kDoorCentre{5.0f, 1.0f, kGapZ};
// Half extents: the box spans x 4.85 to 5.15 and z 1.45 to 2.55, overlapping the wall on both
// sides so that no sliver of the doorway stays open.
const glm::vec3 kDoorHalf{0.15f, 1.0f, 0.55f};

// StepUpdate returns true once there is no more of the update to do. The cap of 1000 calls turns
// an update that never ends into a failed check instead of a hang.
void FinishUpdates(engine::NavMeshSurface& s) {
    for (int i = 0; i < 1000 && !s.StepUpdate(100.0); ++i) {
    }
    s.StepUpdate(100.0); // the obstacle tiles
}

} // namespace

class NavMeshSurfaceTest : public EngineTest {
protected:
    engine::NavMeshSurface& Surface(const engine::NavGeometry& g) {
        engine::NavMeshSurface& s = Scene().CreateObject("Surface").AddComponent<engine::NavMeshSurface>();
        // Must be set before BuildNow, which cuts the tiles. Small tiles make even these little
        // floors span several, so paths cross tile borders.
        s.settings.tileCells = 16;
        // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and this
        // function has to return a reference.
        EXPECT_TRUE(s.BuildNow(g));
        return s;
    }
};

TEST_F(NavMeshSurfaceTest, findsTheWayThroughTheDoorwayAndPartOfTheWayWhileADoorObstacleClosesIt) {
    engine::NavMeshSurface& s = Surface(WallWithGap());
    engine::NavMeshPath path;
    ASSERT_TRUE(s.CalculatePath(kWest, kEast, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.back().x, kEast.x, 0.2f);
    bool throughGap = false;
    for (const glm::vec3& c : path.corners) {
        // A corner counts only within 0.6 of the wall's middle and strictly between the doorway's
        // sides, so a path that reached the east by some other way would fail.
        throughGap = throughGap || (std::abs(c.x - 5.0f) < 0.6f && c.z > 1.5f && c.z < 2.5f);
    }
    EXPECT_TRUE(throughGap);

    // A closed door carves the doorway: the way ends on the near side.
    const int door = s.AddBoxObstacle(kDoorCentre, kDoorHalf);
    FinishUpdates(s);
    ASSERT_TRUE(s.CalculatePath(kWest, kEast, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathPartial);
    // CalculatePath still returns true for a partial path; the status and the last corner tell
    // that it stopped short.
    EXPECT_LT(path.corners.back().x, 5.0f);

    // Swung open (moved against the wall) it lets the way through again; removed it leaves nothing behind.
    ASSERT_TRUE(s.MoveBoxObstacle(door, {5.6f, 1.0f, 3.4f}, {0.55f, 1.0f, 0.1f}));
    FinishUpdates(s);
    ASSERT_TRUE(s.CalculatePath(kWest, kEast, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(s.RemoveBoxObstacle(door));
    // The handle is spent after the first removal, and a second one reports that by returning
    // false.
    EXPECT_FALSE(s.RemoveBoxObstacle(door));
    FinishUpdates(s);
    ASSERT_TRUE(s.CalculatePath(kWest, kEast, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshSurfaceTest, samplesThePointNearAWallAnAgentRadiusAwayAndNothingOutOfReach) {
    engine::NavMeshSurface& s = Surface(WallWithGap());
    engine::NavMeshHit hit;
    // The point is 0.05 from the wall's face at x 4.9, within the strip the agent's radius takes
    // off the surface, so the hit must be pushed back west. The 0.1 below allows for the cell
    // grid.
    ASSERT_TRUE(s.SamplePosition({4.85f, 0.0f, 0.6f}, hit, 1.0f));
    EXPECT_TRUE(hit.hit);
    EXPECT_LE(hit.position.x, 4.9f - s.settings.agentRadius + 0.1f);
    EXPECT_GT(hit.position.x, 4.0f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
    EXPECT_NEAR(hit.distance, glm::length(hit.position - glm::vec3(4.85f, 0.0f, 0.6f)), 1e-4f);

    EXPECT_FALSE(s.SamplePosition({2.0f, 5.0f, 2.0f}, hit, 1.0f)); // far above the floor
    // The hit was true from the sample before, so this also shows that a failed query resets it.
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(s.SamplePosition({20.0f, 0.0f, 2.0f}, hit, 1.0f)); // off the floor's side
}

TEST_F(NavMeshSurfaceTest, walksTheUpperSideOfFloorsOnlyNotCeilings) {
    engine::NavGeometry g;
    AddQuad(g, {0, 0, 0}, {6, 0, 0}, {6, 0, 6}, {0, 0, 6});
    g.AddTriangle({0, 3, 0}, {6, 3, 0}, {6, 3, 6}, 0); // seen from below: a ceiling
    g.AddTriangle({0, 3, 0}, {6, 3, 6}, {0, 3, 6}, 0);
    engine::NavMeshSurface& s = Surface(g);
    engine::NavMeshHit hit;
    // The query starts 0.2 above the ceiling and reaches 4 units. Were the ceiling walkable it
    // would be the nearest hit at y 3; the floor 3.2 below is found instead.
    ASSERT_TRUE(s.SamplePosition({3, 3.2f, 3}, hit, 4.0f));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
}

TEST_F(NavMeshSurfaceTest, keepsAreasApartByMaskAndAnEmptySourceGivesNoSurface) {
    engine::NavGeometry g;
    AddQuad(g, {0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}, 0);
    AddQuad(g, {4, 0, 0}, {8, 0, 0}, {8, 0, 4}, {4, 0, 4}, 1);
    engine::NavMeshSurface& s = Surface(g);
    engine::NavMeshHit hit;
    ASSERT_TRUE(s.SamplePosition({6, 0, 2}, hit, 0.5f));
    EXPECT_EQ(hit.area, 1);
    // The mask has one bit per area, and bit 0 admits area 0 alone. That area ends at x 4, 2 units
    // from the point and beyond the reach of 0.5.
    EXPECT_FALSE(s.SamplePosition({6, 0, 2}, hit, 0.5f, 1u << 0));
    engine::NavMeshPath path;
    ASSERT_TRUE(s.CalculatePath({1, 0, 2}, {7, 0, 2}, path, 1u << 0));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathPartial);

    engine::NavMeshSurface& empty = Scene().CreateObject("Empty").AddComponent<engine::NavMeshSurface>();
    EXPECT_FALSE(empty.BuildNow(engine::NavGeometry{}));
    EXPECT_FALSE(empty.SamplePosition({1, 0, 1}, hit, 5.0f));
}

// Two floors a step apart and a plinth too high to climb, once as the boxes' faces and once as columns under their
// tops: the two give the same surface.
TEST_F(NavMeshSurfaceTest, solidColumnsGiveTheSurfaceTheFacesOfTheSameSolidsGive) {
    // The tops lie at 0, 0.3 and 1.5 and every box goes down to -0.6. The rise of 0.3 between the
    // floors can be climbed, the plinth's 1.5 cannot.
    const std::array<std::pair<glm::vec3, glm::vec3>, 3> boxes = {{
        {{0, -0.6f, 0}, {6, 0, 4}},
        {{6, -0.6f, 0}, {10, 0.3f, 4}},
        {{1, -0.6f, 1}, {3, 1.5f, 3}},
    }};
    engine::NavGeometry faces, columns;
    for (const auto& [lo, hi] : boxes) {
        AddBox(faces, lo, hi);
        // Counter-clockwise from above, as the faces of AddQuad; a column's top walks either way round.
        columns.AddColumn({lo.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, lo.y, 0);
        columns.AddColumn({lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, lo.y, 0);
    }
    for (const engine::NavGeometry* g : {&faces, &columns}) {
        SCOPED_TRACE(g == &faces ? "faces" : "columns");
        engine::NavMeshSurface& s = Surface(*g);
        engine::NavMeshPath path;
        ASSERT_TRUE(s.CalculatePath({0.5f, 0, 0.5f}, {9.5f, 0.3f, 3.5f}, path));
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << "up the step";
        engine::NavMeshHit hit;
        ASSERT_TRUE(s.SamplePosition({2, 1.6f, 2}, hit, 0.3f));
        EXPECT_NEAR(hit.position.y, 1.5f, 0.2f) << "the plinth's top";
        ASSERT_TRUE(s.CalculatePath({0.5f, 0, 0.5f}, {2, 1.5f, 2}, path));
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathPartial) << "too high to climb";
        // The contours' simplification lets the edge lie up to 1.3 cells off the eroded cells.
        ASSERT_TRUE(s.SamplePosition({0.98f, 0, 2}, hit, 0.5f));
        EXPECT_LE(hit.position.x, 1.0f) << "the floor ends at the plinth's side";
        EXPECT_GT(hit.position.x, 0.5f);
        EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
    }
}

TEST_F(NavMeshSurfaceTest, aTimeSlicedUpdateBuildsATileASliceAndServesTheOldSurfaceUntilItEnds) {
    engine::NavGeometry open;
    AddQuad(open, {0, 0, 0}, {10, 0, 0}, {10, 0, 4}, {0, 0, 4});
    engine::NavMeshSurface& s = Surface(open);
    s.BeginUpdate(WallWithGap());
    ASSERT_TRUE(s.updating());
    int slices = 0;
    while (!s.StepUpdate(0.0)) { // no budget: one tile a slice
        ++slices;
        engine::NavMeshPath path;
        ASSERT_TRUE(s.CalculatePath(kWest, kEast, path));
        // An unobstructed path is just its start and its end; a third corner would mean that the
        // new wall already showed.
        EXPECT_EQ(path.corners.size(), 2u) << "the open floor serves while the update runs";
    }
    // The call that returns true builds the last tile but ends the loop before it is counted,
    // hence the 1 added.
    EXPECT_EQ(slices + 1, s.tileCount());
    EXPECT_FALSE(s.updating());
    engine::NavMeshPath path;
    ASSERT_TRUE(s.CalculatePath(kWest, kEast, path));
    EXPECT_GE(path.corners.size(), 3u) << "the wall stands in the way once the update ended";
}

TEST_F(NavMeshSurfaceTest, anAgentWalksThroughTheDoorwayDrivingPositionAndYawOnGameTime) {
    engine::NavMeshSurface& s = Surface(WallWithGap());
    engine::SceneObject& body = Scene().CreateObject("Walker");
    body.transform().position({2.0f, 0.5f, 2.0f});
    auto& agent = body.AddComponent<engine::NavMeshAgent>();
    agent.surface = &s;
    agent.baseOffset = 0.5f;
    agent.speed = 2.0f;
    Frames(1);
    ASSERT_TRUE(agent.isOnNavMesh());
    // The target is (8, 0, 2), level in z with the start and the middle of the doorway, so the
    // walk is due east and the yaw can be checked against 90.
    ASSERT_TRUE(agent.SetDestination(kEast + glm::vec3(0, 0, 1.5f)));
    Frames(10); // turning at 120 degrees a second
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), engine::NavMeshPathStatus::PathComplete);
    // Heading east: a yaw near 90.
    const float yaw = body.transform().eulerAngles().y;
    EXPECT_NEAR(yaw, 90.0f, 20.0f);
    // Game time stands still with the time scale.
    const glm::vec3 before = body.transform().position();
    engine::Time::timeScale = 0.0f;
    Frames(5);
    EXPECT_EQ(body.transform().position(), before);
    // The scale is global to the engine's time, so it has to go back to 1 or the agent would never
    // arrive.
    engine::Time::timeScale = 1.0f;
    Frames(80);
    const glm::vec3 at = body.transform().position();
    EXPECT_NEAR(at.x, 8.0f, 0.3f);
    EXPECT_NEAR(at.y, 0.5f, 0.2f) << "the base offset";
    EXPECT_LT(agent.remainingDistance(), 0.35f);

    // Warp moves the body at once, with no frame in between, and drops the path. The floor ends at
    // x 10, so x 50 is refused.
    ASSERT_TRUE(agent.Warp({1.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_NEAR(body.transform().position().x, 1.0f, 0.1f);
    EXPECT_FALSE(agent.Warp({50.0f, 0.0f, 1.0f}));
}

TEST_F(NavMeshSurfaceTest, anAgentOffTheSurfaceIsSeatedWhenTheSurfaceIsBuilt) {
    engine::NavMeshSurface& s = Scene().CreateObject("Surface").AddComponent<engine::NavMeshSurface>();
    engine::SceneObject& body = Scene().CreateObject("Walker");
    body.transform().position({2.0f, 0.0f, 2.0f});
    auto& agent = body.AddComponent<engine::NavMeshAgent>();
    agent.surface = &s;
    Frames(1);
    EXPECT_FALSE(agent.isOnNavMesh());
    ASSERT_TRUE(s.BuildNow(WallWithGap()));
    // No frame runs between the build and this check: an agent that found no surface earlier is
    // seated by the build itself.
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination(kWest));
}

TEST(NavGeometry, gathersTheMeshesOfTheMaskedLayersInWorldSpaceSkippingInactiveOnes) {
    engine::Engine engineInstance;
    engine::Scene& scene = engineInstance.scene();
    engine::SceneObject& root = scene.CreateObject("Root");
    root.transform().position({10.0f, 0.0f, 0.0f});
    // The return type is spelled out because a lambda's deduced type would drop the reference, and
    // SetActive below has to reach the scene's own object.
    auto piece = [&](const char* name, int layer) -> engine::SceneObject& {
        engine::SceneObject& o = scene.CreateObject(name, &root);
        o.layer(layer);
        auto mesh = engine::Mesh::Create();
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
        mesh->SetTriangles({0, 1, 2});
        o.AddComponent<engine::MeshFilter>().mesh = mesh;
        return o;
    };
    piece("Floor", 8);
    piece("Water", 4);
    piece("Hidden", 8).SetActive(false);
    engine::NavGeometry out;
    // Bit 8 stands for layer 8. Water is on layer 4 and Hidden is inactive, which leaves the
    // Floor's one triangle.
    engine::GatherLayerTriangles(root, 1u << 8, 3, out);
    ASSERT_EQ(out.triangleCount(), 1);
    EXPECT_EQ(out.areas[0], 3);
    // World space: the root's x of 10 plus the vertex's own 1.
    EXPECT_FLOAT_EQ(out.vertices[1].x, 11.0f);
    EXPECT_FLOAT_EQ(out.boundsMin.x, 10.0f);
    // Gathering appends to what is there: the 1 triangle from before, then Floor again and Water
    // make 3.
    engine::GatherLayerTriangles(root, (1u << 8) | (1u << 4), 0, out);
    EXPECT_EQ(out.triangleCount(), 3);
}

TEST(NavGeometry, gathersAMeshWithAFloorAsColumnsDownToItsLowestPointAndOneWithoutAsItsFaces) {
    engine::Engine engineInstance;
    engine::Scene& scene = engineInstance.scene();
    engine::SceneObject& root = scene.CreateObject("Root");
    auto piece = [&](const char* name, std::vector<glm::vec3> vertices, std::vector<uint32_t> triangles) {
        engine::SceneObject& o = scene.CreateObject(name, &root);
        o.layer(8);
        auto mesh = engine::Mesh::Create();
        mesh->SetVertices(std::move(vertices));
        mesh->SetTriangles(std::move(triangles));
        o.AddComponent<engine::MeshFilter>().mesh = mesh;
        return &o;
    };
    // A floor at 1 (clockwise from above) with a side face down to -2; a wall alone.
    piece("Block", {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}, {0, -2, 0}, {1, -2, 0}},
          {0, 2, 1, 0, 3, 2, 0, 1, 5, 0, 5, 4});
    // Upright, with no face looking up, so it has no floor to make columns from and stays a plain
    // triangle.
    piece("Wall", {{3, 0, 0}, {4, 0, 0}, {4, 2, 0}}, {0, 1, 2});
    engine::NavGeometry out;
    engine::GatherLayerColumns(root, 1u << 8, 2, out);
    ASSERT_EQ(out.columns.size(), 2u) << "the floor's two triangles, not the side";
    for (const engine::NavColumn& c : out.columns) {
        // The bottom is the whole mesh's lowest point, taken from the side's vertices at -2,
        // though the floor's own lie at 1.
        EXPECT_FLOAT_EQ(c.bottom, -2.0f);
        EXPECT_FLOAT_EQ(c.a.y, 1.0f);
        EXPECT_EQ(c.area, 2);
    }
    EXPECT_EQ(out.triangleCount(), 1) << "the wall";
    // The bounds take in the columns' bottoms as well as the triangles' vertices: -2 comes from
    // the block, 4 from the wall.
    EXPECT_FLOAT_EQ(out.boundsMin.y, -2.0f);
    EXPECT_FLOAT_EQ(out.boundsMax.x, 4.0f);
}
