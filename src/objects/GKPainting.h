#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of paintings. It has no verbs of its own yet.
class GKPainting : public Model3D {
public:
    std::vector<glm::vec3> ModelVertices() override;
    std::vector<int> ModelTriangles(int meshNo) override;
    int NoOfMeshes() override;
    engine::Color ModelColour(int meshNo) override;
    std::vector<glm::vec2> ModelUVs(const std::vector<glm::vec3>& verts) override;
    std::shared_ptr<engine::Material> ModelMaterials(int meshNo) override;
};

} // namespace Hollowmark
