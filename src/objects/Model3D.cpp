/*
 * Builds an object's mesh at start-up by asking virtual methods for its shape and looks, so a
 * derived class supplies data and leaves the assembly here. Start shifts the object off its tile's
 * edge, picks its layer and then runs Generate3DModel, which gathers vertices, texture
 * coordinates, triangles, tints and materials into one mesh. Sub-mesh numbers tie these together:
 * triangle list n is drawn with material n. The material lookups fall back step by step, ending in
 * one fallback material that this code holds for all models.
 */
#include "objects/Model3D.h"

#include "geometry/LevelMaterials.h"
#include "world/GameWorldController.h"
#include "world/TileMap.h"

#include "engine/core/Statics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Hollowmark {

namespace {

std::shared_ptr<engine::Material> fallbackMaterial;
// The flag exists only so that its initialiser runs at program start and registers the reset.
// Running that reset drops this reference, and the next DefaultMaterial call that needs a fallback
// makes a new one.
const bool registered = engine::Statics::Register([] { fallbackMaterial = nullptr; });

} // namespace

std::shared_ptr<engine::Material> Model3D::DefaultMaterial() {
    if (GameWorldController* world = GameWorldController::instance; world && world->modelMaterial) {
        return world->modelMaterial;
    }
    if (!fallbackMaterial) {
        fallbackMaterial = engine::Material::Create(engine::Shader::kDiffuse);
        fallbackMaterial->name = "Materials/Model3D";
    }
    return fallbackMaterial;
}

std::shared_ptr<engine::Material> Model3D::ObjectMaterial(int index) {
    const auto& list = LevelMaterials::MaterialObj;
    // The index is checked before the list is read, and an empty entry counts as missing. With 10
    // entries, index 10 or -1 gives the default material.
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)]) {
        return list[static_cast<size_t>(index)];
    }
    return DefaultMaterial();
}

void Model3D::Start() {
    object_base::Start();
    AdjustModelPos();
    const int layer = engine::Layers::NameToLayer("MapMesh");
    if (layer >= 0) {
        sceneObject().layer(layer);
    }
    // An object that already has a mesh filter keeps its mesh; only one without is built here.
    if (!GetComponent<engine::MeshFilter>()) {
        Generate3DModel(sceneObject());
    }
}

std::vector<int> Model3D::ModelTriangles(int) {
    return {0, 0, 0};
}

std::vector<glm::vec3> Model3D::ModelVertices() {
    return std::vector<glm::vec3>(4, glm::vec3(0.0f));
}

int Model3D::NoOfMeshes() {
    return 1;
}

engine::Color Model3D::ModelColour(int) {
    return engine::Color::White();
}

bool Model3D::isSolidModel() {
    return true;
}

std::vector<glm::vec2> Model3D::ModelUVs(const std::vector<glm::vec3>& verts) {
    const float s = TextureScaling();
    std::vector<glm::vec2> uvs;
    uvs.reserve(verts.size());
    for (const glm::vec3& v : verts) {
        // The texture is projected straight down: height is ignored, so a vertical face gets a
        // stretched line of texture. At scaling 2, vertex (0.5, 3, 0.25) maps to (1, 0.5).
        uvs.emplace_back(v.x * s, v.z * s);
    }
    return uvs;
}

std::shared_ptr<engine::Material> Model3D::ModelMaterials(int) {
    return DefaultMaterial();
}

std::shared_ptr<engine::Texture> Model3D::ModelTexture(int) {
    return nullptr;
}

float Model3D::TextureScaling() {
    return 1.0f;
}

void Model3D::AdjustModelPos() {
    if (!TileMap::ValidTile(ObjectTileX(), ObjectTileY())) {
        return;
    }
    constexpr float kPull = 0.06f;
    glm::vec3 offset(0.0f);
    // Positions 0 and 7 are the two edges on each axis, and the axes are handled apart, so a
    // corner moves on both. With xpos 7 and ypos 0 the offset is (-0.06, 0, 0.06); with 3 and 4 it
    // is zero.
    if (ypos() == 7) {
        offset.z = -kPull;
    } else if (ypos() == 0) {
        offset.z = kPull;
    }
    if (xpos() == 7) {
        offset.x = -kPull;
    } else if (xpos() == 0) {
        offset.x = kPull;
    }
    transform().position(transform().position() + offset);
}

void Model3D::Generate3DModel(engine::SceneObject& parent) {
    // The box goes whether or not the model is solid: a solid one gets a mesh collider below,
    // another gets no collider here.
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        scene().DestroyImmediate(*box);
    }
    auto* filter = parent.GetComponent<engine::MeshFilter>();
    if (!filter) {
        filter = &parent.AddComponent<engine::MeshFilter>();
    }
    auto* renderer = parent.GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        renderer = &parent.AddComponent<engine::MeshRenderer>();
    }

    auto mesh = engine::Mesh::Create();
    mesh->name = sceneObject().name();
    const int count = NoOfMeshes();
    std::vector<glm::vec3> verts = ModelVertices();
    // The coordinates are worked out before the vertices are moved into the mesh, since the move
    // leaves the local list unusable.
    std::vector<glm::vec2> uvs = ModelUVs(verts);
    mesh->SetVertices(std::move(verts));
    mesh->SetSubMeshCount(count);
    // Clearing first keeps the materials in step with the sub-meshes when the renderer already had
    // some.
    renderer->materials.clear();
    for (int meshNo = 0; meshNo < count; ++meshNo) {
        const std::vector<int> list = ModelTriangles(meshNo);
        mesh->SetTriangles(std::vector<uint32_t>(list.begin(), list.end()), meshNo);
        // The renderer draws its own copy, so objects that share a material each keep their own tint; the
        // shared material stays as it is for everything else that draws with it.
        std::shared_ptr<engine::Material> shared = ModelMaterials(meshNo);
        auto copy = std::make_shared<engine::Material>(shared ? *shared : *DefaultMaterial());
        copy->SetColor("_Color", ModelColour(meshNo));
        renderer->materials.push_back(std::move(copy));
    }
    if (uvs.size() >= 2) {
        mesh->SetUVs(std::move(uvs));
    }
    // Normals and bounds derive from the vertices and triangles, so both must be in place by now.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    filter->mesh = mesh;

    if (isSolidModel()) {
        auto* collider = parent.GetComponent<engine::MeshCollider>();
        if (!collider) {
            collider = &parent.AddComponent<engine::MeshCollider>();
        }
        collider->convex(true);
        collider->sharedMesh(mesh);
    } else if (auto* body = GetComponent<engine::Rigidbody>()) {
        scene().DestroyImmediate(*body);
    }
}

} // namespace Hollowmark
