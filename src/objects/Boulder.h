#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of boulders (large, medium or small by item id). It has no verbs of its own yet.
class Boulder : public Model3D {
public:
    std::vector<glm::vec3> ModelVertices() override;
    std::vector<int> ModelTriangles(int meshNo) override;
    engine::Color ModelColour(int meshNo) override;
};

} // namespace Hollowmark
