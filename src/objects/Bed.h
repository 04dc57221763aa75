#pragma once

#include "objects/Model3D.h"

#include <string>

namespace Hollowmark {

// The player sleeps in it.
class Bed : public Model3D {
public:
    bool use() override;
    std::string UseVerb() override;

    // The mesh.
    std::vector<glm::vec3> ModelVertices() override;
    std::vector<int> ModelTriangles(int meshNo) override;
    int NoOfMeshes() override;
    engine::Color ModelColour(int meshNo) override;
};

} // namespace Hollowmark
