#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of chests. It has no verbs of its own yet.
class Chest : public Model3D {
public:
    std::vector<glm::vec3> ModelVertices() override;
    std::vector<int> ModelTriangles(int meshNo) override;
    int NoOfMeshes() override;
    engine::Color ModelColour(int meshNo) override;
};

} // namespace Hollowmark
