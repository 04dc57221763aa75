/*
 * Writes static pieces of geometry, either at once through Write or face by face between Open and
 * Close, and checks what they store, draw and report to raycasts. Pieces standing near each other
 * share the buffers of one cell mesh, and a frame draws that mesh once per layer. Shared storage
 * is what most tests press on: it grows, moves and is packed while pieces must keep reading the
 * same. One piece can be open at a time, and a piece is written once.
 */
#include "engine/render/StaticPiece.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"

#include "EngineTest.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>

using namespace engine;

class StaticPieceTest : public EngineTest {
protected:
    // Tests compare materials by pointer, so these two must stay distinct objects; each test gets
    // a fresh pair with its fixture.
    std::shared_ptr<Material> red = Material::Create(Shader::kUnlit);
    std::shared_ptr<Material> blue = Material::Create(Shader::kUnlit);

    // A floor quad (sub-mesh 0, red) and a wall quad facing -z (sub-mesh 1, blue) over one unit square,
    // in the object's own frame.
    StaticPiece& MakePiece(const std::string& name, glm::vec3 position, int layer = 0, bool collide = false) {
        SceneObject& object = Scene().CreateObject(name);
        object.layer(layer);
        // The position is set before Write, because the vertices are stored in world space.
        object.transform().position(position);
        // Floor and wall meet in the edge from (0,0,0) to (1,0,0), yet both bring their own copies
        // of its ends, as the normals differ there.
        const std::array<glm::vec3, 8> v{
            {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}};
        const std::array<glm::vec3, 8> n{
            {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}};
        const std::array<glm::vec2, 8> uv{};
        // Indices count through all eight vertices of the piece, not from the start of each
        // sub-mesh, so the wall uses 4 to 7. The counts split the list into two triangles each.
        const std::array<uint32_t, 12> indices{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
        const std::array<uint32_t, 2> counts{6, 6};
        const std::array<std::shared_ptr<Material>, 2> materials{red, blue};
        auto& piece = object.AddComponent<StaticPiece>();
        // A fatal ASSERT cannot stand here, since it returns without a value and this function
        // returns a reference.
        EXPECT_TRUE(piece.Write(v, n, uv, indices, counts, materials));
        if (collide) {
            object.AddComponent<MeshCollider>().staticPiece(&piece);
        }
        return piece;
    }
    static std::vector<const DrawItem*> ItemsOnLayer(const RenderFrame& frame, int layer) {
        // The pointers lead into the frame passed in, so that frame must outlive the list.
        std::vector<const DrawItem*> found;
        for (const auto& item : frame.items) {
            if (item.layer == layer) {
                found.push_back(&item);
            }
        }
        return found;
    }
};

TEST_F(StaticPieceTest, piecesOfACellAreDrawnThroughOneMeshPerLayerWithOneSubMeshPerMaterial) {
    StaticPiece& a = MakePiece("a", {1, 0, 1});
    MakePiece("b", {3, 0, 1});
    MakePiece("water", {5, 0, 1}, 8);
    MakePiece("far", {30, 0, 1});

    RenderFrame frame = BuildRenderFrame(64, 64);
    const auto dry = ItemsOnLayer(frame, 0);
    ASSERT_EQ(dry.size(), 2u) << "one item for each of the two cells";
    const DrawItem& cell = *dry[0];
    ASSERT_EQ(cell.materials.size(), 2u);
    EXPECT_EQ(cell.materials[0], red);
    EXPECT_EQ(cell.materials[1], blue);
    // Two floors of six indices each; b's triangles join a's because layer and material are the
    // same.
    EXPECT_EQ(cell.mesh->GetTriangles(0).size(), 12u) << "both pieces' floors";
    EXPECT_EQ(cell.mesh->vertexCount(), 24u) << "the three pieces of the cell share its buffers";
    // triangles() counts from the piece's own first vertex. It can index the cell mesh directly
    // here because a was written first and starts at vertex 0. Its third corner, (1, 0, 1), moved
    // by the position (1, 0, 1), gives (2, 0, 2).
    EXPECT_EQ(cell.mesh->vertices()[a.triangles()[2]], glm::vec3(2, 0, 2)) << "written in world space";

    const auto wet = ItemsOnLayer(frame, 8);
    ASSERT_EQ(wet.size(), 1u);
    EXPECT_EQ(wet[0]->mesh, cell.mesh) << "another layer of the same cell draws other sub-meshes of its mesh";
    // The cell mesh holds sub-meshes 0 and 1 for layer 0 and 2 and 3 for layer 8. The material
    // list is matched to sub-meshes by index, so the other layer's places are filled with null,
    // and a sub-mesh without a material is not drawn. The layer 0 item needs no such filling, as
    // its list simply ends after two.
    ASSERT_EQ(wet[0]->materials.size(), 4u);
    EXPECT_EQ(wet[0]->materials[0], nullptr);
    EXPECT_EQ(wet[0]->materials[2], red);

    // A piece that goes, or is disabled, leaves its cell's draws from the next frame on.
    Scene().DestroyImmediate(a.sceneObject());
    // Destroying a and disabling b must have the same effect on the draws: the near cell has
    // nothing left on layer 0 and gives no item for it.
    Scene().Find("b")->GetComponent<StaticPiece>()->enabled(false);
    frame = BuildRenderFrame(64, 64);
    const auto left = ItemsOnLayer(frame, 0);
    ASSERT_EQ(left.size(), 1u) << "the first cell draws water only";
    EXPECT_EQ(left[0]->mesh->vertexCount(), 8u) << "the far cell";
}

TEST_F(StaticPieceTest, keepsItsMeshAsBuiltWhileTheCellIsPackedAroundIt) {
    std::vector<StaticPiece*> pieces;
    for (int i = 0; i < 400; ++i) {
        // Steps of 0.01 keep all 400 pieces within four units and so in one cell.
        pieces.push_back(&MakePiece("p" + std::to_string(i), {0.01f * static_cast<float>(i), 0, 1}));
    }
    StaticPiece& kept = *pieces[399];
    for (int i = 0; i < 399; ++i) {
        // Frees 399 of the 400 ranges and keeps the last, so the survivor's data has to travel to
        // the front when the holes are closed.
        Scene().DestroyImmediate(pieces[static_cast<size_t>(i)]->sceneObject());
    }
    StaticPiece& late = MakePiece("late", {2, 0, 2}); // writing packs the holes away
    // Checks both the piece that was moved and the one whose writing moved it. Everything read
    // from them must look as it did when written, wherever their ranges now lie.
    for (StaticPiece* piece : {&kept, &late}) {
        const auto mesh = piece->ToMesh();
        ASSERT_EQ(mesh->subMeshCount(), 2);
        EXPECT_EQ(mesh->vertices()[2], glm::vec3(1, 0, 1)) << "in the object's own frame";
        EXPECT_EQ(mesh->GetTriangles(1), std::vector<uint32_t>({4, 5, 6, 4, 6, 7}));
        EXPECT_EQ(mesh->normals()[5], glm::vec3(0, 0, -1));
        EXPECT_EQ(piece->worldVertices()[2], piece->transform().position() + glm::vec3(1, 0, 1));
        EXPECT_EQ(piece->material(1), blue);
    }
    RenderFrame frame = BuildRenderFrame(64, 64);
    ASSERT_EQ(frame.items.size(), 1u);
    // Two pieces of eight vertices are left; without packing the mesh would still carry the 3192
    // vertices of the destroyed ones.
    EXPECT_EQ(frame.items[0].mesh->vertexCount(), 16u);
}

TEST_F(StaticPieceTest, aRayHitReportsThePieceItsTriangleAndItsMaterial) {
    StaticPiece& piece = MakePiece("wall", {0, 0, 2}, 0, true);
    RaycastHit hit;
    // The wall stands in the plane z = 2 and covers x and y from 0 to 1, so a ray from z = 0 meets
    // it after 2 units.
    ASSERT_TRUE(Physics::Raycast({0.25f, 0.75f, 0.0f}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(&hit.collider->sceneObject(), &piece.sceneObject());
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    // Triangles 0 and 1 are the floor's, so the wall's are 2 and 3. The hit's number can be passed
    // straight to the piece's lookups because both count alike.
    ASSERT_GE(hit.triangleIndex, 2) << "a triangle of the wall, counted through the piece's sub-meshes";
    EXPECT_EQ(piece.SubMeshOfTriangle(static_cast<size_t>(hit.triangleIndex)), 1);
    EXPECT_EQ(piece.MaterialOfTriangle(static_cast<size_t>(hit.triangleIndex)), blue);
    // Straight down at z = 2.25, a quarter unit behind the wall, the ray passes the wall and
    // reaches the floor at y = 0.
    ASSERT_TRUE(Physics::Raycast({0.75f, 1.0f, 2.25f}, {0, -1, 0}, hit, 10.0f));
    EXPECT_EQ(piece.MaterialOfTriangle(static_cast<size_t>(hit.triangleIndex)), red) << "the floor";

    // The collider sits on the same object and must go with the piece.
    Scene().DestroyImmediate(piece.sceneObject());
    EXPECT_FALSE(Physics::Raycast({0.25f, 0.75f, 0.0f}, {0, 0, 1}, hit, 10.0f));
}

TEST_F(StaticPieceTest, refusesIndicesPastItsVerticesAndASecondWrite) {
    SceneObject& object = Scene().CreateObject("bad");
    auto& piece = object.AddComponent<StaticPiece>();
    const std::array<glm::vec3, 3> v{};
    const std::array<uint32_t, 3> past{0, 1, 3};
    const std::array<uint32_t, 1> three{3};
    // Index 3 is one past the last of three vertices. The refusal leaves the piece empty and
    // unwritten, which is why the next Write still succeeds.
    EXPECT_FALSE(piece.Write(v, {}, {}, past, three, {}));
    EXPECT_EQ(piece.triangleCount(), 0u);
    const std::array<uint32_t, 3> fine{0, 1, 2};
    // Normals, texture coordinates and materials may be left out, and a triangle without area is
    // accepted and counted.
    EXPECT_TRUE(piece.Write(v, {}, {}, fine, three, {}));
    EXPECT_FALSE(piece.Write(v, {}, {}, fine, three, {}));
    EXPECT_EQ(piece.triangleCount(), 1u);
}

TEST_F(StaticPieceTest, aPieceWrittenWithEachMaterialOnceDrawsEverySubMeshWithItsOwn) {
    SceneObject& object = Scene().CreateObject("palette");
    auto& piece = object.AddComponent<StaticPiece>();
    const std::array<glm::vec3, 3> v{};
    // All three sub-meshes use the same three vertices; sub-meshes need not have vertices of their
    // own.
    const std::array<uint32_t, 9> indices{0, 1, 2, 0, 1, 2, 0, 1, 2};
    const std::array<uint32_t, 3> counts{3, 3, 3};
    const std::array<std::shared_ptr<Material>, 2> palette{red, blue};
    const std::array<uint16_t, 2> tooFew{1, 0};
    // Three sub-meshes with two material numbers: the whole write is refused, and the piece can
    // still take the full one below.
    EXPECT_FALSE(piece.Write(v, {}, {}, indices, counts, tooFew, palette)) << "a sub-mesh without its material";
    // Each entry is a sub-mesh's place in the palette: 1 is blue, 0 is red, and 5 lies past the
    // two entries and gives no material instead of refusing the write.
    const std::array<uint16_t, 3> materialOf{1, 0, 5};
    ASSERT_TRUE(piece.Write(v, {}, {}, indices, counts, materialOf, palette));
    EXPECT_EQ(piece.material(0), blue);
    EXPECT_EQ(piece.material(1), red);
    EXPECT_EQ(piece.material(2), nullptr) << "past the palette's end";
    // With three indices per sub-mesh, triangle 1 is the whole of sub-mesh 1, whose entry 0 is
    // red.
    EXPECT_EQ(piece.MaterialOfTriangle(1), red);
}

TEST_F(StaticPieceTest, aCellOfManyMaterialsKeepsEachTrianglesOwnThroughBeingEmptiedAndFilledAgain) {
    std::vector<std::shared_ptr<Material>> many;
    for (int i = 0; i < 200; ++i) {
        many.push_back(Material::Create());
    }
    const std::array<glm::vec3, 3> v{};
    const std::array<uint32_t, 3> indices{0, 1, 2};
    const std::array<uint32_t, 1> counts{3};
    // The second round writes the same pieces into a cell that has held and lost 200 materials, so
    // entries left over from the first must not show through.
    for (int round = 0; round < 2; ++round) {
        std::vector<StaticPiece*> pieces;
        for (size_t i = 0; i < many.size(); ++i) {
            auto& piece = Scene().CreateObject("m" + std::to_string(i)).AddComponent<StaticPiece>();
            // Every material twice, the second time through the pointer palette a builder hands over.
            const size_t k = (i * 7) % many.size();
            // k steps through the materials by sevens: 0, 7, up to 196, then 3. As 7 and 200 share
            // no factor, a round meets every material once. Even pieces pass the material itself,
            // odd ones a palette of pointers with an index into it.
            const std::array<const std::shared_ptr<Material>*, 1> held{&many[k]};
            const std::array<uint16_t, 1> materialOf{0};
            ASSERT_TRUE(i % 2 == 0 ? piece.Write(v, {}, {}, indices, counts, std::span(&many[k], 1))
                                   : piece.Write(v, {}, {}, indices, counts, materialOf, held));
            pieces.push_back(&piece);
        }
        // Checked after all pieces are written, so that a later piece disturbing an earlier one's
        // material is noticed.
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i]->MaterialOfTriangle(0), many[(i * 7) % many.size()]) << "round " << round;
        }
        for (StaticPiece* piece : pieces) {
            Scene().DestroyImmediate(piece->sceneObject());
        }
    }
}

// The same faces written at once (with the normals a builder gives) and face by face: the same piece, under a plain,
// a turned (the level anchors') and a mirrored, scaled frame. The face-by-face piece is written first, so the one
// written at once follows it into the cell while its vertex streams still wait to go to the cell's mesh.
TEST_F(StaticPieceTest, aPieceWrittenFaceByFaceIsThePieceItsFacesWrittenAtOnceMake) {
    struct Frame {
        const char* what;
        glm::quat rotation;
        glm::vec3 scale;
    };
    // The turned frame sends x to -x and swaps y and z, a true rotation. The last one has a single
    // negative axis, which reverses the winding of faces, and uneven scale, under which normals do
    // not turn the way edges do.
    const Frame frames[] = {
        {"plain", glm::quat(1, 0, 0, 0), glm::vec3(1)},
        {"turned", glm::quat_cast(glm::mat3(glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0))),
         glm::vec3(1)},
        {"mirrored and scaled", glm::quat(1, 0, 0, 0), glm::vec3(-2, 1, 0.5f)},
    };
    // A folded quad, a flat one and a lone triangle.
    const std::array<glm::vec3, 4> folded{{{0, 0, 0}, {0, 1, 0.25f}, {1, 1, 0}, {1, 0, 0}}};
    // All four corners lie in the plane z = 1, which is what allows this quad to be added as flat
    // below.
    const std::array<glm::vec3, 4> flat{{{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}}};
    const std::array<glm::vec3, 3> lone{{{0, 0, 2}, {0, 1, 2}, {1, 0, 2.5f}}};
    const std::array<glm::vec2, 4> uv{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    const std::array<glm::vec2, 3> uv3{{{0, 0}, {0, 1}, {1, 0}}};
    const std::array<uint32_t, 3> loneTriangle{0, 1, 2};

    // At once: the area-weighted vertex normals of each face's own triangles, as RecalculateNormals gives them.
    std::vector<glm::vec3> v(folded.begin(), folded.end());
    v.insert(v.end(), flat.begin(), flat.end());
    v.insert(v.end(), lone.begin(), lone.end());
    std::vector<glm::vec2> uvs(uv.begin(), uv.end());
    uvs.insert(uvs.end(), uv.begin(), uv.end());
    uvs.insert(uvs.end(), uv3.begin(), uv3.end());
    // The faces' vertices are joined into one list: the folded quad is 0 to 3, the flat one 4 to 7
    // and the triangle 8 to 10.
    const std::vector<uint32_t> indices{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10};
    auto reference = Mesh::Create();
    reference->SetVertices(v);
    // One index list is enough for the reference: no two faces share a vertex, so the sub-mesh
    // split cannot affect the normals.
    ASSERT_TRUE(reference->SetTriangles(indices));
    reference->RecalculateNormals();
    const std::array<uint32_t, 3> counts{6, 6, 3};
    // Red appears twice on purpose: the first and third face must remain separate sub-meshes.
    const std::array<std::shared_ptr<Material>, 3> materials{red, blue, red};

    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.what);
        SceneObject& anchor = Scene().CreateObject("anchor");
        // The anchor is placed, turned and scaled before any vertex is written beneath it, since
        // world positions are stored at writing.
        anchor.transform().position({3, 0, 3});
        anchor.transform().rotation(frame.rotation);
        anchor.transform().localScale(frame.scale);
        SceneObject& one = Scene().CreateObject("faces", &anchor);
        SceneObject& other = Scene().CreateObject("spans", &anchor);
        for (SceneObject* object : {&one, &other}) {
            object->transform().localPosition({0.5f, 0, 0.25f});
        }
        auto& faces = one.AddComponent<StaticPiece>();
        // Room is hinted for 8 vertices while 4 + 4 + 3 = 11 follow, so the hint is no limit.
        ASSERT_TRUE(faces.Open(8));
        faces.AddQuad(folded, uv, red);
        faces.AddQuad(flat, uv, blue, true);
        faces.AddFace(lone, uv3, loneTriangle, red);
        faces.Close();
        auto& spans = other.AddComponent<StaticPiece>();
        ASSERT_TRUE(spans.Write(v, reference->normals(), uvs, indices, counts, materials));

        // This must stop the test when it fails: the comparisons below take their length from the
        // first piece and would read past the end of a shorter second one.
        ASSERT_EQ(faces.vertexCount(), spans.vertexCount());
        ASSERT_EQ(faces.triangleCount(), 5u);
        EXPECT_EQ(faces.subMeshCount(), 3);
        EXPECT_TRUE(
            std::equal(faces.worldVertices().begin(), faces.worldVertices().end(), spans.worldVertices().begin()));
        // The lists are equal although the pieces begin at different places in the cell, because
        // each counts from its own first vertex.
        EXPECT_TRUE(std::equal(faces.triangles().begin(), faces.triangles().end(), spans.triangles().begin()));
        for (size_t t = 0; t < 5; ++t) {
            EXPECT_EQ(faces.SubMeshOfTriangle(t), spans.SubMeshOfTriangle(t)) << t;
            EXPECT_EQ(faces.MaterialOfTriangle(t), spans.MaterialOfTriangle(t)) << t;
        }
        EXPECT_EQ(faces.ToMesh()->vertices(), v) << "as written, in the object's own frame";
        glm::vec3 lo(0.0f);
        glm::vec3 hi(0.0f);
        ASSERT_TRUE(faces.worldBounds(lo, hi));
        // Starts from a real vertex, not from zero: the pieces stand around (3, 0, 3), and the
        // origin would wrongly widen the box.
        glm::vec3 least = faces.worldVertices()[0];
        glm::vec3 most = least;
        for (const glm::vec3& w : faces.worldVertices()) {
            least = glm::min(least, w);
            most = glm::max(most, w);
        }
        EXPECT_EQ(lo, least);
        EXPECT_EQ(hi, most);
        EXPECT_FALSE(spans.worldBounds(lo, hi)) << "a piece written by spans is bounded by its reader";

        // Both pieces lie in one cell: their normals are the cell mesh's, from each one's first vertex on.
        const RenderFrame drawn = BuildRenderFrame(64, 64);
        // One item means one cell mesh, which the pointer arithmetic below relies on.
        ASSERT_EQ(drawn.items.size(), 1u);
        const Mesh& cell = *drawn.items[0].mesh;
        const auto firstOf = [&cell](const StaticPiece& piece) {
            // worldVertices() is a view into the cell mesh's own vertex array, so the distance
            // between the two starts is the piece's first vertex. It is valid only while that
            // storage does not move, hence no writing between here and the comparison.
            return static_cast<size_t>(piece.worldVertices().data() - cell.vertices().data());
        };
        for (size_t i = 0; i < faces.vertexCount(); ++i) {
            // Positions had to match exactly, but the normals are worked out along two different
            // ways and may differ by rounding.
            EXPECT_LT(glm::length(cell.normals()[firstOf(faces) + i] - cell.normals()[firstOf(spans) + i]), 1e-5f)
                << "vertex " << i;
        }
        Scene().DestroyImmediate(anchor);
    }
}

TEST_F(StaticPieceTest, aBoxsQuadsAndALoneTriangleAreWrittenBitForBitAsTheFacesOneByOne) {
    // The corners give x and y; each quad then picks four of them by number and adds a z for each.
    const std::array<glm::vec2, 4> corners{{{0, 0}, {0, 1.2f}, {-1.2f, 1.2f}, {-1.2f, 0}}};
    // Builds the corner a box quad stands for. The second quad's corners 3, 3, 2, 2 become (-1.2,
    // 0, -0.6), (-1.2, 0, 0.3), (-1.2, 1.2, 0.15) and (-1.2, 1.2, -0.6): an upright side below the
    // top's edge.
    const auto at = [&corners](uint8_t c, float z) { return glm::vec3(corners[c].x, corners[c].y, z); };
    // A box quad marks a missing material with a null pointer, whereas AddQuad takes the shared
    // pointer itself, so an empty one stands in for it.
    const std::shared_ptr<Material> none;
    using BoxQuad = StaticPiece::BoxQuad;
    // A folded top, an upright side and a bottom without a material.
    const std::array<BoxQuad, 3> quads{{
        {{0, 1, 2, 3}, {0.3f, 0.45f, 0.15f, 0.3f}, {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}, &red, false},
        {{3, 3, 2, 2}, {-0.6f, 0.3f, 0.15f, -0.6f}, {{{0, -0.5f}, {0, 0.25f}, {1, 0.25f}, {1, -0.5f}}}, &blue, true},
        {{1, 0, 3, 2}, {-0.6f, -0.6f, -0.6f, -0.6f}, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, nullptr, true},
    }};
    const std::array<glm::vec3, 3> lone{{{0, 0, 0.3f}, {0, 1.2f, 0.45f}, {-1.2f, 0, 0.3f}}};
    const std::array<glm::vec2, 3> loneUV{{{0, 0.25f}, {0, 0.5f}, {1, 0.25f}}};
    const std::array<uint32_t, 3> loneTriangle{0, 1, 2};
    struct Frame {
        const char* what;
        glm::quat rotation;
        glm::vec3 scale;
    };
    // The first frame only swaps and flips axes; the second turns about a slanted axis, so results
    // need rounding and a different order of arithmetic would show in the last bits.
    const Frame frames[] = {
        {"a level's anchor", glm::quat_cast(glm::mat3(glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0))),
         {1, 1, 1}},
        {"turned and mirrored", glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3))), {-1, 2, 1}},
    };
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.what);
        SceneObject& anchor = Scene().CreateObject("anchor");
        anchor.transform().rotation(frame.rotation);
        anchor.transform().localScale(frame.scale);
        SceneObject& boxObject = Scene().CreateObject("box", &anchor);
        SceneObject& facesObject = Scene().CreateObject("faces", &anchor);
        for (SceneObject* object : {&boxObject, &facesObject}) {
            object->transform().localPosition({2.4f, 3.6f, 0});
        }
        auto& box = boxObject.AddComponent<StaticPiece>();
        // Three quads and a triangle need 15 vertices, so this hint covers them.
        ASSERT_TRUE(box.Open(16));
        box.AddBoxQuads(corners, quads);
        box.AddTriangle(lone, loneUV, blue);
        box.Close();
        auto& faces = facesObject.AddComponent<StaticPiece>();
        ASSERT_TRUE(faces.Open(16));
        for (const BoxQuad& q : quads) {
            faces.AddQuad({at(q.corner[0], q.z[0]), at(q.corner[1], q.z[1]), at(q.corner[2], q.z[2]),
                           at(q.corner[3], q.z[3])},
                          q.uv, q.material ? *q.material : none, q.flat);
        }
        faces.AddFace(lone, loneUV, loneTriangle, blue);
        faces.Close();

        ASSERT_EQ(box.vertexCount(), 15u);
        // Each face is a sub-mesh of its own, including the one without a material and both blue
        // ones.
        ASSERT_EQ(box.subMeshCount(), 4);
        // Given both ends of both ranges, the comparison also fails on unequal lengths.
        EXPECT_TRUE(std::equal(box.worldVertices().begin(), box.worldVertices().end(), faces.worldVertices().begin(),
                               faces.worldVertices().end()));
        EXPECT_TRUE(
            std::equal(box.triangles().begin(), box.triangles().end(), faces.triangles().begin(), faces.triangles().end()));
        for (size_t t = 0; t < box.triangleCount(); ++t) {
            EXPECT_EQ(box.SubMeshOfTriangle(t), faces.SubMeshOfTriangle(t)) << t;
            EXPECT_EQ(box.MaterialOfTriangle(t), faces.MaterialOfTriangle(t)) << t;
        }
        const auto boxMesh = box.ToMesh();
        const auto facesMesh = faces.ToMesh();
        EXPECT_EQ(boxMesh->vertices(), facesMesh->vertices());
        EXPECT_EQ(boxMesh->uvs(), facesMesh->uvs());
        glm::vec3 lo[2], hi[2];
        ASSERT_TRUE(box.worldBounds(lo[0], hi[0]));
        ASSERT_TRUE(faces.worldBounds(lo[1], hi[1]));
        EXPECT_EQ(lo[0], lo[1]);
        EXPECT_EQ(hi[0], hi[1]);
        // The normals as the cell holds them, bit for bit.
        const RenderFrame drawn = BuildRenderFrame(64, 64);
        ASSERT_EQ(drawn.items.size(), 1u);
        const Mesh& cell = *drawn.items[0].mesh;
        const auto firstOf = [&cell](const StaticPiece& piece) {
            return static_cast<size_t>(piece.worldVertices().data() - cell.vertices().data());
        };
        for (size_t i = 0; i < box.vertexCount(); ++i) {
            // Exact equality, unlike the tolerance used against Write: adding box quads must give
            // the very same normals as adding the faces.
            EXPECT_EQ(cell.normals()[firstOf(box) + i], cell.normals()[firstOf(faces) + i]) << "vertex " << i;
        }

        box.AddBoxQuads(corners, quads);
        box.AddTriangle(lone, loneUV, blue);
        EXPECT_EQ(box.vertexCount(), 15u) << "the faces of a closed piece are dropped";
        Scene().DestroyImmediate(anchor);
    }
}

TEST_F(StaticPieceTest, onePieceIsOpenAtATimeAndAFaceIsCheckedAsItComes) {
    // Which piece is open is state shared by all pieces, so two of them are needed to see it.
    auto& a = Scene().CreateObject("a").AddComponent<StaticPiece>();
    auto& b = Scene().CreateObject("b").AddComponent<StaticPiece>();
    const std::array<glm::vec3, 3> v{{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}};
    const std::array<glm::vec2, 3> uv{};
    const std::array<uint32_t, 3> fine{0, 1, 2};
    const std::array<uint32_t, 3> past{0, 1, 3};
    const std::array<uint32_t, 1> three{3};

    ASSERT_TRUE(a.Open());
    EXPECT_FALSE(b.Open()) << "another piece is open";
    EXPECT_FALSE(b.Write(v, {}, {}, fine, three, {})) << "nor written at once meanwhile";
    // A face is refused by itself: nothing of it is kept, and the piece stays open for the next
    // one.
    a.AddFace(v, uv, past, red);
    EXPECT_EQ(a.triangleCount(), 0u) << "a triangle past the face's vertices";
    a.AddFace(v, uv, fine, red);
    // Closing frees the place for another piece but does not make this one writable again.
    a.Close();
    EXPECT_FALSE(a.Open()) << "written once";
    a.AddFace(v, uv, fine, red);
    EXPECT_EQ(a.triangleCount(), 1u) << "a face of a closed piece is dropped";
    // Succeeds because a is closed, and because b's two refused attempts did not count as its one
    // writing.
    EXPECT_TRUE(b.Open());
}

TEST_F(StaticPieceTest, aPieceReadWhileOpenAndGrownFarPastItsHintKeepsEveryFace) {
    // Enough faces that the cell's streams grow several times while the piece is open.
    constexpr int kQuads = 300;
    // Lays the quads out in rows of 17, so no two have the same corners and a misplaced one is
    // noticed. Quad 123 is at x = 4, z = 7, since 123 = 7 * 17 + 4.
    const auto quad = [](int k) {
        const float x = static_cast<float>(k % 17);
        const float z = static_cast<float>(k / 17);
        return std::array<glm::vec3, 4>{{{x, 0, z}, {x, 0.5f, z + 1}, {x + 1, 0, z + 1}, {x + 1, 0.25f, z}}};
    };
    const auto uv = [](int k) {
        const float u = static_cast<float>(k);
        return std::array<glm::vec2, 4>{{{u, 0}, {u, 1}, {u + 1, 1}, {u + 1, 0}}};
    };
    auto& grown = Scene().CreateObject("grown").AddComponent<StaticPiece>();
    auto& hinted = Scene().CreateObject("hinted").AddComponent<StaticPiece>();

    ASSERT_TRUE(grown.Open());
    for (int k = 0; k < kQuads; ++k) {
        grown.AddQuad(quad(k), uv(k), k % 3 == 0 ? red : blue, k % 2 == 0);
        // Reading must not end or disturb the writing: after quad 40 there are 41 quads, hence 164
        // vertices and 246 indices, and more faces follow.
        if (k == 40 || k == 200) {
            ASSERT_EQ(grown.worldVertices().size(), static_cast<size_t>(4 * (k + 1))) << "read while open";
            ASSERT_EQ(grown.triangles().size(), static_cast<size_t>(6 * (k + 1)));
            // The object stands at the origin without rotation, so its world positions equal the
            // corners as given.
            EXPECT_EQ(grown.worldVertices()[4 * k + 2], glm::vec3(quad(k)[2]));
        }
    }
    grown.Close();
    // The same faces with room for all 1200 vertices asked for in advance; comparing the two shows
    // that growth on the way leaves no trace.
    ASSERT_TRUE(hinted.Open(4 * kQuads));
    for (int k = 0; k < kQuads; ++k) {
        hinted.AddQuad(quad(k), uv(k), k % 3 == 0 ? red : blue, k % 2 == 0);
    }
    hinted.Close();

    ASSERT_EQ(grown.vertexCount(), 4u * kQuads);
    ASSERT_EQ(grown.triangleCount(), 2u * kQuads);
    EXPECT_TRUE(std::equal(grown.worldVertices().begin(), grown.worldVertices().end(), hinted.worldVertices().begin(),
                           hinted.worldVertices().end()));
    EXPECT_TRUE(
        std::equal(grown.triangles().begin(), grown.triangles().end(), hinted.triangles().begin(), hinted.triangles().end()));
    for (size_t t = 0; t < grown.triangleCount(); ++t) {
        // A quad has two triangles and its own sub-mesh, so triangle t belongs to quad t / 2:
        // triangle 7 to quad 3, which is red because 3 divides by 3.
        ASSERT_EQ(grown.SubMeshOfTriangle(t), static_cast<int>(t / 2)) << t;
        ASSERT_EQ(grown.MaterialOfTriangle(t), t / 2 % 3 == 0 ? red : blue) << t;
    }
    const auto mesh = grown.ToMesh();
    const auto other = hinted.ToMesh();
    EXPECT_EQ(mesh->vertices(), other->vertices());
    EXPECT_EQ(mesh->normals(), other->normals());
    EXPECT_EQ(mesh->uvs(), other->uvs());
    // Vertex 493 is the second corner of quad 123, (4, 0.5, 8).
    EXPECT_EQ(mesh->vertices()[4 * 123 + 1], quad(123)[1]) << "in the object's own frame";
}

TEST_F(StaticPieceTest, roomMadeWhileAPieceIsOpenOrBeforeItsCellIsMadeKeepsEveryFaceAndTheCellsOrder) {
    const auto quad = [](int k) {
        const float x = static_cast<float>(k % 5);
        return std::array<glm::vec3, 4>{{{x, 0, 0}, {x, 0.5f, 1}, {x + 1, 0, 1}, {x + 1, 0.25f, 0}}};
    };
    const std::array<glm::vec2, 4> uv{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    // Writes 20 quads, 80 vertices, into a piece opened for 8. The flag asks for room in the
    // middle, with seven quads written and thirteen to come.
    const auto write = [&](StaticPiece& piece, bool reserveMidway) {
        ASSERT_TRUE(piece.Open(8));
        for (int k = 0; k < 20; ++k) {
            if (reserveMidway && k == 7) {
                // The position selects the cell, here the one being written to. Faces already
                // added must be carried along, and those still to come must go to the new storage.
                StaticPiece::Reserve(piece.transform().position(), 100000, 50000); // its storage moves
            }
            piece.AddQuad(quad(k), uv, k % 2 == 0 ? red : blue);
        }
        piece.Close();
    };
    // Room for a cell far away, not made yet: the frame does not change until a piece is written there.
    StaticPiece::Reserve({500, 0, 500}, 1000, 500);
    MakePiece("near", {1, 0, 1});
    EXPECT_EQ(BuildRenderFrame(64, 64).items.size(), 1u);

    SceneObject& plainObject = Scene().CreateObject("plain");
    plainObject.transform().position({2, 0, 2});
    auto& plain = plainObject.AddComponent<StaticPiece>();
    write(plain, false);
    SceneObject& movedObject = Scene().CreateObject("moved");
    // Same place as the plain piece, so that even their world positions can be compared exactly.
    movedObject.transform().position({2, 0, 2});
    auto& moved = movedObject.AddComponent<StaticPiece>();
    write(moved, true);
    SceneObject& farObject = Scene().CreateObject("far");
    // Falls into the cell that was given room before it existed.
    farObject.transform().position({501, 0, 501});
    auto& far = farObject.AddComponent<StaticPiece>();
    write(far, false);

    ASSERT_EQ(moved.vertexCount(), plain.vertexCount());
    EXPECT_TRUE(std::equal(moved.worldVertices().begin(), moved.worldVertices().end(), plain.worldVertices().begin(),
                           plain.worldVertices().end()));
    const auto a = moved.ToMesh();
    const auto b = plain.ToMesh();
    EXPECT_EQ(a->vertices(), b->vertices());
    EXPECT_EQ(a->normals(), b->normals());
    EXPECT_EQ(a->uvs(), b->uvs());
    // Both lists start at the piece's own first vertex, so the different places in the cell do not
    // matter.
    EXPECT_EQ(a->indices(), b->indices());
    for (size_t t = 0; t < moved.triangleCount(); ++t) {
        ASSERT_EQ(moved.MaterialOfTriangle(t), plain.MaterialOfTriangle(t)) << t;
    }
    // Its world positions differ from the plain piece's, but in its own frame the vertices are the
    // same.
    EXPECT_EQ(far.ToMesh()->vertices(), b->vertices());
    const RenderFrame frame = BuildRenderFrame(64, 64);
    ASSERT_EQ(frame.items.size(), 2u);
    // Near's 8 vertices and 80 each for plain and moved. Room was asked for the far cell first,
    // yet it comes second: order follows the first piece written, not the reservation.
    EXPECT_EQ(frame.items[0].mesh->vertexCount(), 8u + 2u * 80u) << "the first cell made is drawn first";
    EXPECT_EQ(frame.items[1].mesh->vertexCount(), 80u);
}
