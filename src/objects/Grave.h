#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of gravestones. It has no verbs of its own yet.
class Grave : public Model3D {
public:
    std::vector<glm::vec3> ModelVertices() override;
    std::vector<int> ModelTriangles(int meshNo) override;
    int NoOfMeshes() override;
    std::vector<glm::vec2> ModelUVs(const std::vector<glm::vec3>& verts) override;
    std::shared_ptr<engine::Material> ModelMaterials(int meshNo) override;
};

} // namespace Hollowmark
