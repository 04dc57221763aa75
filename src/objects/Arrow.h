#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of arrows. It has no verbs of its own yet.
class Arrow : public Model3D {
public:
    std::vector<glm::vec3> ModelVertices() override;
    std::vector<int> ModelTriangles(int meshNo) override;
};

} // namespace Hollowmark
