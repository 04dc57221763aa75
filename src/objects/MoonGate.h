#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of the moongate, a thin plate that nothing bumps into. It has no verbs of its own yet.
class MoonGate : public Model3D {
public:
    std::vector<glm::vec3> ModelVertices() override;
    std::vector<int> ModelTriangles(int meshNo) override;
    engine::Color ModelColour(int meshNo) override;
    bool isSolidModel() override;
    std::vector<glm::vec2> ModelUVs(const std::vector<glm::vec3>& verts) override;
};

} // namespace Hollowmark
