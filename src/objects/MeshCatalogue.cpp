// The models of the mesh catalogue: each class's tables, sub-meshes, tints, materials and texture coordinates.

#include "core/Palette.h"
#include "core/PaletteLoader.h"
#include "geometry/ObjectMeshes.h"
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
#include "world/GameWorldController.h"

#include "engine/render/Material.h"

#include <array>

namespace Hollowmark {

namespace {

using Shape = ObjectMeshes::Shape;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kMagenta{1, 0, 1, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
// A yellow gold: in steps of 255 its channels are 255, 235 and 4.
constexpr engine::Color kGold{1, 0.92156863f, 0.015686275f, 1};

// Several models take a different material number in GK2; the methods below ask here and treat
// every other game alike.
bool IsGK2() {
    return GKEBase::_RES == GKEBase::GAME_GK2;
}

// Returned by value, so a caller can change its vertices without touching the shared table.
std::vector<glm::vec3> Vertices(Shape shape) {
    return ObjectMeshes::Get(shape).vertices;
}

// Sub-mesh meshNo's list, reversed; past the shape's sub-meshes the default empty triangle.
std::vector<int> Triangles(Shape shape, int meshNo) {
    const auto& lists = ObjectMeshes::Get(shape).triangles;
    // Some classes state their number of sub-meshes as a constant. Should that exceed the shape's
    // lists, the surplus gets a triangle without area, not a read past the end.
    if (meshNo < 0 || meshNo >= static_cast<int>(lists.size())) {
        return {0, 0, 0};
    }
    // Reversing the order of the indices turns the winding of each triangle, and with it the side
    // it faces.
    return ObjectMeshes::Reversed(lists[static_cast<size_t>(meshNo)]);
}

// Taken from the table itself, so a shape that gains a sub-mesh needs no change here.
int SubMeshes(Shape shape) {
    return static_cast<int>(ObjectMeshes::Get(shape).triangles.size());
}

// Vertices 0 to 3 and 4 to 7 each get the corners of the image.
std::vector<glm::vec2> TwoQuads(const std::vector<glm::vec3>& verts) {
    // Vertices from 8 on keep (0, 0), and a shape with fewer than 8 is filled only as far as it
    // goes.
    std::vector<glm::vec2> uvs(verts.size(), glm::vec2(0.0f));
    constexpr std::array<glm::vec2, 4> corners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    for (size_t i = 0; i < uvs.size() && i < 8; ++i) {
        // Vertex 6 takes corner 2, which is (1, 1). The result depends on the vertex order in the
        // shape's table.
        uvs[i] = corners[i % 4];
    }
    return uvs;
}

} // namespace

// ---- Arrow
std::vector<glm::vec3> Arrow::ModelVertices() {
    return Vertices(ObjectMeshes::Arrow);
}
std::vector<int> Arrow::ModelTriangles(int meshNo) {
    return Triangles(ObjectMeshes::Arrow, meshNo);
}

// ---- Barrel
std::vector<glm::vec3> Barrel::ModelVertices() {
    return Vertices(ObjectMeshes::Barrel);
}
std::vector<int> Barrel::ModelTriangles(int meshNo) {
    return Triangles(ObjectMeshes::Barrel, meshNo);
}
std::vector<glm::vec2> Barrel::ModelUVs(const std::vector<glm::vec3>& verts) {
    std::vector<glm::vec2> uvs;
    uvs.reserve(verts.size());
    for (const glm::vec3& v : verts) {
        // A flat projection along y, with the image repeating four times per unit: a vertex at x
        // 0.25 and z 0.5 gets (1, 2). Vertices that differ only in y share a coordinate.
        uvs.emplace_back(v.x * 4.0f, v.z * 4.0f);
    }
    return uvs;
}
std::shared_ptr<engine::Material> Barrel::ModelMaterials(int) {
    return ObjectMaterial(IsGK2() ? 38 : 30);
}

// ---- Bed
std::vector<glm::vec3> Bed::ModelVertices() {
    return Vertices(ObjectMeshes::Bed);
}
std::vector<int> Bed::ModelTriangles(int meshNo) {
    return Triangles(ObjectMeshes::Bed, meshNo);
}
// Has to agree with the bed's triangle lists; a lower number would leave the last parts undrawn.
int Bed::NoOfMeshes() {
    return 4;
}
engine::Color Bed::ModelColour(int meshNo) {
    switch (meshNo) {
    case 0:
        return kRed;
    case 1:
        return kGreen;
    case 3:
        return kBlack;
    // Sub-mesh 2 has no case of its own and is white through this default.
    default:
        return kWhite;
    }
}

// ---- Boulder
namespace {
// Vertices and triangles must both get their shape from here, because the indices of one size make
// no sense on the vertices of another. Ids without a case fall back to the small boulder.
Shape BoulderShape(int item_id) {
    switch (item_id) {
    case 339:
    case 340:
        return ObjectMeshes::BoulderLarge;
    case 341:
        return ObjectMeshes::BoulderMedium;
    default:
        return ObjectMeshes::BoulderSmall;
    }
}
} // namespace
std::vector<glm::vec3> Boulder::ModelVertices() {
    return Vertices(BoulderShape(item_id()));
}
std::vector<int> Boulder::ModelTriangles(int meshNo) {
    return Triangles(BoulderShape(item_id()), meshNo);
}
engine::Color Boulder::ModelColour(int) {
    return kGrey;
}

// ---- Chest
std::vector<glm::vec3> Chest::ModelVertices() {
    return Vertices(ObjectMeshes::Chest);
}
std::vector<int> Chest::ModelTriangles(int meshNo) {
    return Triangles(ObjectMeshes::Chest, meshNo);
}
int Chest::NoOfMeshes() {
    return 2;
}
engine::Color Chest::ModelColour(int meshNo) {
    // Sub-mesh 0 is red and the other one green.
    return meshNo == 0 ? kRed : kGreen;
}

// ---- GenericModel3D
namespace {
// The shape of a furniture item id; false for an id that has none.
bool FurnitureShape(int item_id, Shape& shape) {
    // On false, shape is left as it was, so callers must look at the result before using it.
    switch (item_id) {
    case 336:
        shape = ObjectMeshes::Bench;
        return true;
    case 344:
        shape = ObjectMeshes::Table;
        return true;
    case 345:
        shape = ObjectMeshes::Beam;
        return true;
    case 348:
        shape = ObjectMeshes::Chair;
        return true;
    case 350:
        shape = ObjectMeshes::NightStand;
        return true;
    case 361:
        shape = ObjectMeshes::Shelf;
        return true;
    default:
        return false;
    }
}
} // namespace
std::vector<glm::vec3> GenericModel3D::ModelVertices() {
    Shape shape{};
    // The condition is fully evaluated before either branch, so shape is already set when
    // Vertices() reads it. Ids without furniture keep the base model, and the triangle and
    // sub-mesh methods decide the same way so that all three agree.
    return FurnitureShape(item_id(), shape) ? Vertices(shape) : Model3D::ModelVertices();
}
std::vector<int> GenericModel3D::ModelTriangles(int meshNo) {
    Shape shape{};
    return FurnitureShape(item_id(), shape) ? Triangles(shape, meshNo) : Model3D::ModelTriangles(meshNo);
}
int GenericModel3D::NoOfMeshes() {
    Shape shape{};
    return FurnitureShape(item_id(), shape) ? SubMeshes(shape) : Model3D::NoOfMeshes();
}
engine::Color GenericModel3D::ModelColour(int) {
    return kGrey;
}
std::shared_ptr<engine::Material> GenericModel3D::ModelMaterials(int meshNo) {
    switch (item_id()) {
    case 336:
    case 344:
    case 350:
        return ObjectMaterial(IsGK2() ? 34 : 30);
    case 348:
        // In GK2 the chair's first sub-mesh uses material 34 and the rest 38; elsewhere all of it
        // uses 30.
        return ObjectMaterial(meshNo == 0 ? (IsGK2() ? 34 : 30) : (IsGK2() ? 38 : 30));
    case 361:
        // The shelf is the one piece here whose number does not depend on the game.
        return ObjectMaterial(38);
    default:
        // The beam, 345, has a shape but no material of its own, so it takes the base class's.
        return Model3D::ModelMaterials(meshNo);
    }
}
float GenericModel3D::TextureScaling() {
    switch (item_id()) {
    // The ids listed are those given a material in ModelMaterials(); a new one there normally
    // needs an entry here as well. The beam stays at 1.
    case 336:
    case 344:
    case 348:
    case 350:
    case 361:
        return 4.0f;
    default:
        return 1.0f;
    }
}

// ---- Grave
std::vector<glm::vec3> Grave::ModelVertices() {
    return Vertices(ObjectMeshes::Grave);
}
std::vector<int> Grave::ModelTriangles(int meshNo) {
    return Triangles(ObjectMeshes::Grave, meshNo);
}
int Grave::NoOfMeshes() {
    return 2;
}
std::vector<glm::vec2> Grave::ModelUVs(const std::vector<glm::vec3>& verts) {
    // The image is laid once on vertices 0 to 3 and once more on 4 to 7.
    return TwoQuads(verts);
}
std::shared_ptr<engine::Material> Grave::ModelMaterials(int) {
    // The flags choose among consecutive materials from 28 on: flags of 2 give 30.
    return ObjectMaterial(28 + flags());
}

// ---- LargeDarkstoneGem
std::vector<glm::vec3> LargeDarkstoneGem::ModelVertices() {
    return Vertices(ObjectMeshes::LargeDarkstoneGem);
}
std::vector<int> LargeDarkstoneGem::ModelTriangles(int meshNo) {
    return Triangles(ObjectMeshes::LargeDarkstoneGem, meshNo);
}
// One sub-mesh for each of the eight faces, numbered 0 to 7, and a ninth, number 8, for the rest
// of the gem.
int LargeDarkstoneGem::NoOfMeshes() {
    return 9;
}
engine::Color LargeDarkstoneGem::ModelColour(int meshNo) {
    // The faces are blue, and only the ninth sub-mesh is magenta.
    return meshNo == 8 ? kMagenta : kBlue;
}

// ---- MoonGate
std::vector<glm::vec3> MoonGate::ModelVertices() {
    return Vertices(ObjectMeshes::MoonGate);
}
std::vector<int> MoonGate::ModelTriangles(int meshNo) {
    return Triangles(ObjectMeshes::MoonGate, meshNo);
}
engine::Color MoonGate::ModelColour(int) {
    const GameWorldController* world = GameWorldController::instance;
    // The palettes may not be loaded yet when a colour is asked for; the gate is then given a
    // fully transparent black.
    if (world && world->palLoader && !world->palLoader->Palettes.empty()) {
        // The gate's link is used as a colour index into the first palette, so each gate can have
        // its own tint.
        return engine::Color(world->palLoader->Palettes[0].ColorAtPixel(link(), false));
    }
    return engine::Color(0, 0, 0, 0);
}
bool MoonGate::isSolidModel() {
    return false;
}
std::vector<glm::vec2> MoonGate::ModelUVs(const std::vector<glm::vec3>& verts) {
    return TwoQuads(verts);
}

// ---- Shrine
std::vector<glm::vec3> Shrine::ModelVertices() {
    return Vertices(ObjectMeshes::Shrine);
}
std::vector<int> Shrine::ModelTriangles(int meshNo) {
    return Triangles(ObjectMeshes::Shrine, meshNo);
}
engine::Color Shrine::ModelColour(int) {
    return kGold;
}

// ---- GKPainting
std::vector<glm::vec3> GKPainting::ModelVertices() {
    return Vertices(ObjectMeshes::Painting);
}
std::vector<int> GKPainting::ModelTriangles(int meshNo) {
    return Triangles(ObjectMeshes::Painting, meshNo);
}
int GKPainting::NoOfMeshes() {
    return 2;
}
engine::Color GKPainting::ModelColour(int meshNo) {
    // Sub-mesh 0, which carries the picture, is tinted white, and the other one gold.
    return meshNo == 0 ? kWhite : kGold;
}
std::vector<glm::vec2> GKPainting::ModelUVs(const std::vector<glm::vec3>& verts) {
    // The base coordinates stay in place for the vertices not listed below.
    std::vector<glm::vec2> uvs = Model3D::ModelUVs(verts);
    // The picture's corners are vertices 0, 2, 3 and 4, not the first four, which is why
    // TwoQuads() does not fit here.
    constexpr std::array<std::pair<size_t, glm::vec2>, 4> corners{{{0, {0, 0}}, {2, {0, 1}}, {3, {1, 1}}, {4, {1, 0}}}};
    for (const auto& [i, uv] : corners) {
        if (i < uvs.size()) {
            uvs[i] = uv;
        }
    }
    return uvs;
}
std::shared_ptr<engine::Material> GKPainting::ModelMaterials(int meshNo) {
    // The mask limits the pictures to materials 42 to 49: flags of 3 give 45, and flags of 9 wrap
    // round to 43. The other sub-mesh has material 38 in every game.
    return ObjectMaterial(meshNo == 0 ? 42 + (flags() & 7) : 38);
}

} // namespace Hollowmark
