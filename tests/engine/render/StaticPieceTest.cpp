#include "engine/render/StaticPiece.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"

#include "EngineTest.h"

#include <array>

using namespace engine;

class StaticPieceTest : public EngineTest {
protected:
    std::shared_ptr<Material> red = Material::Create(Shader::kUnlit);
    std::shared_ptr<Material> blue = Material::Create(Shader::kUnlit);

    // A floor quad (sub-mesh 0, red) and a wall quad facing -z (sub-mesh 1, blue) over one unit square,
    // in the object's own frame.
    StaticPiece& MakePiece(const std::string& name, glm::vec3 position, int layer = 0, bool collide = false) {
        SceneObject& object = Scene().CreateObject(name);
        object.layer(layer);
        object.transform().position(position);
        const std::array<glm::vec3, 8> v{
            {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}};
        const std::array<glm::vec3, 8> n{
            {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}};
        const std::array<glm::vec2, 8> uv{};
        const std::array<uint32_t, 12> indices{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
        const std::array<uint32_t, 2> counts{6, 6};
        const std::array<std::shared_ptr<Material>, 2> materials{red, blue};
        auto& piece = object.AddComponent<StaticPiece>();
        EXPECT_TRUE(piece.Write(v, n, uv, indices, counts, materials));
        if (collide) {
            object.AddComponent<MeshCollider>().staticPiece(&piece);
        }
        return piece;
    }
    static std::vector<const DrawItem*> ItemsOnLayer(const RenderFrame& frame, int layer) {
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
    EXPECT_EQ(cell.mesh->GetTriangles(0).size(), 12u) << "both pieces' floors";
    EXPECT_EQ(cell.mesh->vertexCount(), 24u) << "the three pieces of the cell share its buffers";
    EXPECT_EQ(cell.mesh->vertices()[a.triangles()[2]], glm::vec3(2, 0, 2)) << "written in world space";

    const auto wet = ItemsOnLayer(frame, 8);
    ASSERT_EQ(wet.size(), 1u);
    EXPECT_EQ(wet[0]->mesh, cell.mesh) << "another layer of the same cell draws other sub-meshes of its mesh";
    ASSERT_EQ(wet[0]->materials.size(), 4u);
    EXPECT_EQ(wet[0]->materials[0], nullptr);
    EXPECT_EQ(wet[0]->materials[2], red);

    // A piece that goes, or is disabled, leaves its cell's draws from the next frame on.
    Scene().DestroyImmediate(a.sceneObject());
    Scene().Find("b")->GetComponent<StaticPiece>()->enabled(false);
    frame = BuildRenderFrame(64, 64);
    const auto left = ItemsOnLayer(frame, 0);
    ASSERT_EQ(left.size(), 1u) << "the first cell draws water only";
    EXPECT_EQ(left[0]->mesh->vertexCount(), 8u) << "the far cell";
}

TEST_F(StaticPieceTest, keepsItsMeshAsBuiltWhileTheCellIsPackedAroundIt) {
    std::vector<StaticPiece*> pieces;
    for (int i = 0; i < 400; ++i) {
        pieces.push_back(&MakePiece("p" + std::to_string(i), {0.01f * static_cast<float>(i), 0, 1}));
    }
    StaticPiece& kept = *pieces[399];
    for (int i = 0; i < 399; ++i) {
        Scene().DestroyImmediate(pieces[static_cast<size_t>(i)]->sceneObject());
    }
    StaticPiece& late = MakePiece("late", {2, 0, 2}); // writing packs the holes away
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
    EXPECT_EQ(frame.items[0].mesh->vertexCount(), 16u);
}

TEST_F(StaticPieceTest, aRayHitReportsThePieceItsTriangleAndItsMaterial) {
    StaticPiece& piece = MakePiece("wall", {0, 0, 2}, 0, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.25f, 0.75f, 0.0f}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(&hit.collider->sceneObject(), &piece.sceneObject());
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    ASSERT_GE(hit.triangleIndex, 2) << "a triangle of the wall, counted through the piece's sub-meshes";
    EXPECT_EQ(piece.SubMeshOfTriangle(static_cast<size_t>(hit.triangleIndex)), 1);
    EXPECT_EQ(piece.MaterialOfTriangle(static_cast<size_t>(hit.triangleIndex)), blue);
    ASSERT_TRUE(Physics::Raycast({0.75f, 1.0f, 2.25f}, {0, -1, 0}, hit, 10.0f));
    EXPECT_EQ(piece.MaterialOfTriangle(static_cast<size_t>(hit.triangleIndex)), red) << "the floor";

    Scene().DestroyImmediate(piece.sceneObject());
    EXPECT_FALSE(Physics::Raycast({0.25f, 0.75f, 0.0f}, {0, 0, 1}, hit, 10.0f));
}

TEST_F(StaticPieceTest, refusesIndicesPastItsVerticesAndASecondWrite) {
    SceneObject& object = Scene().CreateObject("bad");
    auto& piece = object.AddComponent<StaticPiece>();
    const std::array<glm::vec3, 3> v{};
    const std::array<uint32_t, 3> past{0, 1, 3};
    const std::array<uint32_t, 1> three{3};
    EXPECT_FALSE(piece.Write(v, {}, {}, past, three, {}));
    EXPECT_EQ(piece.triangleCount(), 0u);
    const std::array<uint32_t, 3> fine{0, 1, 2};
    EXPECT_TRUE(piece.Write(v, {}, {}, fine, three, {}));
    EXPECT_FALSE(piece.Write(v, {}, {}, fine, three, {}));
    EXPECT_EQ(piece.triangleCount(), 1u);
}

TEST_F(StaticPieceTest, aPieceWrittenWithEachMaterialOnceDrawsEverySubMeshWithItsOwn) {
    SceneObject& object = Scene().CreateObject("palette");
    auto& piece = object.AddComponent<StaticPiece>();
    const std::array<glm::vec3, 3> v{};
    const std::array<uint32_t, 9> indices{0, 1, 2, 0, 1, 2, 0, 1, 2};
    const std::array<uint32_t, 3> counts{3, 3, 3};
    const std::array<std::shared_ptr<Material>, 2> palette{red, blue};
    const std::array<uint16_t, 2> tooFew{1, 0};
    EXPECT_FALSE(piece.Write(v, {}, {}, indices, counts, tooFew, palette)) << "a sub-mesh without its material";
    const std::array<uint16_t, 3> materialOf{1, 0, 5};
    ASSERT_TRUE(piece.Write(v, {}, {}, indices, counts, materialOf, palette));
    EXPECT_EQ(piece.material(0), blue);
    EXPECT_EQ(piece.material(1), red);
    EXPECT_EQ(piece.material(2), nullptr) << "past the palette's end";
    EXPECT_EQ(piece.MaterialOfTriangle(1), red);
}
