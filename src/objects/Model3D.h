#pragma once

#include "objects/object_base.h"

#include "engine/render/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {
class Material;
class Texture;
} // namespace engine

namespace Hollowmark {

// Behaviour of the objects drawn as small meshes built at start-up from the operations below (vertices, one
// triangle list and material per sub-mesh, tints, texture coordinates, solidity). The defaults describe an empty
// model: four zero vertices and one empty triangle.
class Model3D : public object_base {
public:
    void Start() override;

    virtual std::vector<int> ModelTriangles(int meshNo);
    virtual std::vector<glm::vec3> ModelVertices();
    virtual int NoOfMeshes();
    virtual engine::Color ModelColour(int meshNo);
    virtual bool isSolidModel();
    virtual std::vector<glm::vec2> ModelUVs(const std::vector<glm::vec3>& verts);
    virtual std::shared_ptr<engine::Material> ModelMaterials(int meshNo);
    virtual std::shared_ptr<engine::Texture> ModelTexture(int meshNo);
    virtual float TextureScaling();

    // A model on a tile's edge is pulled 0.06 units into its tile.
    void AdjustModelPos();
    // The mesh, its renderer with a tinted copy of each sub-mesh's material, and a convex collider when solid.
    void Generate3DModel(engine::SceneObject& parent);

    // The world controller's model material, or one made once when the scene gave none.
    static std::shared_ptr<engine::Material> DefaultMaterial();
    // Object material `index` (of the object texture set); the model material when there is no such entry.
    static std::shared_ptr<engine::Material> ObjectMaterial(int index);
};

} // namespace Hollowmark
