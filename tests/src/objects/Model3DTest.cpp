/*
 * Builds each catalogue model through its behaviour class and checks the mesh, materials, tint,
 * colliders and layer that result. Model() prepares an object with a tile, a box collider and a
 * body, adds the behaviour and runs one frame, in which the behaviour starts and replaces what it
 * does not need. The large test walks a table whose rows wrap Model() for different classes. The
 * others cover the shift away from tile edges, texture coordinates, unknown item ids and the
 * separation of tints between objects that use the same material.
 */
#include "ObjectTestSupport.h"

#include "geometry/LevelMaterials.h"
#include "objects/Arrow.h"
#include "objects/Barrel.h"
#include "objects/Bed.h"
#include "objects/Boulder.h"
#include "objects/Chest.h"
#include "objects/GKPainting.h"
#include "objects/GenericModel3D.h"
#include "objects/Grave.h"
#include "objects/LargeDarkstoneGem.h"
#include "objects/MoonGate.h"
#include "objects/Shrine.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <functional>

using namespace Hollowmark;

namespace {

// A material name: "obj N" for object material N, "model" for the model material.
std::string Obj(int n) {
    return fmt::format("obj {}", n);
}
const std::string kModel = "Materials/Model3D";

constexpr engine::Color W{1, 1, 1, 1}, R{1, 0, 0, 1}, G{0, 1, 0, 1}, K{0, 0, 0, 1}, B{0, 0, 1, 1}, M{1, 0, 1, 1},
    Grey{0.5f, 0.5f, 0.5f, 1}, Gold{1, 0.92156863f, 0.015686275f, 1};

// The members are public because the lambdas returned by Maker() call Model() from outside the
// class.
class Model3DTest : public objects_test::ObjectTest {
public:
    Model3DTest() {
        // The layer needs its name before a model starts, since the table test looks up the same
        // name to learn which layer to expect.
        engine::Layers::SetName(8, "MapMesh");
        // Position n in the list holds the material named "obj n", so a test can tell from a
        // renderer's material name which entry was picked. The tables below go up to entry 47.
        for (int n = 0; n < 50; ++n) {
            auto material = engine::Material::Create();
            material->name = Obj(n);
            LevelMaterials::MaterialObj.push_back(material);
        }
    }

    // A model of behaviour B for a record of that item id and flags, on tile (10, 20) in the middle of it,
    // started by one frame.
    template <typename B> ObjectInteraction& Model(int item_id, int flags = 0, int16_t xpos = 3, int16_t ypos = 3) {
        // Each model takes a record of its own, so several models can live side by side in one
        // test.
        ObjectLoaderInfo& rec = Record(next_++, item_id);
        rec.flags = static_cast<int16_t>(flags);
        ObjectInteraction& obj = MakeComponent(rec.index, nullptr);
        // The tile and the position within it must be set before the frame below starts the
        // behaviour, because the start may move the model. The default position 3, 3 is away from
        // the edges and leaves it in place.
        obj.ObjectTileX = 10;
        obj.ObjectTileY = 20;
        obj.xpos = xpos;
        obj.ypos = ypos;
        // The box and the body are there to be replaced: a solid model ends with a mesh collider
        // instead of the box, and one that is not solid loses both.
        obj.sceneObject().AddComponent<engine::BoxCollider>();
        obj.sceneObject().AddComponent<engine::Rigidbody>();
        obj.sceneObject().AddComponent<B>();
        Frames(1);
        return obj;
    }

    int next_ = 300;
};

// One row of the model table. The materials are counted against the renderer, but the colours are
// read at the same index without a check of their own, so a row needs one colour for every
// material.
struct Case {
    const char* what;
    std::string game;
    int item_id;
    int flags;
    // Builds the model from the item id and flags; the behaviour class is already bound by
    // Maker().
    std::function<ObjectInteraction&(Model3DTest&, int, int)> make;
    int vertices;
    std::vector<int> triangles; // per sub-mesh
    glm::vec3 lo, hi;           // bounds in 1/256 units
    std::vector<std::string> materials;
    std::vector<engine::Color> colours;
    // False for a model that can be walked through: it must end without a collider and without a
    // body.
    bool solid = true;
};

// Hides the behaviour class behind one common signature, so that rows for different classes fit in
// the same table.
template <typename B> auto Maker() {
    return [](Model3DTest& t, int id, int flags) -> ObjectInteraction& { return t.template Model<B>(id, flags); };
}

} // namespace

TEST_F(Model3DTest, everyCatalogueModelHasItsTablesBoundsMaterialsAndTints) {
    const std::string GK1 = GKEBase::GAME_GK1, GK2 = GKEBase::GAME_GK2;
    // Several rows differ in one input to show what it decides. The barrel keeps its shape but
    // takes material 30 in GK1 and 38 in GK2, and the chair splits into materials 34 and 38 only
    // in GK2. A boulder of id 100 has the same numbers as the small boulder, the shape used for
    // other ids. In the gem eight blue sub-meshes of 3 triangles and a magenta one of 38 make 62
    // triangles.
    const std::vector<Case> cases{
        {"arrow", GK1, 18, 0, Maker<Arrow>(), 17, {28}, {-7, -7, -48}, {7, 7, 56}, {kModel}, {W}},
        {"barrel GK1", GK1, 347, 0, Maker<Barrel>(), 32, {60}, {-33, 0, -33}, {33, 90, 33}, {Obj(30)}, {W}},
        {"barrel GK2", GK2, 347, 0, Maker<Barrel>(), 32, {60}, {-33, 0, -33}, {33, 90, 33}, {Obj(38)}, {W}},
        {"bed",
         GK1,
         289,
         0,
         Maker<Bed>(),
         80,
         {80, 10, 2, 10},
         {-64, 0, -98},
         {64, 141, 98},
         {kModel, kModel, kModel, kModel},
         {R, G, W, K}},
        {"large boulder", GK1, 339, 0, Maker<Boulder>(), 37, {70}, {-67, 15, -71}, {63, 105, 95}, {kModel}, {Grey}},
        {"medium boulder", GK1, 341, 0, Maker<Boulder>(), 32, {60}, {-45, 10, -48}, {42, 70, 63}, {kModel}, {Grey}},
        {"small boulder", GK1, 342, 0, Maker<Boulder>(), 20, {36}, {-17, 3, -18}, {16, 22, 24}, {kModel}, {Grey}},
        {"boulder of another id",
         GK1,
         100,
         0,
         Maker<Boulder>(),
         20,
         {36},
         {-17, 3, -18},
         {16, 22, 24},
         {kModel},
         {Grey}},
        {"chest", GK1, 349, 0, Maker<Chest>(), 68, {12, 94}, {-20, 0, -50}, {20, 56, 50}, {kModel, kModel}, {R, G}},
        {"bench GK2", GK2, 336, 0, Maker<GenericModel3D>(), 32, {44}, {-45, 0, -74}, {4, 52, 74}, {Obj(34)}, {Grey}},
        {"bench GK1", GK1, 336, 0, Maker<GenericModel3D>(), 32, {44}, {-45, 0, -74}, {4, 52, 74}, {Obj(30)}, {Grey}},
        {"table", GK2, 344, 0, Maker<GenericModel3D>(), 56, {84}, {-72, 0, -54}, {72, 87, 54}, {Obj(34)}, {Grey}},
        {"beam", GK2, 345, 0, Maker<GenericModel3D>(), 8, {12}, {0, 0, 0}, {16, 16, 128}, {kModel}, {Grey}},
        {"chair GK1",
         GK1,
         348,
         0,
         Maker<GenericModel3D>(),
         46,
         {58, 4},
         {-43, 0, -35},
         {43, 172, 35},
         {Obj(30), Obj(30)},
         {Grey, Grey}},
        {"chair GK2",
         GK2,
         348,
         0,
         Maker<GenericModel3D>(),
         46,
         {58, 4},
         {-43, 0, -35},
         {43, 172, 35},
         {Obj(34), Obj(38)},
         {Grey, Grey}},
        {"night stand",
         GK1,
         350,
         0,
         Maker<GenericModel3D>(),
         40,
         {52},
         {-30, -1, -30},
         {30, 47, 43},
         {Obj(30)},
         {Grey}},
        {"shelf", GK2, 361, 0, Maker<GenericModel3D>(), 14, {16}, {-64, 0, -32}, {64, 41, 32}, {Obj(38)}, {Grey}},
        {"grave of flags 7",
         GK1,
         357,
         7,
         Maker<Grave>(),
         8,
         {4, 8},
         {-32, 0, -4},
         {32, 96, 4},
         {Obj(35), Obj(35)},
         {W, W}},
        {"large darkstone gem",
         GK2,
         360,
         0,
         Maker<LargeDarkstoneGem>(),
         48,
         {3, 3, 3, 3, 3, 3, 3, 3, 38},
         {-164, 0, -188},
         {163, 91, 188},
         std::vector<std::string>(9, kModel),
         {B, B, B, B, B, B, B, B, M}},
        {"moongate",
         GK1,
         346,
         0,
         Maker<MoonGate>(),
         8,
         {4},
         {-96, 0, 0},
         {96, 320, 6.4f},
         {kModel},
         {{0, 0, 0, 0}},
         false},
        {"shrine", GK1, 343, 0, Maker<Shrine>(), 64, {102}, {-51, 0, -26}, {51, 221, 26}, {kModel}, {Gold}},
        {"painting of flags 5",
         GK2,
         355,
         5,
         Maker<GKPainting>(),
         12,
         {2, 16},
         {-78, 0, 8},
         {78, 82, 15},
         {Obj(47), Obj(38)},
         {W, Gold}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The game must be chosen before the model is made, since the barrel, bench and chair pick
        // their materials by it.
        GKEBase::_RES = c.game;
        ObjectInteraction& obj = c.make(*this, c.item_id, c.flags);
        auto* filter = obj.sceneObject().GetComponent<engine::MeshFilter>();
        auto* renderer = obj.sceneObject().GetComponent<engine::MeshRenderer>();
        // The checks below read through these pointers, so the test has to stop here if one is
        // missing.
        ASSERT_TRUE(filter && filter->mesh && renderer);
        const engine::Mesh& mesh = *filter->mesh;
        EXPECT_EQ(static_cast<int>(mesh.vertexCount()), c.vertices);
        // An assertion rather than an expectation, because the loop uses the sub-mesh number as an
        // index into the row's triangle counts.
        ASSERT_EQ(mesh.subMeshCount(), static_cast<int>(c.triangles.size()));
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            // The list is flat with three vertex indices to a triangle, so the arrow's 28
            // triangles are 84 entries.
            EXPECT_EQ(static_cast<int>(mesh.GetTriangles(s).size()) / 3, c.triangles[static_cast<size_t>(s)])
                << "sub-mesh " << s;
        }
        // The row gives whole model units of 1/256. The barrel's height of 90 units, for example,
        // is about 0.352 in the mesh. The tolerance below is in these units too.
        const glm::vec3 lo = mesh.bounds().min() * 256.0f, hi = mesh.bounds().max() * 256.0f;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], c.lo[axis], 0.01f) << "axis " << axis;
            EXPECT_NEAR(hi[axis], c.hi[axis], 0.01f) << "axis " << axis;
        }
        ASSERT_EQ(renderer->materials.size(), c.materials.size());
        for (size_t s = 0; s < c.materials.size(); ++s) {
            EXPECT_EQ(renderer->materials[s]->name, c.materials[s]) << "sub-mesh " << s;
            const engine::Color tint = renderer->materials[s]->GetColor("_Color");
            const engine::Color want = c.colours[s];
            // The channels are fractions held as floats, such as the gold's green of 235/255, so
            // they are compared with a small tolerance.
            EXPECT_TRUE(std::abs(tint.r - want.r) < 1e-4f && std::abs(tint.g - want.g) < 1e-4f &&
                        std::abs(tint.b - want.b) < 1e-4f && std::abs(tint.a - want.a) < 1e-4f)
                << "sub-mesh " << s << " tint " << tint.r << "," << tint.g << "," << tint.b << "," << tint.a;
        }
        // Seen from outside, every model's triangles face outwards: its signed volume is positive.
        float volume = 0.0f;
        // For a closed mesh the choice of this point would not change the volume, but for a mesh
        // with gaps it does. From the middle of the bounds, a face that looks outwards adds a
        // positive share.
        const glm::vec3 centre = (mesh.bounds().min() + mesh.bounds().max()) * 0.5f;
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto list = mesh.GetTriangles(s);
            for (size_t t = 0; t + 2 < list.size(); t += 3) {
                const glm::vec3 a = mesh.vertices()[list[t]] - centre, b = mesh.vertices()[list[t + 1]] - centre,
                                d = mesh.vertices()[list[t + 2]] - centre;
                // Signed volume of the tetrahedron between the centre and the triangle; its sign
                // follows the order of the corners. With a = (1,0,0), b = (1,1,0) and d = (1,0,1)
                // the cross product is (1,0,0) and the share is 1/6. Swapping b and d gives -1/6.
                volume += glm::dot(a, glm::cross(b - a, d - a)) / 6.0f;
            }
        }
        EXPECT_GT(volume, 0.0f) << "the triangles face inwards";
        // Model() added a box, so finding none proves that the behaviour removed it.
        EXPECT_EQ(obj.sceneObject().GetComponent<engine::BoxCollider>(), nullptr);
        auto* collider = obj.sceneObject().GetComponent<engine::MeshCollider>();
        if (c.solid) {
            ASSERT_NE(collider, nullptr);
            EXPECT_TRUE(collider->convex());
            // The collider must use the very mesh that is drawn, not a copy of equal shape.
            EXPECT_EQ(collider->sharedMesh(), filter->mesh);
        } else {
            EXPECT_EQ(collider, nullptr);
            EXPECT_EQ(obj.sceneObject().GetComponent<engine::Rigidbody>(), nullptr);
        }
        EXPECT_EQ(obj.sceneObject().layer(), engine::Layers::NameToLayer("MapMesh"));
    }
}

TEST_F(Model3DTest, aModelOnATileEdgeIsPulledIntoItsTileButOneOffTheMapStays) {
    struct Pos {
        int16_t tileX, tileY, xpos, ypos;
        glm::vec3 offset;
    };
    // Position 0 on an axis moves the model by +0.06 and position 7 by -0.06, with ypos acting on
    // world z. Positions 3 and 5 are not at an edge. The last row has the edge positions of the
    // first, but tile 99 is off the map and so nothing moves.
    for (const Pos& p : {Pos{10, 20, 0, 7, {0.06f, 0, -0.06f}}, Pos{10, 20, 7, 0, {-0.06f, 0, 0.06f}},
                         Pos{10, 20, 3, 5, {0, 0, 0}}, Pos{99, 99, 0, 7, {0, 0, 0}}}) {
        ObjectLoaderInfo& rec = Record(next_++, 345);
        ObjectInteraction& obj = MakeComponent(rec.index, nullptr);
        obj.ObjectTileX = p.tileX;
        obj.ObjectTileY = p.tileY;
        obj.xpos = p.xpos;
        obj.ypos = p.ypos;
        // On its tile, or in the storage area of objects on no tile.
        const glm::vec3 at = p.tileX == 99 ? glm::vec3(118.8f, 5.0f, 118.8f) : glm::vec3(12.0f, 1.0f, 24.0f);
        obj.transform().position(at);
        // Added after the object has been placed, because the shift made at the start is relative
        // to where it already stands.
        obj.sceneObject().AddComponent<GenericModel3D>();
        Frames(1);
        const glm::vec3 moved = obj.transform().position() - at;
        // The length of the difference covers the three axes in one check, including that y has
        // not changed.
        EXPECT_NEAR(glm::length(moved - p.offset), 0.0f, 1e-5f) << p.tileX << " " << p.xpos << "," << p.ypos;
    }
}

TEST_F(Model3DTest, textureCoordinatesAreScaledPositionsAndUnknownFurnitureDrawsNothing) {
    const engine::Mesh& barrel = *Model<Barrel>(347).sceneObject().GetComponent<engine::MeshFilter>()->mesh;
    const engine::Mesh& beam = *Model<GenericModel3D>(345).sceneObject().GetComponent<engine::MeshFilter>()->mesh;
    // The coordinates come from x and z only, so height plays no part. A barrel vertex at x =
    // 33/256 has u = 33/64, and a beam vertex at x = 16/256 keeps u = 16/256.
    for (const auto& [mesh, scale] : {std::pair{&barrel, 4.0f}, std::pair{&beam, 1.0f}}) {
        ASSERT_EQ(mesh->uvs().size(), mesh->vertexCount());
        for (size_t i = 0; i < mesh->vertexCount(); ++i) {
            // Exact comparison works here because multiplying a float of this size by 1 or 4 loses
            // no digits.
            EXPECT_EQ(mesh->uvs()[i], glm::vec2(mesh->vertices()[i].x, mesh->vertices()[i].z) * scale);
        }
    }
    // Item 100 has no furniture model. The result is still a valid mesh, with four vertices at the
    // origin and one triangle that uses vertex 0 three times, so it has no area to draw.
    const engine::Mesh& none = *Model<GenericModel3D>(100).sceneObject().GetComponent<engine::MeshFilter>()->mesh;
    EXPECT_EQ(none.vertices(), std::vector<glm::vec3>(4, glm::vec3(0.0f)));
    EXPECT_EQ(none.GetTriangles(0), (std::vector<uint32_t>{0, 0, 0}));
}

TEST_F(Model3DTest, objectsSharingAMaterialEachKeepTheirOwnTintAndTheSharedOneIsLeftAlone) {
    GKEBase::_RES = GKEBase::GAME_GK1;
    // In GK1 both the barrel and the bench take object material 30, but their tints differ: white
    // for the barrel, half grey for the bench.
    ObjectInteraction& barrel = Model<Barrel>(347);
    ObjectInteraction& bench = Model<GenericModel3D>(336);
    const auto& a = barrel.sceneObject().GetComponent<engine::MeshRenderer>()->materials[0];
    const auto& b = bench.sceneObject().GetComponent<engine::MeshRenderer>()->materials[0];
    EXPECT_EQ(a->name, Obj(30));
    EXPECT_EQ(b->name, Obj(30));
    // Equal names but different instances: each renderer owns its own copy. With one shared
    // instance the tint applied last would show on both objects.
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(a->GetColor("_Color").r, 1.0f);
    EXPECT_FLOAT_EQ(b->GetColor("_Color").r, 0.5f);
    // The entry in the level's list must stay white, since later models are made from it.
    EXPECT_FLOAT_EQ(LevelMaterials::MaterialObj[30]->GetColor("_Color").r, 1.0f);
}
