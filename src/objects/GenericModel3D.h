#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of furniture: bench, table, beam, chair, night stand and shelf by item id; any other id draws nothing. It
// has no verbs of its own yet.
class GenericModel3D : public Model3D {
public:
    std::vector<glm::vec3> ModelVertices() override;
    std::vector<int> ModelTriangles(int meshNo) override;
    int NoOfMeshes() override;
    engine::Color ModelColour(int meshNo) override;
    std::shared_ptr<engine::Material> ModelMaterials(int meshNo) override;
    float TextureScaling() override;
};

} // namespace Hollowmark
