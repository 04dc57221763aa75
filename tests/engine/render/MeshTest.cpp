/*
 * Feeds meshes with vertices and index lists and checks what they derive from them: normals,
 * bounds and the split into sub-meshes; the last test does the same for the quad a sprite builds.
 * Vertices must be set before triangles, as index lists are checked against the vertex count at
 * the time. A refused list changes nothing, so the tests read the old state again after each group
 * of failures.
 */
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using engine::Mesh;

TEST(Mesh, recalculatesNormalsTowardsTheViewerOfClockwiseFaces) {
    // A unit quad in the x-y plane, clockwise seen from -z, and a triangle clockwise seen from above (+y).
    Mesh m;
    // The first three corners give edges (0,1,0) and (1,1,0), whose cross product points to -z;
    // the last three give (0,0,1) and (1,0,0), which points to +y. The origin and (1,0,0) appear
    // twice so that the two faces share no vertex and their normals are not mixed.
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    ASSERT_TRUE(m.SetTriangles({0, 1, 2, 0, 2, 3}, 0));
    ASSERT_TRUE(m.SetTriangles({4, 5, 6}, 1));
    m.RecalculateNormals();
    ASSERT_EQ(m.normals().size(), 7u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.normals()[i], glm::vec3(0, 0, -1)) << i;
    }
    EXPECT_EQ(m.normals()[5], glm::vec3(0, 1, 0));
}

TEST(Mesh, refusesTrianglesThatAreNotWholeOrPointPastTheVertices) {
    testing_support::LogCapture log;
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    ASSERT_TRUE(m.SetTriangles({0, 1, 2}));
    const auto version = m.version();
    EXPECT_FALSE(m.SetTriangles({0, 1}, 0));
    // With three vertices the highest valid index is 2.
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}, 0));
    EXPECT_FALSE(m.SetTriangles({0, 1, 2}, -1));
    EXPECT_FALSE(m.SetTriangles({0, 1, 3})); // the single-list form keeps the old lists too
    // A refused call must not count as a change, so the version stays too.
    EXPECT_EQ(m.version(), version);
    EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(m.subMeshCount(), 1);
    EXPECT_TRUE(log.Contains("past the 3 vertices"));

    // Vertices shrunk under existing triangles: the sub-mesh is reported invalid, not read out of bounds.
    m.SetVertices({{0, 0, 0}});
    EXPECT_FALSE(m.IsSubMeshValid(0));
    m.RecalculateNormals();
    // The one vertex left has no usable triangle, and its normal is zero rather than undefined.
    EXPECT_EQ(m.normals(), std::vector<glm::vec3>(1, glm::vec3(0)));
}

TEST(Mesh, growsSubMeshesOnDemandAndKeepsBoundsWithTheVertices) {
    Mesh m;
    m.SetVertices({{-1, 2, 0}, {3, -2, 5}, {0, 0, 1}});
    // Naming sub-mesh 2 on a mesh without any also creates 0 and 1, both empty.
    EXPECT_TRUE(m.SetTriangles({0, 1, 2}, 2));
    EXPECT_EQ(m.subMeshCount(), 3);
    EXPECT_TRUE(m.GetTriangles(1).empty());
    EXPECT_TRUE(m.GetTriangles(7).empty());
    EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(m.bounds().min(), glm::vec3(-1, -2, 0));
    EXPECT_EQ(m.bounds().max(), glm::vec3(3, 2, 5));
}

TEST(Mesh, keepsEachSubMeshsTrianglesWhenAnotherOneIsReplacedOrDropped) {
    Mesh m;
    m.SetVertices(std::vector<glm::vec3>(8));
    // The counts cut the list in order: six indices for sub-mesh 0, none for 1, the last three for
    // 2.
    ASSERT_TRUE(m.SetIndices({0, 1, 2, 0, 2, 3, 4, 5, 6}, std::vector<uint32_t>{6, 0, 3}));
    EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_TRUE(m.GetTriangles(1).empty());
    EXPECT_EQ(m.GetTriangles(2), (std::vector<uint32_t>{4, 5, 6}));
    ASSERT_TRUE(m.SetTriangles({7, 6, 5}, 1)); // grows the middle one
    ASSERT_TRUE(m.SetTriangles({1, 2, 3}, 0)); // shrinks the first
    EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(m.GetTriangles(1), (std::vector<uint32_t>{7, 6, 5}));
    EXPECT_EQ(m.GetTriangles(2), (std::vector<uint32_t>{4, 5, 6}));
    // The lists stay packed in sub-mesh order, so growing or shrinking one has to shift those
    // behind it.
    EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{1, 2, 3, 7, 6, 5, 4, 5, 6}));
    m.SetSubMeshCount(2);
    EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{1, 2, 3, 7, 6, 5}));

    // Counts that do not add up, or a list past the vertices, leave the mesh as it was.
    testing_support::LogCapture log;
    // The three refusals in turn: counts asking for 6 indices where 3 are given, index 8 with 8
    // vertices, and 4 indices, which are not whole triangles.
    EXPECT_FALSE(m.SetIndices({0, 1, 2}, std::vector<uint32_t>{3, 3}));
    EXPECT_FALSE(m.SetIndices({0, 1, 8}, std::vector<uint32_t>{3}));
    EXPECT_FALSE(m.SetIndices({0, 1, 2, 3}, std::vector<uint32_t>{4}));
    EXPECT_EQ(m.subMeshCount(), 2);
    EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{1, 2, 3, 7, 6, 5}));
    EXPECT_TRUE(log.Contains("reaches past"));
}

TEST(Mesh, copiesAnIndexListIntoItsOwnStorageWithTheSameChecksAsSettingIt) {
    Mesh m;
    m.SetVertices(std::vector<glm::vec3>(8));
    // The trailing nines would point past the 8 vertices; the counts use 6 + 0 + 3 = 9 indices, so
    // they are neither copied nor checked.
    const std::vector<uint32_t> list{0, 1, 2, 0, 2, 3, 4, 5, 6, 9, 9, 9};
    ASSERT_TRUE(m.CopyIndices(list, std::vector<uint32_t>{6, 0, 3})) << "indices past the counts are not used";
    EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_TRUE(m.GetTriangles(1).empty());
    EXPECT_EQ(m.GetTriangles(2), (std::vector<uint32_t>{4, 5, 6}));
    EXPECT_EQ(m.triangles().size(), 9u);

    testing_support::LogCapture log;
    for (const auto& [indices, counts] : std::vector<std::pair<std::vector<uint32_t>, std::vector<uint32_t>>>{
             {{0, 1, 2}, {3, 3}}, {{0, 1, 8}, {3}}, {{0, 1, 2, 3}, {4}}}) {
        EXPECT_FALSE(m.CopyIndices(indices, counts));
    }
    EXPECT_EQ(m.subMeshCount(), 3) << "a refused list leaves the mesh as it was";
    EXPECT_EQ(m.GetTriangles(2), (std::vector<uint32_t>{4, 5, 6}));
    // An empty list with no counts is valid and clears the sub-meshes.
    ASSERT_TRUE(m.CopyIndices({}, {}));
    EXPECT_EQ(m.subMeshCount(), 0);
}

TEST(Sprite, buildsAQuadFromItsRectPivotAndPixelsPerUnit) {
    auto texture = engine::Texture2D::Create(64, 32);
    auto sprite = engine::Sprite::Create(texture, {16, 0, 32, 16}, {0.5f, 0.0f}, 16);
    const auto& mesh = *sprite->mesh();
    // 32x16 pixels at 16 per unit: 2 by 1 units, pivot at the bottom centre.
    EXPECT_EQ(mesh.vertices(), (std::vector<glm::vec3>{{-1, 0, 0}, {-1, 1, 0}, {1, 1, 0}, {1, 0, 0}}));
    // The rect covers x 16 to 48 of 64 and y 0 to 16 of 32, hence u 0.25 to 0.75 and v 0 to 0.5.
    EXPECT_EQ(mesh.uvs(), (std::vector<glm::vec2>{{0.25f, 0}, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 0}}));
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(sprite->mesh(), sprite->mesh()); // cached

    testing_support::LogCapture log;
    // The rect would end at 80 by 48 in a 64 by 32 texture, so it is cut to 16 by 16. Zero pixels
    // per unit cannot divide a size and falls back to the default.
    auto clamped = engine::Sprite::Create(texture, {48, 16, 32, 32}, {0.5f, 0.5f}, 0);
    EXPECT_EQ(clamped->rect(), (engine::Rect{48, 16, 16, 16}));
    EXPECT_EQ(clamped->pixelsPerUnit(), engine::Sprite::kDefaultPixelsPerUnit);
    EXPECT_TRUE(log.Contains("reaches outside"));
}
